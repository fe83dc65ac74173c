#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zq_build
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

# The tests of threads that meet, again under ThreadSanitizer and under
# AddressSanitizer, each run three times: a race shows only in some runs.
zq_build_tsan
ctest --test-dir "$TSAN_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3
zq_build_asan
ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3

# Every fuzz target a short time over its kept seeds, in the clang tree; any
# finding fails.
bash "$ROOT/scripts/fuzz.sh" build
bash "$ROOT/scripts/fuzz.sh" check "${ZQ_FUZZ_SECONDS:-5}"
