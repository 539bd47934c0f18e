#!/usr/bin/env bash
# The main window as a user meets it, on a temporary application folder: it opens at
# 950 x 725 on its library screen, answers a file that is no comic with one message naming it
# (over the window, which opens no comic), refuses a second copy
# with a message, and F11 fills the screen and gives it back. Runs on a display of its own (with_xvfb.sh);
# arguments: the reader executable, the skin generator.
set -euo pipefail
reader=$1
skin=$2
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
echo "not a comic" >"$work/notes.zip"

size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_for_size() { # wait_for_size WINDOW SIZE
    for _ in $(seq 1 20); do
        [ "$(size_of "$1")" = "$2" ] && return 0
        sleep 0.25
    done
    return 1
}

QUILLZEN_MESSAGE_LOG="$work/messages.txt" "$work/app/quillzen" "$work/notes.zip" &
main=$(wait_for_window '^quillzen$') || fail "no main window captioned 'quillzen' (a .zip argument opens no comic)"
wait_for_size "$main" 950x725 || fail "window is $(size_of "$main"), expected 950x725"
box=$(wait_for_window '^Quillzen CBR Reader$') || fail "the .zip argument was passed over in silence"
for _ in $(seq 1 60); do [ -s "$work/messages.txt" ] && break; sleep 0.25; done
[ "$(cat "$work/messages.txt" 2>/dev/null)" = "$work/notes.zip : This kind of file cannot be opened." ] ||
    fail "the message reads: $(cat "$work/messages.txt" 2>/dev/null)"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 1 20); do
    [ -z "$(xdotool search --onlyvisible --name '^Quillzen CBR Reader$' 2>/dev/null || true)" ] && break
    sleep 0.25
done
echo "ok: window at 950x725, the .zip argument named in a message and not opened"

sleep 1
import -window "$main" "$work/start.png"
colours=$(convert "$work/start.png" -format %k info:)
[ "$colours" -gt 100 ] || fail "the library screen has only $colours colours"
# The favourites tile, first on the shelves of the starter main list: its orange picture.
read -r r g b <<<"$(convert "$work/start.png" -format "%[fx:int(255*p{200,90}.r)] %[fx:int(255*p{200,90}.g)] %[fx:int(255*p{200,90}.b)]" info:)"
(( r > 150 && g > 60 && b < 120 )) || fail "no favourites tile on the shelves (pixel $r $g $b)"
echo "ok: the library screen drawn ($colours colours), the favourites tile on its shelves"

"$work/app/quillzen" &
second=$!
box=$(wait_for_window '^Quillzen CBR Reader$') || fail "the second start showed no message"
[ "$(xdotool search --onlyvisible --name '^quillzen$' | wc -l)" -eq 1 ] || fail "a second main window appeared"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 1 20); do kill -0 "$second" 2>/dev/null || break; sleep 0.25; done
wait "$second" || fail "the second copy ended with status $?"
echo "ok: second start refused with a message and exit status 0"

xdotool windowfocus --sync "$main" key F11
wait_for_size "$main" 1280x1024 || fail "F11 left the window at $(size_of "$main")"
xdotool key F11
wait_for_size "$main" 950x725 || fail "second F11 left the window at $(size_of "$main")"
echo "ok: F11 fills the screen and F11 restores"
echo "1 passed, 0 failed"
