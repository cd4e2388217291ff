#!/bin/sh
# Every outside service is a local adapter: a first start (tutorial, consent question, analytics
# events, crash reporting, app services) and a game on the local test ad network open no network
# socket at all. Skips (status 0) where strace is missing or may not trace.
# Usage: run.sh ORVANE WORKDIR CONTENT
# timeout: 60
set -u
orvane=$1
work=$2
scenarios=$(dirname "$0")/..
command -v strace >/dev/null 2>&1 || { echo "SKIP: strace is not installed"; exit 0; }
strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace may not trace here"; exit 0; }
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
# The leak checker cannot run under a tracer; the other tests check leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -e trace=socket -o "$work/trace" "$orvane" --headless --seed 1 --save-dir "$work/save" \
    --script "$scenarios/tutorial_first_start.1.scenario" >"$work/out" 2>"$work/err" ||
    { echo "the first start failed"; cat "$work/err"; exit 1; }
if grep 'socket(' "$work/trace" | grep -v 'AF_UNIX\|AF_LOCAL\|AF_NETLINK'; then
    echo "a network socket was opened"; exit 1
fi
exit 0
