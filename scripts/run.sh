#!/usr/bin/env bash
# Builds the game and runs it headless on the demo script; the dump lands in build/demo-dump.json.
# Extra arguments go to the runner.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target harrowdale-run
build/harrowdale-run --headless --script scripts/demo.script --dump build/demo-dump.json "$@"
