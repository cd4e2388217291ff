#!/bin/sh
# The window system destroys the window right after a drop (before the game's own 1 s save):
# the game still exits 0, and the next start resumes the game with that drop.
# Usage: run.sh ORVANE WORKDIR   (under an X server, e.g. xvfb-run)
# timeout: 90
# needs: display
set -u
orvane=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
# A returning player's save folder: past the first start's tutorial and consent question.
printf 'store tutorialShown 1\nstore consentVerified 1\n' |
    "$orvane" --headless --save-dir "$work/save" --script - >/dev/null 2>&1 || exit 1
# --verbose: the game's log says when it is drawing (idle) and when a drop has scored; a loaded
# machine may take seconds for either, so the script waits for them rather than a fixed time.
"$orvane" --verbose --mode Classic --seed 1 --window 540x960 --save-dir "$work/save" >"$work/out" 2>"$work/err" &
pid=$!
# waitlog PATTERN TENTHS: true once the game's log holds PATTERN, within TENTHS tenths of a second.
waitlog() {
    n=0
    while ! grep -q "$1" "$work/err"; do
        n=$((n + 1))
        [ "$n" -gt "$2" ] && return 1
        sleep 0.1
    done
}
waitlog 'idle after' 600 || { echo "the game never drew"; kill "$pid"; cat "$work/err"; exit 1; }
# SDL's first window id may be a helper; the last one is the game's.
wid=$(xdotool search --pid "$pid" 2>/dev/null | tail -n 1)
[ -n "$wid" ] || { echo "no window"; kill "$pid"; cat "$work/err"; exit 1; }
# Drag the first tray piece (bottom left) up onto the middle of the board, then kill as soon as
# the drop has scored: the kill drops whatever input the game has not read yet, so an earlier
# kill tests nothing. The tray slides in after the first drawn frames: a drag that found no
# piece yet is made again (once the piece is placed its slot stays empty until the tray is used
# up, so a repeat never places a second one).
tries=0
while :; do
    tries=$((tries + 1))
    [ "$tries" -gt 60 ] && { echo "the drag never placed the piece"; kill "$pid"; cat "$work/err"; exit 1; }
    xdotool mousemove --window "$wid" 90 831 mousedown 1
    for y in 800 750 700 650 600 550 500 450; do xdotool mousemove --window "$wid" 200 "$y"; sleep 0.02; done
    xdotool mouseup 1
    waitlog 'save "bestScore_Classic"' 10 && break
done
grep -q 'save "gameProgress_Classic"' "$work/err" &&
    echo "note: the game's own save came before the kill (a loaded machine); the quit's save is not what is tested"
xdotool windowkill "$wid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "exit $rc after the window was destroyed"; cat "$work/err"; exit 1; }
printf 'start Classic\nwait 0.5\nexpect score 40\n' >"$work/resume.scenario"
"$orvane" --headless --seed 1 --save-dir "$work/save" --script "$work/resume.scenario" \
    >"$work/resume.out" 2>"$work/resume.err" || { echo "the drop was not saved"; cat "$work/resume.out"; exit 1; }
