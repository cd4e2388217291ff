#!/bin/sh
# The campaign's end, played through: a bot win of level 299 and of level 300 (from the seeds the
# campaign was verified with) replayed as a returning player whose highest level is the one played.
# Winning 299 unlocks 300, pays 5 coins and offers the next level; winning 300 keeps the highest
# level at 300, pays nothing and offers no next level. The level map then opens on page 12 of 12.
# Usage: run.sh ORVANE WORKDIR CONTENT
set -u
orvane=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
seeds=$(dirname "$0")/../../../tools/levels/winning_seeds.txt
# level, highest level after the win, coins after the win (from 100), next-level button shown
for row in "299 300 105 true" "300 300 100 false"; do
    set -- $row
    level=$1
    seed=$(awk -v l="$level" '$1 == l {print $2}' "$seeds")
    [ -n "$seed" ] || { echo "no winning seed for level $level in $seeds"; exit 1; }
    "$orvane" --headless --seed "$seed" --bot 1 --mode Level --level "$level" \
        --record "$work/bot$level.scenario" >"$work/bot$level.out" 2>&1 || { cat "$work/bot$level.out"; exit 1; }
    grep -q '"won":true' "$work/bot$level.out" || {
        echo "level $level: the recorded winning seed $seed no longer wins"; cat "$work/bot$level.out"; exit 1; }
    script=$work/win$level.scenario
    {
        grep '^store' "$work/bot$level.scenario"
        echo "store CurrentLevel $level"
        echo "store currentBalance 100"
        grep -v '^store\|^expect' "$work/bot$level.scenario"
        echo "wait 1"
        echo "expect won true"
        echo "expect currentLevel $2"
        echo "expect coins $3"
        echo "expect texts.txtWellDone \"Well done!\""
        echo "state"
        echo "tap btnWinLevels"
        echo "wait 1"
        echo "expect levelMap {\"page\": 12, \"pages\": 12}"
        echo "expect currentLevel $2"
    } >"$script"
    "$orvane" --headless --seed "$seed" --save-dir "$work/save$level" --script "$script" \
        >"$work/win$level.out" 2>"$work/win$level.err" || { echo "level $level:"; cat "$work/win$level.err"; exit 1; }
    shown=false
    grep '^{' "$work/win$level.out" | grep -q '"btnWinContinue"' && shown=true
    [ "$shown" = "$4" ] || { echo "level $level won: next-level button shown $shown, expected $4"; exit 1; }
done
echo "levels 299 and 300 won: the highest level stays at 300"
