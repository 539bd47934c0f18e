#!/usr/bin/env bash
# A second launch as a file manager makes it: with a comic while the reader shows another, the
# comic goes to the running copy, which opens it, and the launch ends at once with status 0 and
# no message; without a comic it still says "Program is already running.". A copy killed with
# -9 leaves its lock and socket behind, and neither keeps the next one from starting; that one
# reopens the first comic at the spread it was left at. Runs on a display of its own
# (with_xvfb.sh); arguments: the reader executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
export QUILLZEN_MESSAGE_LOG="$work/messages.txt"
app_folder "$skin" "$reader"
"$maker" "$work/first.cbr" 5
"$maker" "$work/second.cbz" 3 # the contents decide the format

"$work/app/quillzen" "$work/first.cbr" &
pid=$!
window=$(wait_for_window '^quillzen - first.cbr$') || fail "no window captioned 'quillzen - first.cbr'"
expect 700 300 255 0 0 "page 1 of the first comic"
xdotool windowfocus --sync "$window"
xdotool key Right
expect 200 300 0 255 0 "page 2 on the left after Right"

status=0
timeout 30 "$work/app/quillzen" "$work/second.cbz" || status=$?
[ "$status" = 0 ] || fail "the second launch ended with status $status"
wait_for_window '^quillzen - second.cbz$' >/dev/null ||
    fail "the running copy did not open the comic handed over"
expect 700 300 255 0 0 "page 1 of the second comic"
[ ! -s "$work/messages.txt" ] || fail "a message was shown: $(cat "$work/messages.txt")"
kill -0 "$pid" || fail "the running copy ended"
echo "ok: a second launch hands its comic to the running copy and ends with 0"

"$work/app/quillzen" &
lone=$!
wait_for_window '^Quillzen CBR Reader$' >/dev/null || fail "no message box for a second launch"
for _ in $(seq 1 60); do [ -s "$work/messages.txt" ] && break; sleep 0.25; done
[ "$(cat "$work/messages.txt")" = "Program is already running." ] ||
    fail "the message reads: $(cat "$work/messages.txt")"
kill "$lone"
wait "$lone" 2>/dev/null || true
lone=""
echo "ok: a second launch without a comic says Program is already running."

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
[ -S "$XDG_RUNTIME_DIR/quillzen-$(id -u).socket" ] || fail "the killed copy left no socket to test with"
rm -f "$work/messages.txt"
"$work/app/quillzen" "$work/first.cbr" &
pid=$!
wait_for_window '^quillzen - first.cbr$' >/dev/null ||
    fail "the copy killed with -9 kept the next one from starting"
[ ! -s "$work/messages.txt" ] || fail "a message was shown: $(cat "$work/messages.txt")"
expect 200 300 0 255 0 "reopened at the spread it was left at: page 2 on the left"
expect 700 300 0 0 255 "and page 3 on the right"
echo "ok: after a kill -9 the next copy starts and resumes the first comic"

# The restarted copy listens again on the socket the killed one left.
status=0
timeout 30 "$work/app/quillzen" "$work/second.cbz" || status=$?
[ "$status" = 0 ] || fail "a second launch after the restart ended with status $status"
wait_for_window '^quillzen - second.cbz$' >/dev/null || fail "the restarted copy took no comic"
echo "ok: the restarted copy takes comics again"
echo "4 passed, 0 failed"
