#!/usr/bin/env bash
# The kill -9 campaign on the settings store: a writer (store-check write) sets and
# flushes settings in a loop, one at a time and in batches of up to 30 by turns,
# reporting each flush, and is killed with SIGKILL after a random fraction of a
# second; then store-check verify opens the store the kill left and checks that
# every reported write of every round so far is there, whole. All rounds share one store, so each also opens what the previous
# kill left. No network is involved.
#
#   scripts/kill-campaign.sh [ROUNDS]     (default 70)
#
# Builds build/ when needed. Exits non-zero when a flushed value was lost.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
rounds=${1:-70}

scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target store-check >/dev/null
check=build/store-check

work=$(mktemp -d "${TMPDIR:-/tmp}/kill-campaign-XXXXXX")
trap 'rm -rf "$work"' EXIT
store=$work/store
mkdir -p "$store"

reported=0
done_rounds=()
for ((round = 0; round < rounds; ++round)); do
    "$check" write "$store" "$round" >"$work/reports" &
    writer=$!
    # Between 50 and 600 ms of writing.
    sleep "0.$(printf '%03d' $((50 + RANDOM % 551)))"
    kill -KILL "$writer"
    wait "$writer" 2>/dev/null || true
    last=$(tail -n 1 "$work/reports")
    last=${last:--1}
    reported=$((reported + last + 1))
    done_rounds+=("$round:$last")
    if ! result=$("$check" verify "$store" "${done_rounds[@]}"); then
        echo "kill-campaign: round $round lost flushed values"
        exit 1
    fi
done
read -r checked lost <<<"$result"
echo "kill-campaign: $rounds kills with -9 after $reported flushed writes; all $checked settings they left were there, whole (lost: $lost)"
