#!/usr/bin/env bash
# Builds the plug-ins in Release, installs stripped copies into ~/.vst3 and ~/.vst and runs the demo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zq_build

bash "$ROOT/scripts/install_plugins.sh" "$BUILD_DIR"

if [ -x "$ROOT/scripts/demo.sh" ]; then
    bash "$ROOT/scripts/demo.sh"
fi
