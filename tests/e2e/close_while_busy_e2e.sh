#!/usr/bin/env bash
# One close request, sent while the window is busy turning pages or changing screens, ends the
# program through its own shutdown: the process ends and Settings.ini and Theme.ini are written
# again. Several rounds, since a lost close showed only in some runs. Runs on a display of its
# own (with_xvfb.sh); arguments: the reader executable, the comic maker, the skin generator,
# the window closer.
set -euo pipefail
reader=$1
maker=$2
skin=$3
closer=$4
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
"$maker" "$work/comic.cbr" 40

ended_within() { # ended_within SECONDS: the reader's process is gone by then
    for _ in $(seq 1 $(($1 * 4))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.25
    done
    return 1
}

# round NAME KEYS...: start on the comic, press the keys without waiting, close at once.
round() {
    local name=$1
    shift
    # The slowest animations a user can choose, so that the close lands in the middle of one.
    printf '[settings]\r\nmenuspeed=5\r\ncomicbookmenuspeed=5\r\n' >"$work/app/Data/Settings.ini"
    rm -f "$work/app/Data/Theme.ini"
    "$work/app/quillzen" "$work/comic.cbr" 2>"$work/stderr" &
    pid=$!
    local window
    window=$(wait_for_window '^quillzen - comic.cbr$') || fail "$name: no reader window"
    sleep 0.5
    rm -f "$work/app/Data/Settings.ini"
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 "$@"
    "$closer" "$window" || fail "$name: the close request could not be sent"
    ended_within 30 || fail "$name: still running 30 s after one close"
    wait "$pid" || fail "$name: ended with status $?"
    [ -s "$work/app/Data/Settings.ini" ] || fail "$name: Settings.ini was not written on the way out"
    [ -s "$work/app/Data/Theme.ini" ] || fail "$name: Theme.ini was not written on the way out"
    echo "ok: $name"
}

for n in 1 2 3; do
    round "page turns, run $n" Right Right Right Right Right Right
    round "back to the library, run $n" Right Escape
done
echo "6 passed, 0 failed"
