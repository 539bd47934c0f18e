#!/usr/bin/env bash
# Command line to the comic's first page on screen, timed from outside the reader: the shared
# screen monitor starts `quillzen COMIC` on a 1920 × 1080 virtual display of its own and
# follows the X server's damage reports until the screen has been still for a second. The
# reader was left windowed (950 × 725) in one set of runs and full screen in the other
# (Settings.ini's windowstate). Prints per run the milliseconds from the start to the first
# and to the last change of the screen (the page settled), and their medians.
#
#     bench/outside_open.sh BUILD [COMIC] [RUNS]
#
# BUILD and COMIC as for outside_turns.sh. One run ahead of the timed ones makes the cover.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD [COMIC] [RUNS]}")
comic=$(realpath "${2:-$build/bench-data/comic.cbr}")
runs=${3:-3}
[ -f "$comic" ] || { echo "no comic at $comic: run bench_reader first" >&2; exit 1; }
source "$(dirname "$0")/outside_display.sh"

open_once() { # open_once WINDOWSTATE: prints "first last" in ms
    printf '[settings]\r\nwindowstate=%s\r\n' "$1" >"$work/app/Data/Settings.ini"
    local out pid
    out=$("$work/scrmon" dopen "$work/out" 0 0 1920 1080 2 1000 15000 -- \
        "$work/app/quillzen" "$comic")
    pid=$(echo "$out" | awk '/^pid/ { print $2 }')
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    echo "$out" | awk '/^change/ { if (first == "") first = $2; last = $2 }
                       END { print first, last }'
}

open_once normal >/dev/null
for state in normal fullscreen; do
    results=""
    for i in $(seq 1 "$runs"); do
        r=$(open_once "$state")
        echo "$state run $i: first change $(cut -d' ' -f1 <<<"$r") ms, page settled $(cut -d' ' -f2 <<<"$r") ms"
        results+="$r"$'\n'
    done
    printf '%s: first change median %s ms, page settled median %s ms\n' "$state" \
        "$(awk 'NF { print $1 }' <<<"$results" | sort -n | median)" \
        "$(awk 'NF { print $2 }' <<<"$results" | sort -n | median)"
done
