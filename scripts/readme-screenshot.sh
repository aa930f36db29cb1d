#!/usr/bin/env bash
# Makes the README's picture of a level, docs/level.png: scripts/readme.script played
# headless with a fixed seed and clock, drawn off-screen. Run it again when the game's
# looks change, and commit the new picture.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target harrowdale-run
mkdir -p docs
build/harrowdale-run --headless --seed 7 --clock "2024-03-01 09:30:00" --script scripts/readme.script \
    --screenshots docs
echo "readme-screenshot: wrote docs/level.png"
