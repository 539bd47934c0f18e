#!/usr/bin/env bash
# The reader in a real window: start it with a comic, see page 1, press Right, see the next
# spread, press Escape and see the library. It runs from a temporary application folder, so
# the book it adds to the main list lands there. Runs on a display of its own (with_xvfb.sh); arguments: the reader
# executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
work=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" # a lock of its own: a reader the developer runs is not in the way
mkdir -p "$work/app"
cp "$reader" "$work/app/quillzen"
QT_QPA_PLATFORM=offscreen "$skin" "$work/app" >/dev/null
"$maker" "$work/comic.cbr" 5

source "$(dirname "$0")/e2e_helpers.sh"

"$work/app/quillzen" "$work/comic.cbr" &
pid=$!
window=$(wait_for_window '^quillzen - comic.cbr$') || fail "no window captioned 'quillzen - comic.cbr'"
echo "ok: caption names the comic"

# The first spread: a blank page (white) beside page 1 (red), under the 35-pixel bar.
expect 700 300 255 0 0 "page 1 on the right of the first spread"
expect 200 300 255 255 255 "blank page on the left"
xdotool windowfocus --sync "$window"
xdotool key Right
expect 200 300 0 255 0 "page 2 on the left after Right"
expect 700 300 0 0 255 "page 3 on the right after Right"
xdotool key Escape
wait_for_window '^quillzen $' >/dev/null || fail "Escape did not caption the library 'quillzen '"
grep -qxF "$work/comic.cbr" <(tr -d '\r' <"$work/app/Library/main.bks") ||
    fail "the comic was not added to the main list"
echo "ok: Escape goes back to the library, which lists the comic"
echo "1 passed, 0 failed"
