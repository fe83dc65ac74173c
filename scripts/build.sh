#!/usr/bin/env bash
# Builds the plug-ins in Release, installs them into ~/.vst3 and ~/.vst and runs the demo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zq_build

ART="$BUILD_DIR/ZelQuintara2_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Zel-Quintara2.vst3.new"
cp -r "$ART/VST3/Zel-Quintara2.vst3" "$HOME/.vst3/Zel-Quintara2.vst3.new"
rm -rf "$HOME/.vst3/Zel-Quintara2.vst3"
mv "$HOME/.vst3/Zel-Quintara2.vst3.new" "$HOME/.vst3/Zel-Quintara2.vst3"
cp "$ART/VST/libZel-Quintara2.so" "$HOME/.vst/Zel-Quintara2.so.new"
mv "$HOME/.vst/Zel-Quintara2.so.new" "$HOME/.vst/Zel-Quintara2.so"
echo "Installed: $HOME/.vst3/Zel-Quintara2.vst3 and $HOME/.vst/Zel-Quintara2.so"

if [ -x "$ROOT/scripts/demo.sh" ]; then
    bash "$ROOT/scripts/demo.sh"
fi
