#!/usr/bin/env bash
# Builds the game and runs it: in a window under a display, else headless on the demo
# script, whose dump lands in build/demo-dump.json and its screenshots beside it
# (build/demo-1-choice.png, build/demo-2-level.png, build/demo-3-pause.png). The demo
# has a fixed seed and clock, so it plays the same on every machine. Extra arguments go
# to the program (a later --seed or --clock wins).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    cmake --build build -j "$(nproc)" --target harrowdale-play
    exec build/harrowdale-play "$@"
fi
cmake --build build -j "$(nproc)" --target harrowdale-run
build/harrowdale-run --headless --seed 1 --clock "2024-03-01 09:30:00" --script scripts/demo.script --dump build/demo-dump.json --screenshots build "$@"
