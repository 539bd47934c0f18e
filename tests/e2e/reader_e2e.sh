#!/usr/bin/env bash
# The reader in a real window: start it with a comic, see page 1, press Right, see the next
# spread, press Escape and see the library. It runs from a temporary application folder, so
# the book it adds to the main list lands there. Runs on a display of its own (with_xvfb.sh); arguments: the reader
# executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
"$maker" "$work/comic.cbr" 5

"$work/app/quillzen" "$work/comic.cbr" &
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
