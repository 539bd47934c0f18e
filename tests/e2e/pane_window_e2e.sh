#!/usr/bin/env bash
# The main window draws without OpenGL (a context made at start costs tens of megabytes that
# most runs never use), and the first show of the browser pane must leave the main window's
# native window alone: it was destroyed and made anew (a new X window id, an unmap and a map)
# so that the web view could draw in it, and whatever held the old id lost the window. The
# reader starts on a temporary application folder with the web engine's module beside it; the
# help button shows the pane for the first time, the bar's "library" button parks it and the
# help button shows it again: all the while the window keeps the id it had before. Runs on a
# display of its own (with_xvfb.sh); arguments: the reader executable (its folder holds the
# engine's module) and the skin generator.
set -euo pipefail
reader=$1
skin=$2
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
cp "$(dirname "$reader")/quillzen_webengine.so" "$work/app/"

fail() {
    echo "FAILED: $*"
    sed 's/^/reader: /' "$work/out.txt" 2>/dev/null | tail -20 || true
    exit 1
}
# The window as the X server knows it: its id and whether it is mapped.
state_of() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}'; }
# The pane's web view is a window of its own inside the main window: only top-level windows
# are the reader's windows here.
same_window() { # same_window ID WHAT: the id still names the reader's one visible window
    [ "$(state_of "$1")" = IsViewable ] || fail "$2: window $1 is gone or unmapped"
    local now
    now=$(xdotool search --maxdepth 1 --onlyvisible --name '^quillzen' | tr '\n' ' ')
    [ "$now" = "$1 " ] || fail "$2: the reader's window is now '$now', it was $1"
    echo "ok: $2"
}

QUILLZEN_MESSAGE_LOG="$work/messages.txt" "$work/app/quillzen" >"$work/out.txt" 2>&1 &
reader_pid=$!
# An OpenGL driver in the process: loaded when the first OpenGL context is made (Qt's own
# libraries bring only the dispatch libraries along).
gl_driver_loaded() { grep -qE '_dri\.so|libGLX_[a-z]+\.so' "/proc/$reader_pid/maps"; }
main=$(wait_for_window '^quillzen$') || fail "no main window captioned 'quillzen'"
# Any unmap of the window from here on is recorded.
xev -id "$main" -event structure >"$work/events.txt" 2>/dev/null &
sleep 1
same_window "$main" "the main window shows"
! gl_driver_loaded || fail "an OpenGL driver was loaded before the pane was asked for"
echo "ok: the main window draws without OpenGL"

xdotool mousemove --sync 181 17 click 1
expect 900 45 128 128 128 "the help button shows the pane's grey address edit below the bar"
sleep 2 # the view's first frames
same_window "$main" "the first show of the pane keeps the main window's native window"
gl_driver_loaded || fail "no OpenGL driver once the pane shows: is its web view drawn at all?"
echo "ok: the pane's view brought OpenGL with it"

xdotool mousemove --sync 35 15 click 1
sleep 1
xdotool mousemove --sync 181 17 click 1
expect 900 45 128 128 128 "the pane shows again"
sleep 1
same_window "$main" "parking and showing it again keep it too"
! grep -q 'UnmapNotify\|DestroyNotify' "$work/events.txt" ||
    fail "the main window was unmapped or destroyed: $(grep -c Notify "$work/events.txt") events"
echo "ok: the main window was never unmapped"
[ ! -s "$work/messages.txt" ] || fail "messages shown: $(cat "$work/messages.txt")"
echo "1 passed, 0 failed"
