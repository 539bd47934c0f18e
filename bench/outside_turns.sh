#!/usr/bin/env bash
# Page turns timed from outside the reader: on a 1920 × 1080 virtual display of its own, the
# shared screen monitor (../shared/tools/scrmon.c) presses Right and watches the screen until
# it is still again, windowed (950 × 725) and full screen. Prints per turn the milliseconds
# from the key press to the first changed frame and to the settled screen.
#
#     bench/outside_turns.sh BUILD [COMIC] [TURNS]
#
# BUILD is a build folder holding quillzen and quillzen_skin (build-bench is fine); COMIC
# defaults to the benchmark comic in BUILD/bench-data (made by bench_reader). Needs Xvfb,
# xdotool and the X development headers for the monitor (scripts/install-deps.sh).
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD [COMIC] [TURNS]}")
comic=$(realpath "${2:-$build/bench-data/comic.cbr}")
turns=${3:-9}
here=$(cd "$(dirname "$0")/.." && pwd)
shared=${QUILLZEN_SHARED_DIR:-$here/../shared}
[ -f "$comic" ] || { echo "no comic at $comic: run bench_reader first" >&2; exit 1; }

work=$(mktemp -d)
server=""
reader=""
cleanup() {
    [ -n "$reader" ] && kill "$reader" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/scrmon" "$shared/tools/scrmon.c" -lX11 -lXext -lXtst -lXdamage
mkdir -p "$work/app" "$work/out"
cp "$build/quillzen" "$work/app/quillzen"
QT_QPA_PLATFORM=offscreen "$build/skin/quillzen_skin" "$work/app" >/dev/null
export XDG_RUNTIME_DIR="$work" # a single-instance lock of its own

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    2>/dev/null </dev/null &
server=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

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

median() { awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Every turn: key press to first changed frame, and to the screen settled (still for 150 ms).
measure() { # measure LABEL
    local out
    out=$("$work/scrmon" turns "$work/out" 0 0 1920 1080 1 150 3000 Right "$turns" "$window")
    echo "$1:"
    echo "$out" | sed 's/^/  /'
    local first settled
    first=$(echo "$out" | awk '/^turn/ { print $4 }' | sort -n)
    settled=$(echo "$out" | awk '/^turn/ { print $6 }' | sort -n)
    printf '  %s: first changed frame median %s ms (%s–%s), settled median %s ms (%s–%s)\n' "$1" \
        "$(median <<<"$first")" "$(head -1 <<<"$first")" "$(tail -1 <<<"$first")" \
        "$(median <<<"$settled")" "$(head -1 <<<"$settled")" "$(tail -1 <<<"$settled")"
}
measure windowed
xdotool windowfocus --sync "$window"
xdotool key F11
sleep 1.5
measure "full screen"
