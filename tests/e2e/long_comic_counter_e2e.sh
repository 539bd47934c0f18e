#!/usr/bin/env bash
# The page counter of a 600-page comic in a real window: it used to read a page that was not
# on show ("0 of 600" over pages 2 | 3, "598 of 600" over page 597), its new text reaching the
# window only when the slider's knob moved. Every key below turns to another page, so the
# counter on the screen must change with each; a page reached twice reads the same both times.
# Two-page mode first (Right, Right, End, Left, Left), then one-page mode through the book
# switch (End, Left, Left, Left, Right). Runs on a display of its own (with_xvfb.sh);
# arguments: the reader executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
QT_QPA_PLATFORM=offscreen "$maker" "$work/long.cbr" 600
# Page turns without their animation: the counter is what is checked here.
printf '[settings]\r\ncomicbookmenuspeed=0\r\nreaderdoublepage=1\r\n' >"$work/app/Data/Settings.ini"

"$work/app/quillzen" "$work/long.cbr" &
window=$(wait_for_window '^quillzen - long.cbr$') || fail "no window captioned 'quillzen - long.cbr'"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The counter's place on the reader's bar: 200 x 24 at (506, 8) of the window.
counter() { # counter FILE: the counter as the screen shows it
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "200x24+$((X + 506))+$((Y + 8))" +repage "$1"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# The first spread shows once the comic has opened.
expect $((X + 700)) $((Y + 300)) 255 0 0 "page 1 on the right of the first spread"
sleep 1
counter "$work/start.png"

step=0
previous="$work/start.png"
press() { # press KEY NAME: the counter changes to a new text, and settles
    step=$((step + 1))
    xdotool key "$1"
    local now="$work/$2.png"
    for _ in $(seq 1 40); do
        counter "$now"
        same "$now" "$previous" || break
        sleep 0.25
    done
    same "$now" "$previous" && fail "the counter still shows what it showed before $1 ($2)"
    sleep 0.5 # the turn's last frame and the bar's repaint
    counter "$now"
    same "$now" "$previous" && fail "the counter went back to what it showed before $1 ($2)"
    previous="$now"
    echo "ok: $1 changes the counter ($2)"
}

xdotool windowfocus --sync "$window" 2>/dev/null || true
press Right double-2
press Right double-4
press End double-600
press Left double-598
press Left double-596

# One-page mode through the book switch at (80, 4), 30 x 30.
xdotool mousemove --sync $((X + 95)) $((Y + 19)) click 1
sleep 1
counter "$work/single-596.png"
previous="$work/single-596.png"
press End single-600
press Left single-599
press Left single-598
press Left single-597
xdotool key Right
for _ in $(seq 1 40); do
    counter "$work/again-598.png"
    same "$work/again-598.png" "$work/single-598.png" && break
    sleep 0.25
done
same "$work/again-598.png" "$work/single-598.png" ||
    fail "page 598 reached again reads otherwise than the first time"
echo "ok: page 598 reads the same however it is reached"
echo "1 passed, 0 failed"
