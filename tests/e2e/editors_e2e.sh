#!/usr/bin/env bash
# The two editor windows in a real window system: "Edit" opens at its drawing size at least,
# "Change Theme" shows "Theme", which takes the focus, and "Edit" closes and says so. Both
# windows are drawn (screenshots). Runs on a display of its own (with_xvfb.sh); arguments: the demo program, the skin
# generator, and optionally a folder that keeps the screenshots.
set -euo pipefail
demo=$1
skin=$2
keep=${3:-}
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
app_folder "$skin"

fail() { echo "FAILED: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " " h}'; }
colours_in() { convert "$1" -unique-colors txt: | wc -l; }
shoot() { # shoot WINDOW NAME
    import -window "$1" "$work/$2.png"
    [ -n "$keep" ] && cp "$work/$2.png" "$keep/" || true
}

"$demo" "$work/app" >"$work/out.txt" 2>"$work/err.txt" &
edit=$(wait_for_window '^Edit$') || fail "no window captioned 'Edit'"
read -r w h <<<"$(size_of "$edit")"
[ "$w" -ge 833 ] && [ "$h" -ge 537 ] || fail "'Edit' is ${w}x${h}, expected at least 833x537"
for _ in $(seq 1 20); do grep -q '^theme-button' "$work/out.txt" && break; sleep 0.25; done
read -r _ x y < <(grep '^theme-button' "$work/out.txt") || fail "no position of 'Change Theme'"
sleep 0.5
shoot "$edit" edit
[ "$(colours_in "$work/edit.png")" -gt 20 ] || fail "'Edit' looks empty"
echo "ok: 'Edit' shows at ${w}x${h}"

xdotool mousemove --sync "$x" "$y" click 1
theme=$(wait_for_window '^Theme$') || fail "'Change Theme' showed no window captioned 'Theme'"
for _ in $(seq 1 20); do grep -q '^closed Edit' "$work/out.txt" && break; sleep 0.25; done
grep -q '^closed Edit' "$work/out.txt" || fail "'Edit' did not close when 'Theme' took the focus"
[ -z "$(xdotool search --onlyvisible --name '^Edit$' 2>/dev/null || true)" ] ||
    fail "'Edit' is still on screen"
read -r w h <<<"$(size_of "$theme")"
[ "$w" -ge 954 ] && [ "$h" -ge 585 ] || fail "'Theme' is ${w}x${h}, expected at least 954x585"
sleep 1.5
shoot "$theme" theme
[ "$(colours_in "$work/theme.png")" -gt 100 ] || fail "'Theme' shows no previews"
echo "ok: 'Change Theme' shows 'Theme' at ${w}x${h} and 'Edit' closes"
echo "1 passed, 0 failed"
