# The Windows cross-builds, sourced by common.sh: the mingw-w64 and Wine
# packages, static libpng and libjpeg built from Debian's source packages,
# the plug-ins, render.exe and editorhost.exe of each tree (x64 in
# build-win64/, 32-bit x86 in build-win32/), and the Wine prefixes the checks
# run in. ZQ_SKIP_WINDOWS=1 leaves all of it out for a quick local loop; CI
# ignores it.

WIN_BUILD_DIR="${ZQ_WIN_BUILD_DIR:-$ROOT/build-win64}"
WIN32_BUILD_DIR="${ZQ_WIN32_BUILD_DIR:-$ROOT/build-win32}"
# 32-bit Wine is Debian's i386 wine32; its OpenGL libraries let the editor open.
ZQ_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine64 dpkg-dev
                     wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386)

zq_windows_wanted() {
    if [ "${ZQ_SKIP_WINDOWS:-0}" = 1 ]; then
        if [ "${CI:-}" = true ]; then
            echo "CI builds Windows too: ZQ_SKIP_WINDOWS ignored" >&2
            return 0
        fi
        return 1
    fi
    return 0
}

# apt with a source list of our own under the build folder, so the machine's
# own lists stay as they are.
_zq_win_apt_options() {
    local apt_dir="$WIN_DEPS_DIR/apt"
    echo "-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt_dir/sources" \
         "-o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir/cache -o APT::Sandbox::User=root"
}

# The machine's Debian repositories, as source repositories.
_zq_win_apt_sources() {
    local apt_dir="$WIN_DEPS_DIR/apt" f n=0
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        n=$((n + 1))
        sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources/$n.sources"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        n=$((n + 1))
        sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" > "$apt_dir/sources/$n.list"
    done
    # shellcheck disable=SC2046
    apt-get -q $(_zq_win_apt_options) update >/dev/null
}

# Unpacks a source package into $WIN_DEPS_DIR/src and prints its folder. The
# newest version comes first; one that a mirror no longer serves is passed
# over, and a round that fetched nothing is tried again.
_zq_win_source() {
    local package="$1" version round log="$WIN_DEPS_DIR/apt/source-$1.log"
    for round in 1 2 3; do
        # shellcheck disable=SC2046
        for version in $(apt-cache $(_zq_win_apt_options) showsrc "$package" \
                         | sed -n 's/^Version: //p' | sort -u -r -V); do
            rm -rf "$WIN_DEPS_DIR/src/$package"
            mkdir -p "$WIN_DEPS_DIR/src/$package"
            # shellcheck disable=SC2046
            if (cd "$WIN_DEPS_DIR/src/$package" \
                && apt-get -q $(_zq_win_apt_options) source "$package=$version" >"$log" 2>&1); then
                echo "$package $version" >> "$WIN_DEPS_DIR/versions.txt"
                find "$WIN_DEPS_DIR/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1
                return 0
            fi
        done
        sleep $((round * 5))
    done
    echo "No source of $package could be fetched:" >&2
    cat "$log" >&2 2>/dev/null || true
    return 1
}

_zq_win_cmake_dep() {
    local name="$1" source="$2"
    shift 2
    cmake -S "$source" -B "$WIN_DEPS_DIR/build/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WIN_DEPS_DIR" \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" >/dev/null
    cmake --build "$WIN_DEPS_DIR/build/$name" -j "$(nproc)" >/dev/null
    cmake --install "$WIN_DEPS_DIR/build/$name" >/dev/null
}

# JUCE's image code takes libpng and libjpeg from outside and Debian has no
# mingw builds of them: they are built here once per build tree, into
# WIN_DEPS_DIR with WIN_TOOLCHAIN.
zq_windows_deps() {
    [ -f "$WIN_DEPS_DIR/versions.txt" ] && [ -f "$WIN_DEPS_DIR/lib/libjpeg.a" ] && return 0
    echo "Building static libpng and libjpeg for Windows in $WIN_DEPS_DIR"
    rm -rf "$WIN_DEPS_DIR"
    _zq_win_apt_sources
    local png_src jpeg_src
    png_src="$(_zq_win_source libpng1.6)"
    jpeg_src="$(_zq_win_source libjpeg-turbo)"

    _zq_win_cmake_dep libpng "$png_src" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    _zq_win_cmake_dep libjpeg "$jpeg_src" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

    # JUCE's loader includes jpegint.h beside jpeglib.h, and wraps jpeglib in
    # a namespace of its own that must hold "boolean" even when windows.h has
    # declared one outside it.
    cp "$jpeg_src/jpegint.h" "$WIN_DEPS_DIR/include/"
    local jconfig="$WIN_DEPS_DIR/include/jconfig.h"
    sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$jconfig"
    if grep -q __RPCNDR_H__ "$jconfig"; then
        echo "$jconfig: the boolean typedef is still conditional" >&2
        return 1
    fi
}

# One Windows tree: plug-ins, render.exe, editorhost.exe and
# platform_probe.exe, in Release. Arguments: the tree, its toolchain file,
# then options of its own for CMake.
_zq_windows_tree() {
    local tree="$1" toolchain="$2" juce_dir
    shift 2
    WIN_DEPS_DIR="$tree/deps" WIN_TOOLCHAIN="$toolchain" zq_windows_deps
    juce_dir="$(dirname "$(find /usr/lib -path '*/cmake/JUCE-*/JUCEConfig.cmake' -print -quit)")"
    cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DZQ_WINDOWS_DEPS="$tree/deps" -DJUCE_DIR="$juce_dir" -DZQ_BUILD_TESTS=OFF "$@" >/dev/null
    cmake --build "$tree" -j "$(nproc)"
}

# Both trees. The x86 one takes the JUCE patches of cmake/juce-patches/win32-x86
# as well as everyone's.
zq_windows_build() {
    _zq_windows_tree "$WIN_BUILD_DIR" "$ROOT/cmake/toolchain-mingw64.cmake"
    echo "Windows x64, stripped for delivery: $WIN_BUILD_DIR/deliver/{Zel-Quintara2.vst3,Zel-Quintara2.dll}"
    _zq_windows_tree "$WIN32_BUILD_DIR" "$ROOT/cmake/toolchain-mingw32.cmake" -DZQ_JUCE_PATCH_TREE=win32-x86
    echo "Windows x86, stripped for delivery: $WIN32_BUILD_DIR/deliver/{Zel-Quintara2.vst3,Zel-Quintara2.dll}"
}
