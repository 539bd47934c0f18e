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
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" # a lock of its own: a reader the developer runs is not in the way
mkdir -p "$work/app"
cp "$reader" "$work/app/quillzen"
QT_QPA_PLATFORM=offscreen "$skin" "$work/app" >/dev/null
"$maker" "$work/comic.cbr" 5

# Colour "r g b" of one screen pixel.
pixel() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
near() { # near "r g b" R G B: every channel within 40
    read -r r g b <<<"$1"
    (( ${r}-$2 < 40 && $2-${r} < 40 && ${g}-$3 < 40 && $3-${g} < 40 && ${b}-$4 < 40 && $4-${b} < 40 ))
}
expect() { # expect X Y R G B WHAT
    local seen
    for _ in $(seq 1 20); do
        seen=$(pixel "$1" "$2")
        if near "$seen" "$3" "$4" "$5"; then echo "ok: $6"; return 0; fi
        sleep 0.5
    done
    echo "FAILED: $6: pixel ($1,$2) is $seen, expected $3 $4 $5"
    exit 1
}

"$work/app/quillzen" "$work/comic.cbr" &
pid=$!
window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name '^quillzen - comic.cbr$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.25
done
[ -n "$window" ] || { echo "FAILED: no window captioned 'quillzen - comic.cbr'"; exit 1; }
echo "ok: caption names the comic"

# The first spread: a blank page (white) beside page 1 (red), under the 35-pixel bar.
expect 700 300 255 0 0 "page 1 on the right of the first spread"
expect 200 300 255 255 255 "blank page on the left"
xdotool windowfocus --sync "$window"
xdotool key Right
expect 200 300 0 255 0 "page 2 on the left after Right"
expect 700 300 0 0 255 "page 3 on the right after Right"
xdotool key Escape
for _ in $(seq 1 120); do
    xdotool search --onlyvisible --name '^quillzen $' >/dev/null 2>&1 && break
    sleep 0.25
done
xdotool search --onlyvisible --name '^quillzen $' >/dev/null 2>&1 ||
    { echo "FAILED: Escape did not caption the library 'quillzen '"; exit 1; }
grep -qxF "$work/comic.cbr" <(tr -d '\r' <"$work/app/Library/main.bks") ||
    { echo "FAILED: the comic was not added to the main list"; exit 1; }
echo "ok: Escape goes back to the library, which lists the comic"
echo "1 passed, 0 failed"
