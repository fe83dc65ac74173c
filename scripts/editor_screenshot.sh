#!/usr/bin/env bash
# Regenerates docs/editor.png, the README's picture of the editor: the whole
# editor as it opens (the rack with its default units) at 100 % in the
# default colour mode, drawn by the editor gallery.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zq_tests
rm -f "$BUILD_DIR/gallery/editor-opening-default.png"
ctest --test-dir "$BUILD_DIR" -R '^EditorGallery' --output-on-failure
cp "$BUILD_DIR/gallery/editor-opening-default.png" "$ROOT/docs/editor.png"
echo "docs/editor.png: $(du -h "$ROOT/docs/editor.png" | cut -f1)"
