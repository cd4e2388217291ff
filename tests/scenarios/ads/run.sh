#!/bin/sh
# The ad facade through the real program on the local test network, with consent required:
# each NAME.N.scenario here runs in turn on one save folder, with the content's "AdSettings"
# replaced by ads/AdSettings.json (and its "LevelSettings" by the group's "# levels:" file).
# Usage: run.sh ORVANE WORKDIR CONTENT
# timeout: 120
set -u
orvane=$1
work=$2
content=$3
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work" || exit 1
cp -r "$content" "$work/content" && cp "$here/AdSettings.json" "$work/content/settings/AdSettings.json" || exit 1
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
for group in $(ls "$here"/*.scenario | sed 's/\.[0-9]*\.scenario$//' | sort -u); do
    name=$(basename "$group")
    # A group's own levels ("# levels: FILE.json" in its first script) on a copy of the content.
    groupContent="$work/content"
    levels=$(sed -n 's/^# levels: \([A-Za-z0-9_./-]*\.json\)$/\1/p' "$group".1.scenario | head -n 1)
    if [ -n "$levels" ]; then
        groupContent="$work/content-$name"
        rm -rf "$groupContent" && cp -r "$work/content" "$groupContent" &&
            cp "$here/$levels" "$groupContent/settings/LevelSettings.json" || exit 1
    fi
    for script in "$group".*.scenario; do
        if ! "$orvane" --headless --seed 1 --content "$groupContent" --save-dir "$work/$name" \
            --script "$script" >"$work/out" 2>"$work/err"; then
            echo "$script failed"; cat "$work/err"; exit 1
        fi
    done
done
exit 0
