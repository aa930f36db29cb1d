#!/usr/bin/env bash
# Fuzzes the reply handlers and the dump with libFuzzer, each for a while.
#
#   scripts/fuzz.sh [SECONDS]     (default 60 for each target)
#
# Builds build-clang/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer) when
# needed. Each target starts from its seed corpus in fuzz/corpus/NAME; what it adds
# goes to build-clang/fuzz-corpus/NAME, its log to build-clang/fuzz-NAME.log, and an
# input that fails to build-clang/fuzz-failure-NAME-*. Exits non-zero when a target fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds=${1:-60}

scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-clang -DHARROWDALE_SANITIZE=ON -DHARROWDALE_BENCH=OFF >/dev/null
cmake --build build-clang -j "$(nproc)" --target fuzz_replies fuzz_dump

export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in replies dump; do
    echo "fuzz: $target for ${seconds}s"
    found=build-clang/fuzz-corpus/$target
    log=build-clang/fuzz-$target.log
    mkdir -p "$found"
    status=0
    build-clang/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-clang/fuzz-failure-$target-" "$found" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        tail -n 80 "$log"
        echo "fuzz: $target failed (the whole log: $log)"
        exit "$status"
    fi
    grep -E '^(Done|stat::)' "$log"
done
