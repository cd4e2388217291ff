#!/bin/sh
# The local report services under faults, through the real program:
# 1. an event log that cannot be written: the game plays on, one log line says events are dropped;
# 2. a deliberate crash (hidden --debug-crash) leaves a readable report, and the next start says so.
# Usage: run.sh ORVANE WORKDIR
# timeout: 60
set -u
orvane=$1
work=$2
rm -rf "$work" && mkdir -p "$work/save/events.jsonl" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
fail() { echo "$1"; cat "$work/err" 2>/dev/null; exit 1; }

# 1. events.jsonl is a folder: every write fails.
printf 'store tutorialShown 1\nstore consentVerified 1\nstart Timed\nwait 63\ntap btnRescueClose\nwait 1\nexpect gameOver TIME_OVER\nexpect screens ["GamePlay","GameOver"]\nexpect reports.1.event Game_lose\n' \
    >"$work/lost.scenario"
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$work/lost.scenario" \
    >"$work/out" 2>"$work/err" || fail "the game did not play on with a failing event log"
[ "$(grep -c 'analytics:' "$work/err")" -eq 1 ] || fail "expected one log line for the dropped events"

# 2. A crash one second into a Classic game.
"$orvane" --headless --seed 1 --save-dir "$work/crash" --mode Classic --frames 600 \
    --debug-crash 1 >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -ne 0 ] || fail "the deliberate crash exited 0"
report=$(ls "$work/crash/crashes/"crash-*.txt 2>/dev/null | head -n 1)
[ -n "$report" ] || fail "no crash report written"
for text in 'signal: 11 (SIGSEGV)' 'backtrace:' 'last log lines:' 'last events:' '"event":"Game_played"'; do
    grep -qF "$text" "$report" || { cat "$report"; fail "the report lacks: $text"; }
done
"$orvane" --headless --save-dir "$work/crash" --frames 5 >"$work/out" 2>"$work/err" ||
    fail "the start after the crash failed"
grep -q 'crash report from an earlier run' "$work/err" || fail "the next start did not mention the report"
exit 0
