#!/usr/bin/env bash
# The whole program as a user meets it, on a temporary application folder with the skin and a
# main list that holds one comic: it starts on the library screen with the comic's cover on
# its tile; a click on the tile opens the reader; Escape goes back; the help button shows the
# help page in the browser pane below the bar (in the user's browser in a build without the
# web engine); the bar's "library" button brings the library back without the pane; the
# editor button opens "Edit", whose "Change Theme" opens "Theme" and closes "Edit". Runs on a
# display of its own (with_xvfb.sh); arguments: the reader executable, the comic maker, the
# skin generator, the editors' demo (it tells where "Change Theme" lies in "Edit") and
# optionally a folder that keeps the screenshots.
set -euo pipefail
reader=$1
maker=$2
skin=$3
demo=$4
keep=${5:-}
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
app_folder "$skin" "" "$work/demo"
# The web engine's module, when the build has one, lives beside the executable.
engine="$(dirname "$reader")/quillzen_webengine.so"
[ -f "$engine" ] && cp "$engine" "$work/app/"
# Without it (a sanitizer build) pages go to the user's browser, which Qt starts through
# xdg-open: a stand-in notes the address instead.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened.txt" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
QT_QPA_PLATFORM=offscreen "$maker" "$work/comic.cbr" 5
printf 'favorites\r\n%s\r\n' "$work/comic.cbr" >"$work/app/Library/main.bks"

shoot() { # shoot NAME: the whole screen, as the user sees it
    import -window root "$work/$1.png"
    [ -n "$keep" ] && cp "$work/$1.png" "$keep/" || true
}
expect_not() { # expect_not X Y R G B WHAT
    local seen
    seen=$(pixel "$1" "$2")
    near "$seen" "$3" "$4" "$5" && fail "$6: pixel ($1,$2) is $seen"
    echo "ok: $6"
}
# Of 100 samples over the pane's page, how many show the help page's dark background.
help_page_samples() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop 900x620+10+70 +repage -sample '10x10!' txt:- |
        awk -F'[(,)]' 'NR > 1 { r=$3; g=$4; b=$5; if (r < 40 && g < 44 && b < 56 && b > r) n++ }
                       END { print n + 0 }'
}

QUILLZEN_MESSAGE_LOG="$work/messages.txt" "$work/app/quillzen" >"$work/out.txt" 2>&1 &
main=$(wait_for_window '^quillzen$') || fail "no main window captioned 'quillzen'"
echo "ok: the main window is captioned 'quillzen'"
# Where "Change Theme" lies inside "Edit": the demo shows the same window and tells. It runs
# while the reader is up, so the display never loses its last client in between.
"$demo" "$work/demo" >"$work/demo.txt" 2>/dev/null &
demo_pid=$!
demo_edit=$(wait_for_window '^Edit$') || fail "the editors' demo showed no 'Edit'"
for _ in $(seq 1 60); do grep -q '^theme-button' "$work/demo.txt" && break; sleep 0.25; done
read -r _ bx by < <(grep '^theme-button' "$work/demo.txt") || fail "no place of 'Change Theme'"
eval "$(xdotool getwindowgeometry --shell "$demo_edit")"
theme_dx=$((bx - X)) theme_dy=$((by - Y))
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true

# Tile 2 (the first after the favourites tile) at 178 + 150, 50 + 15: the cover of page 1, red.
expect 397 161 255 0 0 "the library shows the comic's cover on its tile"
shoot library

xdotool mousemove --sync 397 161 click 1
wait_for_window '^quillzen - comic.cbr$' >/dev/null || fail "the tile opened no comic"
expect 700 300 255 0 0 "the reader shows page 1 on the right of the first spread"
expect 200 300 255 255 255 "and the blank page on its left"
shoot reader
xdotool windowfocus --sync "$main" key Escape
wait_for_window '^quillzen $' >/dev/null || fail "Escape did not caption the library 'quillzen '"
expect 397 161 255 0 0 "Escape brings the library back"

xdotool mousemove --sync 181 17 click 1
if [ ! -f "$engine" ]; then
    for _ in $(seq 1 40); do [ -s "$work/opened.txt" ] && break; sleep 0.5; done
    grep -q '^file://.*/app/Help/help\.htm$' "$work/opened.txt" 2>/dev/null ||
        fail "without the web engine the help button opened no help page in the browser: $(cat "$work/opened.txt" 2>/dev/null)"
    echo "ok: without the web engine the help button opens the help page in the user's browser"
    expect 397 161 255 0 0 "and the library stays on show"
else
    expect 900 45 128 128 128 "the help button shows the grey address edit below the bar"
    loaded=0
    for _ in $(seq 1 120); do
        [ "$(help_page_samples)" -ge 25 ] && { loaded=1; break; }
        sleep 0.5
    done
    shoot help
    [ "$loaded" = 1 ] || fail "the help page did not show in the pane ($(help_page_samples) dark samples)"
    echo "ok: the help page is drawn in the pane below the bar"

    xdotool mousemove --sync 35 15 click 1
    expect 397 161 255 0 0 "the 'library' button brings the library back"
    sleep 0.5
    expect_not 900 45 128 128 128 "without the pane"
    shoot library-again
fi

xdotool mousemove --sync 108 17 click 1
edit=$(wait_for_window '^Edit$') || fail "the editor button showed no 'Edit'"
sleep 0.5
shoot edit
eval "$(xdotool getwindowgeometry --shell "$edit")"
xdotool mousemove --sync $((X + theme_dx)) $((Y + theme_dy)) click 1
theme=$(wait_for_window '^Theme$') || fail "'Change Theme' showed no 'Theme'"
for _ in $(seq 1 60); do
    [ -z "$(xdotool search --onlyvisible --name '^Edit$' 2>/dev/null || true)" ] && break
    sleep 0.25
done
[ -z "$(xdotool search --onlyvisible --name '^Edit$' 2>/dev/null || true)" ] ||
    fail "'Edit' stayed on screen when 'Theme' took the focus"
sleep 1.5
shoot theme
colours=$(convert "$work/theme.png" -format %k info:)
[ "$colours" -gt 100 ] || fail "'Theme' shows no previews ($colours colours)"
echo "ok: the editor button opens 'Edit'; 'Change Theme' opens 'Theme' and 'Edit' closes"

[ ! -s "$work/messages.txt" ] || fail "messages shown: $(cat "$work/messages.txt")"
echo "1 passed, 0 failed"
