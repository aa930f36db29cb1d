#!/usr/bin/env bash
# The long recorded run: three launches of the game on one fresh data folder, with
# a fixed seed and clock, from the scripts in tests/scenarios/long-run/: the
# settings; a first game (rescues, the laser beam, the freeze tornado, the freeze
# gun of a paid revive, catches and the game over); a second game (the fire wave,
# the deflect shield, a paid revive and the game over). Every dump the two games
# print is compared, by its SHA-256, with the one recorded in
# tests/scenarios/long-run/dumps.sha256, so a change meant to leave play as it is
# must leave every dump the same, byte for byte.
#
#   scripts/long-run.sh [--update] [--runner PATH] [--out DIR]
#
# --update records this tree's dumps instead: for a change meant to change what
# the game does or dumps, and only then. The dumps themselves stay in DIR
# (default build/long-run), one JSON line each, to diff against another tree's.
# --runner defaults to build/harrowdale-run. Exits 1 when a dump differs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scripts="$root/tests/scenarios/long-run"
recorded="$scripts/dumps.sha256"
runner="$root/build/harrowdale-run"
out="$root/build/long-run"
update=0
while (($#)); do
    case "$1" in
        --update) update=1 ;;
        --runner) runner="$2"; shift ;;
        --out) out="$2"; shift ;;
        *) echo "usage: scripts/long-run.sh [--update] [--runner PATH] [--out DIR]" >&2; exit 2 ;;
    esac
    shift
done

mkdir -p "$out"
data="$out/data"
rm -rf "$data"
mkdir -p "$data"

# The seed, the clock and the time zone fix every draw and every time the game sees.
launch() {
    TZ=UTC LC_ALL=C "$runner" --headless --seed 11 --clock "2024-05-04 18:20:00" --data "$data" \
        --script "$scripts/$1.script" 2>"$out/$1.log"
}

launch settings >/dev/null
launch first-game >"$out/first-game.jsonl"
launch second-game >"$out/second-game.jsonl"

# One row per dump: the game, the dump's number in it, its frame, its digest.
digests() {
    for game in first-game second-game; do
        n=0
        while IFS= read -r dump; do
            n=$((n + 1))
            frame=$(sed -n 's/^{"frame":\([0-9]*\),.*/\1/p' <<<"$dump")
            sum=$(printf '%s' "$dump" | sha256sum | cut -d' ' -f1)
            echo "$game $n frame ${frame:-?} $sum"
        done <"$out/$game.jsonl"
    done
}
digests >"$out/dumps.sha256"

if ((update)); then
    cp "$out/dumps.sha256" "$recorded"
    echo "long-run: recorded $(wc -l <"$recorded") dumps in ${recorded#"$root"/}"
    exit 0
fi
if ! diff -u "$recorded" "$out/dumps.sha256"; then
    echo "long-run: the dumps above (+) differ from the recorded run (-); this run's dumps are in $out." >&2
    echo "long-run: if the change is meant to change play or the dump, record it anew: scripts/long-run.sh --update" >&2
    exit 1
fi
echo "long-run: all $(wc -l <"$recorded") dumps match the recorded run"
