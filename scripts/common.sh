# Shared by the build and test scripts: configure and build the tree in Release.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ZQ_BUILD_DIR:-$ROOT/build}"
TSAN_BUILD_DIR="${ZQ_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
ASAN_BUILD_DIR="${ZQ_ASAN_BUILD_DIR:-$ROOT/build-asan}"
FUZZ_BUILD_DIR="${ZQ_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
# The sanitizer and fuzz trees build with debug information, for which ccache
# would also hash the build folder: a fresh clone elsewhere would miss the
# cache every time.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

source "$ROOT/scripts/windows.sh"
# The fuzz tree's compiler (scripts/fuzz.sh).
ZQ_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# The Linux tree, configured to check the Windows x64 and x86 trees in the
# given folders (empty: none); they need not be built yet, only before
# their checks run.
zq_build_linux() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_WIN64_DIR="$1" \
        -DZQ_WIN32_DIR="$2" >/dev/null
    cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# The Linux tree, and the Windows x64 and x86 ones unless they are skipped; the Linux
# tree's tests then include the checks of the Windows trees.
zq_build() {
    if zq_windows_wanted; then
        bash "$ROOT/scripts/setup.sh" "${ZQ_WINDOWS_PACKAGES[@]}"
        zq_windows_build
        zq_build_linux "$WIN_BUILD_DIR" "$WIN32_BUILD_DIR"
    else
        bash "$ROOT/scripts/setup.sh"
        zq_build_linux "" ""
    fi
}

# The core and the threads tests only, built with ThreadSanitizer.
zq_build_tsan() {
    cmake -S "$ROOT" -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_THREAD_SANITIZER=ON >/dev/null
    cmake --build "$TSAN_BUILD_DIR" -j "$(nproc)"
}

# The same with AddressSanitizer and g++, for a local look; CI runs these
# tests under AddressSanitizer in the fuzz tree (scripts/fuzz.sh).
zq_build_asan() {
    cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_ADDRESS_SANITIZER=ON >/dev/null
    cmake --build "$ASAN_BUILD_DIR" -j "$(nproc)"
}
