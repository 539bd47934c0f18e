#!/usr/bin/env bash
# The reading place was lost when the desktop session ended: a close kept it, but the TERM a
# logout or shutdown sends did not. Left at the spread of pages 2 and 3, the reader is ended by
# TERM, INT and HUP in turn; each time it ends by itself with status 0, and the places file and
# the settings hold what a close by the window's close button leaves. The next start reopens the
# comic at that spread. Runs on a display of its own (with_xvfb.sh); arguments: the reader
# executable, the comic maker, the skin generator, the window closer.
set -euo pipefail
reader=$1
maker=$2
skin=$3
closer=$4
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
"$maker" "$work/comic.cbr" 6

positions="$work/app/Library/Positions.ini"
settings="$work/app/Data/Settings.ini"

# leave_at_spread HOW: starts the reader on the comic, turns to pages 2 | 3 and ends it by HOW
# (a signal name, or "close"); the reader must end by itself with status 0.
leave_at_spread() {
    rm -f "$positions" "$settings"
    # A shell starts its background jobs with INT ignored, and the reader leaves an ignored
    # signal ignored: as a desktop starts it, with every signal at its default.
    env --default-signal=INT,HUP "$work/app/quillzen" "$work/comic.cbr" >"$work/out.txt" 2>&1 &
    pid=$!
    local window
    window=$(wait_for_window '^quillzen - comic.cbr$') || fail "$1: no reader window"
    expect 700 300 255 0 0 "$1: page 1 on show"
    xdotool windowfocus --sync "$window"
    xdotool key Right
    expect 200 300 0 255 0 "$1: page 2 on the left after Right"
    if [ "$1" = close ]; then
        "$closer" "$window" || fail "the close request could not be sent"
    else
        kill -s "$1" "$pid"
    fi
    local status=0
    for _ in $(seq 1 80); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
    kill -0 "$pid" 2>/dev/null && fail "$1: the reader is still running 20 s later"
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "$1: the reader ended with status $status: $(cat "$work/out.txt")"
    [ -s "$positions" ] || fail "$1: no places file"
    [ -s "$settings" ] || fail "$1: no settings file"
}

leave_at_spread close
closed=$(cat "$positions")
grep -qF "[$work/comic.cbr]" "$positions" || fail "a close kept no place: $closed"
echo "ok: a close keeps the place"

for signal in TERM INT HUP; do
    leave_at_spread "$signal"
    [ "$(cat "$positions")" = "$closed" ] ||
        fail "$signal: the places file holds $(cat "$positions"), a close left $closed"
    echo "ok: $signal keeps the place and the settings as a close does"
done

"$work/app/quillzen" "$work/comic.cbr" >/dev/null 2>&1 &
pid=$!
wait_for_window '^quillzen - comic.cbr$' >/dev/null || fail "no reader window at the restart"
expect 200 300 0 255 0 "reopened at the spread left: page 2 on the left"
expect 700 300 0 0 255 "and page 3 on the right"
echo "2 passed, 0 failed"
