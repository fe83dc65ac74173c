#!/usr/bin/env bash
# Plays the installed VST3 for four bars of the default pattern and writes the MIDI it outputs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

OUT_DIR="$BUILD_DIR/demo"
mkdir -p "$OUT_DIR"
"$BUILD_DIR/tools/render/render" \
    --plugin "$HOME/.vst3/Zel-Quintara2.vst3" \
    --tempo 120 --rate 48000 --block 512 --bars 4 \
    --out "$OUT_DIR/demo.mid" --text "$OUT_DIR/demo.txt"
echo "Demo MIDI: $OUT_DIR/demo.mid ($(wc -l < "$OUT_DIR/demo.txt") events, listed in $OUT_DIR/demo.txt)"
