#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, and any packages named
# on the command line; quiet when all is there.
set -euo pipefail

PACKAGES=(
    cmake g++ ninja-build ccache pkg-config python3 patch
    juce-modules-source juce-tools fst-dev libconcurrentqueue-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libxext-dev libxcomposite-dev libfreetype-dev libfontconfig1-dev
    libpng-dev libjpeg-dev zlib1g-dev
    xvfb twm xauth xdotool x11-apps x11-utils
    "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    # Packages of another architecture (32-bit Wine's, name:i386) need it
    # known to dpkg before the lists are read.
    for p in "${missing[@]}"; do
        arch="${p##*:}"
        if [ "$arch" != "$p" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            $SUDO dpkg --add-architecture "$arch"
        fi
    done
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" >/dev/null
fi
