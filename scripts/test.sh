#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zq_build
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
