#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zq_build
# Twice as many tests as cores: a real-window check mostly waits on its
# display (about a third of a core), and the display lanes
# (cmake/ZqDisplayLanes.cmake) still keep only a few of them at once; the
# quick tests fill what they leave.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(( $(nproc) * 2 ))"

# The tests of threads that meet, again under ThreadSanitizer, then with the
# fuzz targets in the clang tree under AddressSanitizer and
# UndefinedBehaviorSanitizer, each run three times: a race shows only in some
# runs. Every fuzz target then runs a short time over its kept seeds; any
# finding fails.
zq_build_tsan
ctest --test-dir "$TSAN_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3
bash "$ROOT/scripts/fuzz.sh" build
ctest --test-dir "$FUZZ_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3
bash "$ROOT/scripts/fuzz.sh" check "${ZQ_FUZZ_SECONDS:-5}"
