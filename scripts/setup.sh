#!/usr/bin/env bash
# Installs the Debian packages that building, testing and generating the assets need.
# Does nothing, and needs no network, when they are all there.
set -euo pipefail

PACKAGES=(
    # toolchain
    cmake g++ make pkg-config
    # clang: its AddressSanitizer checks the one-definition rule, and its libFuzzer
    clang libclang-rt-dev
    # libraries and test frameworks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libcjson-dev libsqlite3-dev libfreetype-dev libharfbuzz-dev libfribidi-dev libpng-dev libcurl4-openssl-dev
    libturbojpeg0-dev zlib1g-dev
    # the Java host
    openjdk-17-jdk-headless
    # drawing: OpenGL ES 2.0, and EGL's surfaceless platform for screenshots (Mesa draws in software)
    libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    # the desktop window and its sound, and the display its tests start
    libsdl2-dev libsdl2-mixer-dev xvfb libglx-mesa0
    # assets: fonts (see assets/manifest.txt) and the mp3 encoder
    fonts-dejavu-core        # DejaVu Sans: default.ttf and the pictures' labels
    fonts-yanone-kaffeesatz  # MRSMONSTER.ttf (Yanone Kaffeesatz Bold, a narrow display face)
    fonts-hosny-amiri        # arabic.ttf (Amiri, Arabic and Latin)
    fonts-vlgothic           # Japanese.ttf (VL Gothic, Japanese and Latin)
    lame
)

declare -A status
while read -r package state; do
    status[$package]=$state
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for package in "${PACKAGES[@]}"; do
    [[ ${status[$package]:-} == installed ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
