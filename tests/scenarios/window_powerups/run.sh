#!/bin/sh
# The bomb and the boxing glove used with the mouse in the real window: a headless run of the
# same levels tells where the buttons, tray pieces and cells are (the window is half the headless
# screen), then xdotool plays as a player would. Screenshots of each drag stay in WORKDIR.
# Usage: run.sh ORVANE WORKDIR CONTENT   (under an X server, e.g. xvfb-run)
# needs: display
# timeout: 120
set -u
orvane=$1
work=$2
content=$3
levels=$(cd "$(dirname "$0")/.." && pwd)/powerup_levels.json
rm -rf "$work" && mkdir -p "$work/content/settings" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
# The test levels over the shipped content, as the scenario tests lay them.
for e in "$content"/*; do [ "$(basename "$e")" = settings ] || ln -s "$e" "$work/content/"; done
for e in "$content"/settings/*; do
    [ "$(basename "$e")" = LevelSettings.json ] || ln -s "$e" "$work/content/settings/"
done
ln -s "$levels" "$work/content/settings/LevelSettings.json"

fail() { echo "$1"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }
# Half the headless screen's pixel: the window is 540 x 960, the headless screen 1080 x 1920.
half() { python3 -c "import json,sys; s=json.load(open('$1')); print(' '.join(str(round(v / 2)) for v in $2))"; }
headless() {  # headless SCRIPT-FILE OUT-FILE: the last state line of a returning player's run
    rm -rf "$work/probe-save"
    printf 'store tutorialShown 1\nstore MovesGuideShown 1\nstore consentVerified 1\n' | cat - "$1" >"$1.run"
    "$orvane" --headless --seed 1 --save-dir "$work/probe-save" --content "$work/content" \
        --script "$1.run" 2>"$work/probe.err" | tail -n 1 >"$2" || fail "probe failed: $(cat "$work/probe.err")"
}
window() {  # window LEVEL: starts the level in a window; sets pid and wid
    "$orvane" --mode Level --level "$1" --seed 1 --window 540x960 --save-dir "$work/save" \
        --content "$work/content" >"$work/out" 2>"$work/err" &
    pid=$!
    wid=""
    tries=0
    while [ -z "$wid" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && { kill "$pid"; fail "no window"; }
        sleep 0.1
        wid=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
    done
    sleep 2  # the tray slides in; the last window id of the process is the game's
    wid=$(xdotool search --pid "$pid" 2>/dev/null | tail -n 1)
}
# drag X Y X Y ...: press at the first point, move through the others in small steps, release.
drag() {
    x=$1 y=$2
    shift 2
    xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
    sleep 0.1
    while [ $# -ge 2 ]; do
        tx=$1 ty=$2
        shift 2
        for i in 1 2 3 4 5 6; do
            xdotool mousemove --window "$wid" $((x + (tx - x) * i / 6)) $((y + (ty - y) * i / 6))
            sleep 0.03
        done
        x=$tx y=$ty
    done
    sleep 0.2
}
release() { xdotool mouseup 1; sleep 0.3; }
# A look at the window for a person (xwd and netpbm, when installed; the test does not need it).
shoot() {
    command -v xwd >/dev/null && command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null && command -v pamcut >/dev/null || return 0
    # The root window's plain visual keeps the colours (the game window's own may carry alpha);
    # the game's part is cut out of it.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xwd -silent -root 2>/dev/null | xwdtopnm 2>/dev/null | pamdepth 255 2>/dev/null |
        pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" 2>/dev/null |
        pnmtopng >"$work/$1.png" 2>/dev/null || true
}
quit() {
    kill -TERM "$pid"
    wait "$pid" || fail "the window run exited with $?"
}
sessions_key=currentSessionCount
lift=50  # a dragged bomb, glove or piece floats one world unit (50 window pixels) over the finger

# ---- the bomb: level 1, one bomb in stock ----
# A returning player (tutorial and consent done, no first-days reward over the game), one bomb
# in stock.
printf 'store %s 5\nstore tutorialShown 1\nstore MovesGuideShown 1\nstore consentVerified 1\nstore currentBombPowerUp 1\n' "$sessions_key" >"$work/stock.scenario"
"$orvane" --headless --seed 1 --save-dir "$work/save" --content "$work/content" \
    --script "$work/stock.scenario" >/dev/null 2>&1 || fail "cannot store the stock"
printf 'start Level 1\nwait 1\nstate\n' >"$work/p1.scenario"
headless "$work/p1.scenario" "$work/p1.json"
printf 'start Level 1\nwait 1\npower bomb\nwait 0.5\nstate\n' >"$work/p2.scenario"
printf 'store currentBombPowerUp 1\n' | cat - "$work/p2.scenario" >"$work/p2s.scenario"
headless "$work/p2s.scenario" "$work/p2.json"
set -- $(half "$work/p1.json" "s['powerUps']['bomb']['at']")
bx=$1 by=$2
set -- $(half "$work/p2.json" "s['powerUps']['bomb']['at']")
sx=$1 sy=$2
cell() {  # cell R C: the window point of the cell's centre, from the probe's board
    half "$work/p1.json" "[s['powerUps']['board']['origin'][i] + $2 * s['powerUps']['board']['column'][i] + $1 * s['powerUps']['board']['row'][i] for i in (0, 1)]"
}
finger() { set -- $(cell "$1" "$2"); echo "$1 $(($2 + lift))"; }
window 1
xdotool mousemove --window "$wid" "$bx" "$by" click 1
sleep 0.8
shoot bomb-selected
drag "$sx" "$sy" $(finger 2 0) $(finger 3 4) $(finger 5 4)
shoot bomb-dragged
release
sleep 1.5
shoot bomb-used
quit
printf 'expect stock.bomb 0\n' >"$work/check.scenario"
"$orvane" --headless --seed 1 --save-dir "$work/save" --content "$work/content" \
    --script "$work/check.scenario" >/dev/null 2>"$work/check.err" || fail "the bomb was not used: $(cat "$work/check.err")"
grep -q '"Bomb_powerup_used"' "$work/save/events.jsonl" || fail "no bomb use in the event log"

# ---- the glove: level 3, five single blocks charge it; stuck, it is offered; punch row 3 ----
printf 'start Level 3\nwait 1\nstate\n' >"$work/p3.scenario"
headless "$work/p3.scenario" "$work/p1.json"
slot() { half "$work/p1.json" "s['tray'][$1]['at']"; }
window 3
for move in "0 0" "1 2" "2 4"; do
    set -- $move
    drag $(slot "$1") $(finger 9 "$2")
    release
    sleep 0.8
done
sleep 0.5  # the tray refills with the next three
printf 'start Level 3\nwait 1\ndrag 0 9 0\nwait 1.5\ndrag 1 9 2\nwait 1.5\ndrag 2 9 4\nwait 1.5\nstate\n' >"$work/p4.scenario"
headless "$work/p4.scenario" "$work/p4.json"
for move in "0 6" "1 8"; do
    set -- $move
    drag $(half "$work/p4.json" "s['tray'][$1]['at']") $(finger 9 "$2")
    release
    sleep 0.8
done
sleep 2  # the fit check finds nothing and offers the glove
shoot glove-offered
printf 'store firstFailClassicMode 1\n' >"$work/p5.scenario"
sed '$d' "$work/p4.scenario" >>"$work/p5.scenario"
printf 'drag 0 9 6\nwait 1.5\ndrag 1 9 8\nwait 3\nstate\n' >>"$work/p5.scenario"
headless "$work/p5.scenario" "$work/p5.json"
set -- $(half "$work/p5.json" "s['powerUps']['glove']['at']")
gx=$1 gy=$2
set -- $(cell 3 1)
drag "$gx" "$gy" $((${1} + 12)) $((${2} + lift))
shoot glove-dragged
release
sleep 1.5
shoot glove-used
quit
grep -q '"BoxingGlove_powerup_used"' "$work/save/events.jsonl" || fail "no glove punch in the event log"
echo "ok"
