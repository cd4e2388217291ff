#!/bin/sh
# SIGTERM ends a headless run like the end of its script: exit 0 and the game stored.
# Usage: run.sh ORVANE WORKDIR
# timeout: 60
set -u
orvane=$1
work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$here/drop_then_run.scenario" \
    >"$work/out" 2>"$work/err" &
pid=$!
tries=0
until grep -q '"moves":1' "$work/out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null
        echo "the first run never reported its drop"; cat "$work/err"
        exit 1
    fi
    sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "exit $rc after SIGTERM"; cat "$work/err"
    exit 1
fi
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$here/resume.scenario"
