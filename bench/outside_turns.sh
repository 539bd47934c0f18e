#!/usr/bin/env bash
# Page turns timed from outside the reader: on a 1920 × 1080 virtual display of its own, the
# shared screen monitor (../shared/tools/scrmon.c) presses Right and follows the X server's
# damage reports until the screen is still again, windowed (950 × 725) and full screen. Prints
# per turn the milliseconds from the key press to the first changed frame and to the settled
# screen, and the CPU time a turn costs the reader and the X server.
#
#     bench/outside_turns.sh BUILD [COMIC] [TURNS]
#
# BUILD is a build folder holding quillzen and quillzen_skin (build-bench is fine); COMIC
# defaults to the benchmark comic in BUILD/bench-data (made by bench_reader). The display is
# set up by outside_display.sh.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD [COMIC] [TURNS]}")
comic=$(realpath "${2:-$build/bench-data/comic.cbr}")
turns=${3:-9}
[ -f "$comic" ] || { echo "no comic at $comic: run bench_reader first" >&2; exit 1; }
source "$(dirname "$0")/outside_display.sh"

"$work/app/quillzen" "$comic" &
reader=$!
window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name '^quillzen - ' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.25
done
[ -n "$window" ] || { echo "the reader showed no comic window" >&2; exit 1; }
sleep 1

# CPU time (user + system) a process has used so far, in ms.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000 / hz }' "/proc/$1/stat"; }

# Every turn: key press to first changed frame, and to the screen settled (no drawing for
# 150 ms), told by the X server's damage reports, so the monitor itself stays idle meanwhile.
# Beside them the CPU each turn cost the reader and the X server, the preparation of the next
# pages included.
measure() { # measure LABEL
    local out readerBefore serverBefore
    readerBefore=$(cpu_ms "$reader")
    serverBefore=$(cpu_ms "$server")
    out=$("$work/scrmon" dturns "$work/out" 0 0 1920 1080 0 150 3000 Right "$turns" "$window")
    local readerCpu serverCpu
    readerCpu=$(awk -v a="$readerBefore" -v b="$(cpu_ms "$reader")" -v n="$turns" \
        'BEGIN { printf "%.0f", (b - a) / n }')
    serverCpu=$(awk -v a="$serverBefore" -v b="$(cpu_ms "$server")" -v n="$turns" \
        'BEGIN { printf "%.0f", (b - a) / n }')
    echo "$1:"
    echo "$out" | sed 's/^/  /'
    local first settled
    first=$(echo "$out" | awk '/^turn/ { print $4 }' | sort -n)
    settled=$(echo "$out" | awk '/^turn/ { print $6 }' | sort -n)
    printf '  %s: first changed frame median %s ms (%s–%s), settled median %s ms (%s–%s), CPU per turn reader %s ms / X server %s ms\n' "$1" \
        "$(median <<<"$first")" "$(head -1 <<<"$first")" "$(tail -1 <<<"$first")" \
        "$(median <<<"$settled")" "$(head -1 <<<"$settled")" "$(tail -1 <<<"$settled")" \
        "$readerCpu" "$serverCpu"
}
measure windowed
xdotool windowfocus --sync "$window"
xdotool key F11
sleep 1.5
measure "full screen"
