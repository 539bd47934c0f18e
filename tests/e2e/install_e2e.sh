#!/usr/bin/env bash
# The installed reader as a user of a shared machine meets it: installed into a temporary
# prefix, started with a home and a data home of its own, it makes and fills its per-user
# folder, writes there and never under the prefix; a second user starts clean; --help and
# --version answer without a window or the lock; a .cbz and a file:// URL open from the
# command line. Runs on a display of its own (with_xvfb.sh); arguments: the build folder, the window closer.
set -euo pipefail
build=$1
closer=$2
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
pid=""

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
reader="$prefix/bin/quillzen"
[ -x "$reader" ] || fail "no executable in bin/"
for f in lib/quillzen/quillzen_http.so \
         share/quillzen/Help/help.htm share/quillzen/Library/main.bks share/quillzen/Data/bar1.bmp \
         share/applications/quillzen.desktop share/icons/hicolor/48x48/apps/quillzen.png \
         share/icons/hicolor/256x256/apps/quillzen.png share/icons/hicolor/scalable/apps/quillzen.svg \
         share/metainfo/io.github.quillzen.Quillzen.metainfo.xml; do
    [ -s "$prefix/$f" ] || fail "$f not installed"
done
[ -e "$prefix/Data" ] || [ -e "$prefix/bin/Data" ] && fail "a Data folder beside the executable"
echo "ok: installed into bin/, lib/ and share/"

# The prefix as installed: every file with its size and time. Nothing may change it.
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
snapshot >"$work/prefix.before"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"

# Help and version: status 0, something printed, no window, no lock, no per-user folder, and
# no display needed at all.
for option in --help --version; do
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$work/ann" "$reader" "$option") ||
        fail "$option ended with status $?"
    [ -n "$out" ] || fail "$option printed nothing"
done
status=0
env -u DISPLAY XDG_DATA_HOME="$work/ann" "$reader" --no-such-option 2>"$work/err.txt" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, expected 2"
grep -q -- '--app-folder' "$work/err.txt" || fail "an unknown option printed no usage on stderr"
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "the lock was touched: $(ls -A "$XDG_RUNTIME_DIR")"
[ -e "$work/ann" ] && fail "--help or --version made a per-user folder"
echo "ok: --help and --version exit 0, an unknown option exits 2, no lock, no folder"

close_and_wait() { # close_and_wait WINDOW: closed as a window manager would, the reader ends
    # A window that has only just appeared may not listen yet: ask again until it goes.
    for _ in $(seq 1 30); do
        "$closer" "$1" 2>/dev/null || true
        for _ in $(seq 1 8); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.25; done
    done
    kill -0 "$pid" 2>/dev/null && fail "the reader did not end when its window was closed"
    wait "$pid" || fail "the reader ended with status $?"
    pid=""
}
expect_red() { # expect_red WHAT: the first page (red) on the right of the first spread
    local seen r g b
    for _ in $(seq 1 20); do
        seen=$(pixel 700 300)
        read -r r g b <<<"$seen"
        (( r > 200 && g < 60 && b < 60 )) && { echo "ok: $1"; return 0; }
        sleep 0.5
    done
    fail "$1: pixel (700,300) is $seen, expected red"
}

# First user: the per-user folder is made and gets everything the installed copy has.
XDG_DATA_HOME="$work/ann" "$reader" &
pid=$!
main=$(wait_for_window '^quillzen$') || fail "no main window for the first user"
user="$work/ann/quillzen"
for _ in $(seq 1 20); do [ -s "$user/Help/help.htm" ] && break; sleep 0.25; done
missing=$(cd "$prefix/share/quillzen" && find . -type f | while read -r f; do [ -f "$user/$f" ] || echo "$f"; done)
[ -z "$missing" ] || fail "the per-user folder lacks: $missing"
[ "$(stat -c %a "$user")" = 700 ] || fail "the per-user folder is mode $(stat -c %a "$user")"
echo "ok: per-user folder made and filled"
# What the reader writes goes to the user's folder.
close_and_wait "$main"
[ -s "$user/Data/Settings.ini" ] || fail "the settings were not written to the per-user folder"
echo "ok: the settings written at exit land in the per-user folder"

# The user's own changes survive the next start; a comic book ZIP opens from the command line.
printf 'favorites\r\n/my/own.cbr\r\n' >"$user/Library/main.bks"
mkdir -p "$work/pages"
convert -size 400x600 xc:red "$work/pages/01.jpg"
convert -size 400x600 xc:lime "$work/pages/02.jpg"
(cd "$work/pages" && bsdtar --format zip -cf "$work/comic.cbz" 01.jpg 02.jpg)
(cd "$work" && XDG_DATA_HOME="$work/ann" "$reader" comic.cbz) &
pid=$!
main=$(wait_for_window '^quillzen - comic.cbz$') || fail "the .cbz did not open from the command line"
expect_red "a relative .cbz opens from the command line"
close_and_wait "$main"
# The comic opened from outside the shelves joins the list on show, in the user's folder.
[ "$(cat "$user/Library/main.bks")" = "$(printf 'favorites\r\n/my/own.cbr\r\n%s\r\n' "$work/comic.cbz")" ] ||
    fail "the user's list was replaced or the opened comic not added: $(cat -A "$user/Library/main.bks")"
echo "ok: the user's list kept, the opened comic added to it"

# Second user: a folder of their own, made fresh; a file:// URL opens.
cp "$work/comic.cbz" "$work/My Comic.cbz"
XDG_DATA_HOME="$work/bob" "$reader" "file://$work/My%20Comic.cbz" &
pid=$!
main=$(wait_for_window '^quillzen - My Comic.cbz$') || fail "the file:// URL did not open"
expect_red "a file:// URL opens"
close_and_wait "$main"
[ -s "$work/bob/quillzen/Help/help.htm" ] || fail "the second user's folder was not filled"
grep -q 'own.cbr' "$work/bob/quillzen/Library/main.bks" && fail "the second user sees the first user's list"
echo "ok: a second user starts clean"

snapshot >"$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" >&2 || fail "something under the prefix changed"
echo "ok: nothing written under the prefix"
echo "1 passed, 0 failed"
