#!/usr/bin/env bash
# The fuzz targets of tests/fuzz, in a clang tree of their own (build-fuzz/).
#   bash scripts/fuzz.sh build                 configure and build every target, and the
#                                              threads tests (ctest --test-dir build-fuzz)
#   bash scripts/fuzz.sh list                  the targets' names
#   bash scripts/fuzz.sh run TARGET SECONDS [libFuzzer options]
#                                              one target for that long over its corpus
#   bash scripts/fuzz.sh check SECONDS         every target that long, one after the other;
#                                              fails when any of them finds anything
#   bash scripts/fuzz.sh seeds                 writes the kept seeds again from what the
#                                              product writes (tests/fuzz/corpus)
# The kept seeds (tests/fuzz/corpus/TARGET) are only read; what a run adds
# goes to build-fuzz/corpus/TARGET, a finding to build-fuzz/findings/TARGET/.
# Replay one: build-fuzz/tests/fuzz/zq_fuzz_TARGET FILE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FUZZ_DIR="$ROOT/tests/fuzz"
JOBS="${ZQ_FUZZ_BUILD_JOBS:-$(nproc)}"

# A bool never written reads as 0xbe, which UndefinedBehaviorSanitizer
# reports, in every allocation, not only the first 4 KB of each.
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=268435456:malloc_fill_byte=190:detect_leaks=0:handle_abort=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

fuzz_build() {
    bash "$ROOT/scripts/setup.sh" "${ZQ_FUZZ_PACKAGES[@]}"
    cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DZQ_FUZZ=ON -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
    cmake --build "$FUZZ_BUILD_DIR" -j "$JOBS"
}

fuzz_targets() { cat "$FUZZ_BUILD_DIR/fuzz-targets.txt" | tr ';' '\n'; }

# What a target runs with: XML tokens for the XML readers, MIDI file tokens
# for the MIDI reader, number texts for typed numbers; sessions as long as
# 4 KB from the start (a session of a few bytes plays almost nothing).
options_of() {
    case "$1" in
        engine_session) echo "-len_control=0 -max_len=4096" ;;
        render_midi_file) echo "-dict=$FUZZ_DIR/dict/midi.dict" ;;
        preset_archive) echo "-dict=$FUZZ_DIR/dict/zip.dict" ;;
        typed_numbers) echo "-dict=$FUZZ_DIR/dict/numbers.dict -max_len=256" ;;
        *) echo "-dict=$FUZZ_DIR/dict/xml.dict" ;;
    esac
}

# One target for the given seconds; extra arguments go to libFuzzer.
fuzz_run() {
    local target="$1" seconds="$2"
    shift 2
    local corpus="$FUZZ_BUILD_DIR/corpus/$target" findings="$FUZZ_BUILD_DIR/findings/$target"
    mkdir -p "$corpus" "$findings"
    local seeds=()
    [ -d "$FUZZ_DIR/corpus/$target" ] && seeds=("$FUZZ_DIR/corpus/$target")
    # shellcheck disable=SC2046
    "$FUZZ_BUILD_DIR/tests/fuzz/zq_fuzz_$target" "$corpus" "${seeds[@]}" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=1048576 -print_final_stats=1 \
        -artifact_prefix="$findings/" -detect_leaks=0 $(options_of "$target") "$@"
}

case "${1:-}" in
    build) fuzz_build ;;
    seeds) "$FUZZ_BUILD_DIR/tests/fuzz/zq_fuzz_seeds" "$FUZZ_DIR/corpus" ;;
    list) fuzz_targets ;;
    run)
        [ $# -ge 3 ] || { echo "usage: $0 run TARGET SECONDS [libFuzzer options]" >&2; exit 2; }
        target="$2" seconds="$3"
        shift 3
        fuzz_run "$target" "$seconds" "$@"
        ;;
    check)
        [ $# -ge 2 ] || { echo "usage: $0 check SECONDS" >&2; exit 2; }
        # As many targets at once as there are cores: each runs single-threaded
        # for its seconds on a core of its own, so each does the work it would
        # do alone. Reported in the list's order once all are done.
        parallel="${ZQ_FUZZ_JOBS:-$(nproc)}"
        mapfile -t targets < <(fuzz_targets)
        declare -A target_of=() status_of=()
        running=0
        reap() {
            local pid status=0
            wait -n -p pid || status=$?
            status_of[${target_of[$pid]}]=$status
            running=$((running - 1))
        }
        for target in "${targets[@]}"; do
            [ "$running" -lt "$parallel" ] || reap
            fuzz_run "$target" "$2" >"$FUZZ_BUILD_DIR/$target.log" 2>&1 &
            target_of[$!]=$target
            running=$((running + 1))
        done
        while [ "$running" -gt 0 ]; do reap; done
        failed=()
        for target in "${targets[@]}"; do
            echo "== $target"
            if [ "${status_of[$target]}" != 0 ]; then
                tail -n 60 "$FUZZ_BUILD_DIR/$target.log"
                failed+=("$target")
            else
                grep -E "^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec)" "$FUZZ_BUILD_DIR/$target.log" || true
            fi
        done
        if [ ${#failed[@]} -gt 0 ]; then
            echo "Fuzz targets with findings: ${failed[*]} (inputs in $FUZZ_BUILD_DIR/findings/)" >&2
            exit 1
        fi
        ;;
    *)
        sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
