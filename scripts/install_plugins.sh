#!/usr/bin/env bash
# Installs a build tree's delivered plug-ins (stripped copies, cmake/ZqDelivery.cmake)
# into ~/.vst3 and ~/.vst. Each is copied beside its target and renamed over it.
set -euo pipefail
BUILD_DIR="${1:?usage: install_plugins.sh BUILD_DIR}"
DELIVERED="$BUILD_DIR/deliver"
for f in "$DELIVERED/Zel-Quintara2.vst3" "$DELIVERED/Zel-Quintara2.so"; do
    [ -e "$f" ] || { echo "install_plugins.sh: $f is missing: build the plug-ins first" >&2; exit 1; }
done

mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Zel-Quintara2.vst3.new"
cp -r "$DELIVERED/Zel-Quintara2.vst3" "$HOME/.vst3/Zel-Quintara2.vst3.new"
rm -rf "$HOME/.vst3/Zel-Quintara2.vst3"
mv "$HOME/.vst3/Zel-Quintara2.vst3.new" "$HOME/.vst3/Zel-Quintara2.vst3"
cp "$DELIVERED/Zel-Quintara2.so" "$HOME/.vst/Zel-Quintara2.so.new"
mv "$HOME/.vst/Zel-Quintara2.so.new" "$HOME/.vst/Zel-Quintara2.so"
echo "Installed: $HOME/.vst3/Zel-Quintara2.vst3 and $HOME/.vst/Zel-Quintara2.so (stripped; $BUILD_DIR keeps the symbols)"
