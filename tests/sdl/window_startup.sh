#!/bin/sh
# The real program in a window without a GPU (Xvfb): the start-up trace at -v names each step up
# to the first frame, the software renderer is chosen without loading a GL driver (none is
# mapped while the game runs), and rasterised sprites are kept for the next start (damaged
# cache files are drawn anew and replaced, the folder is bounded).
# Usage: window_startup.sh ORVANE CONTENT WORKDIR   (under an X server, e.g. xvfb-run)
set -u
orvane=$1
content=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "$1"; cat "$work/err"; exit 1; }

# Starts the game, waits until its opening animations are over, and notes whether a GL library
# is mapped.
start() {
    rm -f "$work/err"  # the log of the run before must not answer for this one
    "$orvane" --mode Classic --seed 1 -v --save-dir "$work/save" --content "$content" \
        --frames 600 >"$work/out" 2>"$work/err" &
    pid=$!
    tries=0
    until grep -qs "idle after" "$work/err"; do
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && { kill "$pid"; fail "the game never went idle"; }
        sleep 0.05
    done
    maps=$(grep -E -c "libGL|libEGL|_dri\.so|libLLVM" "/proc/$pid/maps")
    kill "$pid"
    wait "$pid"
}

# Rasterised sprites are kept in the user's cache folder.
export XDG_CACHE_HOME="$work/cache"
start
[ "$maps" -eq 0 ] || fail "a GL library is mapped with the software renderer"
grep -q "window: x11 video, software renderer (the X server offers no direct rendering" "$work/err" ||
    fail "the software renderer was not chosen up front"
for step in "save store" "settings" "window" "renderer (software)" "scene" "first frame: draw list" \
    "first frame: drawn and presented"; do
    grep -q "start-up: $step.* ms (at .* ms)" "$work/err" || fail "no start-up step \"$step\""
done
# (Two sprites of the same content share a file: the second one is read back at once.)
grep -q "rasters: [0-9] from the cache, [1-9][0-9] drawn anew" "$work/err" ||
    fail "a fresh cache folder had rasters"
files=$(ls "$work/cache/orvane/sprites" | wc -l)
[ "$files" -gt 10 ] || fail "only $files rasters were kept"

# The next start reads them back instead of rasterising, and bounds the folder: a big raster
# nobody used for long and a temporary file an interrupted start left go, the rasters in use stay.
sprites="$work/cache/orvane/sprites"
truncate -s 80M "$sprites/00000000000000aa-1-4000x5000.argb"
: >"$sprites/00000000000000bb-1-16x16.argb.1.tmp"
touch -d "2 days ago" "$sprites/00000000000000aa-1-4000x5000.argb" "$sprites/00000000000000bb-1-16x16.argb.1.tmp"
start
grep -q "rasters: [1-9][0-9]* from the cache, 0 drawn anew" "$work/err" ||
    fail "the second start rasterised again"
[ ! -e "$sprites/00000000000000aa-1-4000x5000.argb" ] || fail "an unused raster over the budget was kept"
[ ! -e "$sprites/00000000000000bb-1-16x16.argb.1.tmp" ] || fail "a stale temporary file was kept"
[ "$(ls "$sprites" | wc -l)" -eq "$files" ] || fail "rasters in use were removed"

# A damaged or foreign file in the cache is drawn anew and replaced, never trusted.
for f in "$work/cache/orvane/sprites"/*; do
    printf 'not a raster' >"$f"
done
start
grep -q "rasters: [0-9]* from the cache, [1-9][0-9] drawn anew" "$work/err" ||
    fail "damaged rasters were used"
start
grep -q "rasters: [1-9][0-9]* from the cache, 0 drawn anew" "$work/err" ||
    fail "the damaged rasters were not replaced"
echo "ok"
