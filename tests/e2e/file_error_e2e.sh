#!/usr/bin/env bash
# A comic named on the command line whose every page needs a password has nothing to show:
# the reader says "File Error!" in a message box, with the reason under it, and stays on its
# library screen. The name is given relative to the folder the reader starts in; the reader
# runs from a temporary application folder. Runs on a display of its own (with_xvfb.sh); arguments: the reader executable, the comic maker.
set -euo pipefail
reader=$1
maker=$2
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
"$maker" "$work/locked.cbr" 3 encrypted
mkdir -p "$work/app"
cp "$reader" "$work/app/quillzen"

cd "$work"
QUILLZEN_MESSAGE_LOG="$work/messages.txt" "$work/app/quillzen" locked.cbr &
box=$(wait_for_window '^Quillzen CBR Reader$') || fail "no message box captioned 'Quillzen CBR Reader'"
# The box's text cannot be read off an X window; the reader also logs it on request.
for _ in $(seq 1 60); do [ -s "$work/messages.txt" ] && break; sleep 0.25; done
[ "$(cat "$work/messages.txt" 2>/dev/null)" = $'File Error!\nThis archive is protected by a password.' ] ||
    fail "the message reads: $(cat "$work/messages.txt" 2>/dev/null)"
echo "ok: the message says File Error! and that a password protects the comic"

xdotool windowfocus --sync "$box" key Return
main=$(wait_for_window '^quillzen$') || fail "no library captioned 'quillzen' after the message"
[ -z "$(xdotool search --onlyvisible --name '^quillzen - ' 2>/dev/null || true)" ] ||
    fail "a comic was opened"
echo "ok: the library stays ($main)"
echo "1 passed, 0 failed"
