#!/usr/bin/env bash
# Builds everything and runs every test.
#
# The Linux tree is built first and its tests start at once. Its real-window
# checks mostly wait on their displays, so meanwhile the trees that later
# checks need (Windows x64 and x86, then ThreadSanitizer and the fuzz tree)
# build at idle priority on what the tests leave: they never take a core a
# test wants. The checks of the Windows trees follow when those are built,
# the sanitizer runs last, with the machine to themselves.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

phase() { echo "== $(date -u +%T) (+$((SECONDS / 60)) min $((SECONDS % 60)) s) $*"; }

windows=("" "")
packages=("${ZQ_FUZZ_PACKAGES[@]}")
if zq_windows_wanted; then
    windows=("$WIN_BUILD_DIR" "$WIN32_BUILD_DIR")
    packages+=("${ZQ_WINDOWS_PACKAGES[@]}")
fi
bash "$ROOT/scripts/setup.sh" "${packages[@]}"

phase "Linux tree"
zq_build_linux "${windows[@]}"

later_log="$BUILD_DIR/later-trees.log"
windows_status="$BUILD_DIR/windows-trees.status"
rm -f "$windows_status"
# Its own process group (set -m), so that a failure here stops its builds too.
set -m
(
    chrt --idle -p 0 "$BASHPID" >/dev/null 2>&1 || renice -n 19 -p "$BASHPID" >/dev/null
    set +e
    status=0
    if [ -n "${windows[0]}" ]; then
        echo "== $(date -u +%T) Windows trees"
        (set -e; zq_windows_build)
        status=$?
    fi
    echo "$status" > "$windows_status"
    [ "$status" = 0 ] || exit "$status"
    echo "== $(date -u +%T) ThreadSanitizer tree"
    (set -e; zq_build_tsan)
    status=$?
    [ "$status" = 0 ] || exit "$status"
    echo "== $(date -u +%T) fuzz tree"
    bash "$ROOT/scripts/fuzz.sh" build || exit 1
    echo "== $(date -u +%T) trees built"
) < /dev/null > "$later_log" 2>&1 &
later_pid=$!
set +m
trap 'kill -- -"$later_pid" 2>/dev/null || true' EXIT

# The later trees' output, once they have stopped; fails when they failed.
later_trees_built() {
    local status=0
    wait "$later_pid" || status=$?
    trap - EXIT
    phase "the later trees' build, at idle priority beside the tests (log: $later_log)"
    cat "$later_log"
    return "$status"
}

# Twice as many tests as cores: a real-window check mostly waits on its
# display (about a third of a core), and the display lanes
# (cmake/ZqDisplayLanes.cmake) still keep only a few of them at once; the
# quick tests fill what they leave.
jobs=$(( $(nproc) * 2 ))
phase "Linux tests (the later trees building meanwhile)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs" -E '^windows'

if [ -n "${windows[0]}" ]; then
    phase "waiting for the Windows trees"
    while [ ! -f "$windows_status" ] && kill -0 "$later_pid" 2>/dev/null; do
        sleep 5
    done
    if [ "$(cat "$windows_status" 2>/dev/null)" != 0 ]; then
        later_trees_built || true
        echo "The Windows trees did not build" >&2
        exit 1
    fi
    phase "Windows checks"
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs" -R '^windows'
fi

phase "waiting for the sanitizer and fuzz trees"
later_trees_built

# The tests of threads that meet, again under ThreadSanitizer, then with the
# fuzz targets in the clang tree under AddressSanitizer and
# UndefinedBehaviorSanitizer, each run three times: a race shows only in some
# runs. Every fuzz target then runs a short time over its kept seeds; any
# finding fails.
phase "ThreadSanitizer tests"
ctest --test-dir "$TSAN_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3
phase "AddressSanitizer tests"
ctest --test-dir "$FUZZ_BUILD_DIR" --output-on-failure -j "$(nproc)" --repeat until-fail:3
phase "fuzz targets"
bash "$ROOT/scripts/fuzz.sh" check "${ZQ_FUZZ_SECONDS:-5}"
phase "done"
