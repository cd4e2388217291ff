#!/bin/sh
# Bad command lines stop with exit 2 and one short message naming the option; a broken settings
# record is reported once.
# Usage: run.sh ORVANE WORKDIR CONTENT
set -u
orvane=$1
work=$2
content=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
failed=0
# expect_refused "WHAT THE MESSAGE SAYS" ARGS...
expect_refused() {
    says=$1
    shift
    "$orvane" --headless --save-dir "$work/save" "$@" >"$work/out" 2>"$work/err"
    rc=$?
    first=$(head -n 1 "$work/err")
    if [ "$rc" -ne 2 ]; then
        echo "FAIL: $* exited $rc, expected 2"; failed=1
    elif ! printf '%s' "$first" | grep -qF -- "$says"; then
        echo "FAIL: $*: expected a message with \"$says\", got: $first"; failed=1
    elif [ "${#first}" -gt 160 ]; then
        echo "FAIL: $*: a message of ${#first} characters: $first"; failed=1
    fi
}
expect_refused "--frames: Value -1 not in range 0 to 100000000" --frames -1
expect_refused "--seed: expected a whole number from 0" --seed -3
expect_refused "--save-dir: needs a folder name" --frames 1 --save-dir ""
expect_refused "--safe-area 700,300 leaves too little" --safe-area 700,300
expect_refused "--safe-area 150,100 leaves too little" --window 540x400 --safe-area 150,100

# Sound values still start.
"$orvane" --headless --save-dir "$work/save" --seed 0 --frames 2 --safe-area 40,20 2>"$work/err" || {
    echo "FAIL: a sound command line did not run"; cat "$work/err"; failed=1; }

# A broken settings record: exit 1, its message once.
cp -r "$content" "$work/content" || exit 1
echo '{' >"$work/content/settings/GamePlaySettings.json"
"$orvane" --headless --save-dir "$work/save" --frames 2 --content "$work/content" \
    >"$work/out" 2>"$work/err"
rc=$?
count=$(grep -c "GamePlaySettings.json" "$work/err")
if [ "$rc" -ne 1 ] || [ "$count" -ne 1 ]; then
    echo "FAIL: broken settings: exit $rc, reported $count times"; cat "$work/err"; failed=1
fi

# A broken campaign: an endless game still starts (the campaign is read at its first use); a level
# asked for on the command line stops with the file, level and cell, once.
cp "$content/settings/GamePlaySettings.json" "$work/content/settings/GamePlaySettings.json"
sed '0,/"coloum": \["[A-Za-z]*"/s//"coloum": ["Rde"/' "$content/settings/LevelSettings.json" >"$work/content/settings/LevelSettings.json"
"$orvane" --headless --save-dir "$work/save" --frames 2 --mode Classic --content "$work/content" \
    >"$work/out" 2>"$work/err" || {
    echo "FAIL: a Classic game did not start beside a broken campaign"; cat "$work/err"; failed=1; }
"$orvane" --headless --save-dir "$work/save" --frames 2 --mode Level --level 1 \
    --content "$work/content" >"$work/out" 2>"$work/err"
rc=$?
count=$(grep -c 'LevelSettings.json: LevelSettings.Levels\[[0-9]*\].rows\[[0-9]*\].coloum\[[0-9]*\]' "$work/err")
if [ "$rc" -ne 2 ] || [ "$count" -ne 1 ]; then
    echo "FAIL: broken campaign: exit $rc, reported $count times"; cat "$work/err"; failed=1
fi
# A script given no save folder never writes into the player's own one, and replays alike (the
# clock is set, or two runs a second apart would differ in the state's time).
printf 'clock set 2026-03-02T12:00:00\nstore tutorialShown 1\nstore consentVerified 1\nstart Classic\ndrag 0 0 0\nwait 1\nstate\n' >"$work/nosave.scenario"
for run in 1 2; do
    HOME="$work/home" XDG_DATA_HOME= "$orvane" --headless --seed 3 --script "$work/nosave.scenario" \
        >"$work/noSave$run.out" 2>"$work/err" || { echo "FAIL: a script without a save folder"; cat "$work/err"; failed=1; }
done
if [ -e "$work/home" ]; then echo "FAIL: a script without --save-dir wrote into the player's folder"; failed=1; fi
cmp -s "$work/noSave1.out" "$work/noSave2.out" || { echo "FAIL: two runs of one script differ"; failed=1; }
exit $failed
