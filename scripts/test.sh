#!/usr/bin/env bash
# Builds everything and runs every test.
#
#   scripts/test.sh [--build-dir DIR] [CMAKE_OPTION...]
#
# DIR (default build/) is taken from the repository root; CMAKE_OPTIONs go to the configure
# step, e.g. scripts/test.sh --build-dir build-asan -DHARROWDALE_SANITIZE=ON
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build_dir=build
if [[ ${1:-} == --build-dir ]]; then
    build_dir=${2:?--build-dir needs a folder}
    shift 2
fi

scripts/setup.sh
cmake -S . -B "$build_dir" "$@"
cmake --build "$build_dir" -j "$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$(nproc)"
