#!/usr/bin/env bash
# The library editor over the library screen in a real window system: a click outside it used
# to close it, dropping an entry moved three places, and to open the book under the pointer.
# Here the editor opens from the library screen, its first entry goes three places down, and a
# click lands on the first book's tile beside it: no comic opens, "Edit" stays on screen, and
# its "Save" then writes the moved entry. Runs on a display of its own (with_xvfb.sh);
# arguments: the reader executable, the comic maker, the skin generator, the editors' demo (it
# tells where the controls lie in "Edit").
set -euo pipefail
reader=$1
maker=$2
skin=$3
demo=$4
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin" "$reader"
app_folder "$skin" "" "$work/demo"
for name in a b c d; do QT_QPA_PLATFORM=offscreen "$maker" "$work/$name.cbr" 2; done
printf 'favorites\r\n%s\r\n%s\r\n%s\r\n%s\r\n' "$work/a.cbr" "$work/b.cbr" "$work/c.cbr" \
    "$work/d.cbr" >"$work/app/Library/main.bks"

main_list() { tr -d '\r' <"$work/app/Library/main.bks" | tr '\n' ' '; }

"$work/app/quillzen" >"$work/out.txt" 2>&1 &
wait_for_window '^quillzen$' >/dev/null || fail "no main window captioned 'quillzen'"
# Where the controls lie inside "Edit": the demo shows the same window and tells.
"$demo" "$work/demo" >"$work/demo.txt" 2>/dev/null &
demo_pid=$!
demo_edit=$(wait_for_window '^Edit$') || fail "the editors' demo showed no 'Edit'"
for _ in $(seq 1 60); do grep -q '^main-first-row' "$work/demo.txt" && break; sleep 0.25; done
eval "$(xdotool getwindowgeometry --shell "$demo_edit")"
offset() { # offset NAME -> "dx dy" inside "Edit"
    local x y
    read -r _ x y < <(grep "^$1 " "$work/demo.txt") || fail "no place of $1"
    echo "$((x - X)) $((y - Y))"
}
read -r row_dx row_dy <<<"$(offset main-first-row)"
read -r down_dx down_dy <<<"$(offset down-button)"
read -r save_dx save_dy <<<"$(offset save-button)"
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true

# Tile 2 (the first book after the favourites tile) at 178 + 150, 50 + 15: a's red cover.
expect 397 161 255 0 0 "the library shows the first book's cover"
xdotool mousemove --sync 108 17 click 1
edit=$(wait_for_window '^Edit$') || fail "the editor button showed no 'Edit'"
# Out of the way of the tile, as a user would drag it aside.
xdotool windowmove --sync "$edit" 430 300
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$edit")"
xdotool mousemove --sync $((X + row_dx)) $((Y + row_dy)) click 1
for _ in 1 2 3; do
    xdotool mousemove --sync $((X + down_dx)) $((Y + down_dy)) click 1
    sleep 0.2
done
[ "$(main_list)" = "favorites $work/a.cbr $work/b.cbr $work/c.cbr $work/d.cbr " ] ||
    fail "a move wrote the list before a save: $(main_list)"

xdotool mousemove --sync 397 161 click 1
sleep 2
[ -z "$(xdotool search --onlyvisible --name '^quillzen - ' 2>/dev/null || true)" ] ||
    fail "the click outside the editor opened the book under the pointer"
[ -n "$(xdotool search --onlyvisible --name '^Edit$' 2>/dev/null || true)" ] ||
    fail "the click outside closed the editor"
echo "ok: a click outside opens no book and leaves 'Edit' on screen"

xdotool mousemove --sync $((X + save_dx)) $((Y + save_dy)) click 1
for _ in $(seq 1 20); do
    [ "$(main_list)" = "favorites $work/b.cbr $work/c.cbr $work/d.cbr $work/a.cbr " ] && break
    sleep 0.25
done
[ "$(main_list)" = "favorites $work/b.cbr $work/c.cbr $work/d.cbr $work/a.cbr " ] ||
    fail "'Save' after the click outside wrote $(main_list)"
echo "ok: the editor kept the moved entry, and 'Save' writes it"
echo "1 passed, 0 failed"
