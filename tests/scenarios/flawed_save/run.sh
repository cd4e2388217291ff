#!/bin/sh
# A saved game with a few flaws resumes with the rest.
# Usage: run.sh ORVANE WORKDIR
set -u
orvane=$1
work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$here/save.scenario" || exit 1
python3 "$here/damage.py" "$work/save/orvane.db" || exit 1
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$here/resume.scenario" \
    2>"$work/err" || { cat "$work/err"; exit 1; }
grep -q 'unknown piece "Hexagon"' "$work/err" || { echo "no warning for the unknown piece"; cat "$work/err"; exit 1; }
