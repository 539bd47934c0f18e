#!/usr/bin/env bash
# A missing or an empty "Library/favorites.bks" used to put a message box over the reader each
# time a book was opened from the shelves, and the file never came back. For each of the two,
# on a temporary application folder whose main list holds one comic: a click on its tile opens
# the reader with no message box, and the favourites file holds its header and the comic.
# Runs on a display of its own (with_xvfb.sh); arguments: the reader executable, the comic
# maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
QT_QPA_PLATFORM=offscreen "$maker" "$work/comic.cbr" 5

for favourites in missing empty; do
    printf 'favorites\r\n%s\r\n' "$work/comic.cbr" >"$work/app/Library/main.bks"
    rm -f "$work/app/Library/favorites.bks" "$work/messages.txt"
    [ "$favourites" = empty ] && : >"$work/app/Library/favorites.bks"

    QUILLZEN_MESSAGE_LOG="$work/messages.txt" "$work/app/quillzen" >"$work/out.txt" 2>&1 &
    pid=$!
    main=$(wait_for_window '^quillzen$') || fail "$favourites: no main window captioned 'quillzen'"
    # Tile 2, the first after the favourites tile: the comic's cover, red.
    expect 397 161 255 0 0 "$favourites: the library shows the comic's tile"
    xdotool mousemove --sync 397 161 click 1
    wait_for_window '^quillzen - comic.cbr$' >/dev/null || fail "$favourites: the tile opened no comic"
    expect 700 300 255 0 0 "$favourites: the reader shows page 1"
    # A message box would be a window captioned with the application title; give it time to come.
    sleep 1
    [ -z "$(xdotool search --onlyvisible --name '^Quillzen CBR Reader$' 2>/dev/null || true)" ] ||
        fail "$favourites: a message box shows over the reader: $(cat "$work/messages.txt" 2>/dev/null)"
    [ ! -s "$work/messages.txt" ] || fail "$favourites: a message said: $(cat "$work/messages.txt")"
    echo "ok: $favourites: no message over the reader"
    [ "$(tr -d '\r' <"$work/app/Library/favorites.bks")" = "$(printf 'main\n%s' "$work/comic.cbr")" ] ||
        fail "$favourites: favorites.bks holds: $(cat "$work/app/Library/favorites.bks")"
    echo "ok: $favourites: favorites.bks holds its header and the comic"

    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
echo "1 passed, 0 failed"
