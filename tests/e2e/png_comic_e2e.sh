#!/usr/bin/env bash
# A ZIP of PNG pages named 1.png ... 12.png, without zero padding, named on the command line:
# it opens at the blank page beside page 1, and the next turn shows pages 2 and 3 (not 10 and
# 11, as a plain sort of the names would). Runs on a display of its own (with_xvfb.sh);
# arguments: the reader executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
# Pages cycle red, green, blue, yellow, cyan, magenta: page 10 is yellow, 11 cyan.
"$maker" "$work/pngs.cbz" 12 png-zip

"$work/app/quillzen" "$work/pngs.cbz" &
window=$(wait_for_window '^quillzen - pngs.cbz$') || fail "no window captioned 'quillzen - pngs.cbz'"
echo "ok: the PNG comic opened"

expect 700 300 255 0 0 "page 1 on the right of the first spread"
expect 200 300 255 255 255 "blank page on the left"
xdotool windowfocus --sync "$window"
xdotool key Right
expect 200 300 0 255 0 "page 2 on the left after Right"
expect 700 300 0 0 255 "page 3 on the right after Right"
echo "1 passed, 0 failed"
