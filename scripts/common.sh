# Shared by the build and test scripts: configure and build the tree in Release.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ZQ_BUILD_DIR:-$ROOT/build}"
TSAN_BUILD_DIR="${ZQ_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

zq_build() {
    bash "$ROOT/scripts/setup.sh"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# The core and the threads tests only, built with ThreadSanitizer.
zq_build_tsan() {
    cmake -S "$ROOT" -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_THREAD_SANITIZER=ON >/dev/null
    cmake --build "$TSAN_BUILD_DIR" -j "$(nproc)"
}
