#!/bin/sh
# The real program in a window without a GPU (Xvfb): the start-up trace at -v names each step up
# to the first frame, the software renderer is chosen without loading a GL driver (none is
# mapped while the game runs).
# Usage: window_startup.sh ORVANE CONTENT WORKDIR   (under an X server, e.g. xvfb-run)
set -u
orvane=$1
content=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "$1"; cat "$work/err"; exit 1; }

"$orvane" --mode Classic --seed 1 -v --save-dir "$work/save" --content "$content" \
    --frames 600 >"$work/out" 2>"$work/err" &
pid=$!
tries=0
until grep -q "first frame after" "$work/err"; do
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && { kill "$pid"; fail "no first frame"; }
    sleep 0.05
done
maps=$(grep -E -c "libGL|libEGL|_dri\.so|libLLVM" "/proc/$pid/maps")
kill "$pid"
wait "$pid"
[ "$maps" -eq 0 ] || fail "a GL library is mapped with the software renderer"
grep -q "window: x11 video, software renderer (the X server offers no direct rendering" "$work/err" ||
    fail "the software renderer was not chosen up front"
for step in "save store" "settings" "window" "renderer (software)" "scene" "first frame: draw list" \
    "first frame: drawn and presented"; do
    grep -q "start-up: $step.* ms (at .* ms)" "$work/err" || fail "no start-up step \"$step\""
done
echo "ok"
