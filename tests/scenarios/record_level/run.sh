#!/bin/sh
# A recorded campaign game names its level and replays to the same end on a fresh save folder.
# Usage: run.sh ORVANE WORKDIR
set -u
orvane=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
"$orvane" --headless --seed 4 --save-dir "$work/play" --bot 1 --mode Level --level 2 \
    --record "$work/level2.scenario" >"$work/out" 2>"$work/err" || { cat "$work/err"; exit 1; }
grep -qx 'start Level 2' "$work/level2.scenario" || {
    echo "the recording does not start level 2:"; head -5 "$work/level2.scenario"; exit 1; }
grep -q '^expect gameOver\|^expect won' "$work/level2.scenario" || {
    echo "the recording does not check how the game ended"; tail -5 "$work/level2.scenario"; exit 1; }
"$orvane" --headless --seed 4 --save-dir "$work/replay" --script "$work/level2.scenario" \
    >"$work/replay.out" 2>"$work/replay.err" || { echo "replay failed"; cat "$work/replay.err"; exit 1; }
