#!/usr/bin/env bash
# What the reader says of a path it cannot open, named on the command line or handed to the
# running copy by a second launch: a missing comic said "This kind of file is not a comic
# archive." (or a bare "File Error!" through the running copy), and a PDF, a folder or a text
# file was passed over in silence or answered "Program is already running.". Each now gets one
# message naming it; at start the box stands over the main window (its transient parent), never
# alone on the screen; a second launch leaves the running copy as it was. A comic whose name is
# not UTF-8 (a Latin-1 0xE9) said "File Error!": it opens, from the command line and through a
# second launch, by its own bytes. Runs on a display of
# its own (with_xvfb.sh); arguments: the reader executable, the comic maker, the skin generator.
set -euo pipefail
reader=$1
maker=$2
skin=$3
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"
pid=""
second=""
export QUILLZEN_MESSAGE_LOG="$work/messages.txt"
mkdir -p "$work/A Folder.cbz"
app_folder "$skin" "$reader"
"$maker" "$work/comic.cbr" 3
printf '%%PDF-1.4\n' >"$work/Manual.pdf"
printf 'hello\n' >"$work/notes.txt"
latin1="$work/caf"$'\xe9'".cbz" # a Latin-1 name: the byte 0xE9 alone is no UTF-8
cp "$work/comic.cbr" "$latin1"

cannot=" : This kind of file cannot be opened."
cases=(
    "$work/Missing.cbr|$work/Missing.cbr : File Not Found."
    "$work/Manual.pdf|$work/Manual.pdf$cannot"
    "$work/A Folder.cbz|$work/A Folder.cbz$cannot"
    "$work/notes.txt|$work/notes.txt$cannot"
)

wait_for_message() { # wait_for_message EXPECTED WHAT
    for _ in $(seq 1 80); do [ -s "$work/messages.txt" ] && break; sleep 0.25; done
    [ "$(cat "$work/messages.txt" 2>/dev/null)" = "$1" ] ||
        fail "$2: the message reads '$(cat "$work/messages.txt" 2>/dev/null)', expected '$1'"
}

for case in "${cases[@]}"; do
    path=${case%%|*}
    expected=${case#*|}
    rm -f "$work/messages.txt"
    "$work/app/quillzen" "$path" >/dev/null 2>&1 &
    pid=$!
    box=$(wait_for_window '^Quillzen CBR Reader$') || fail "$path: no message box"
    wait_for_message "$expected" "command line $path"
    main=$(xdotool search --onlyvisible --name '^quillzen$' 2>/dev/null | head -1 || true)
    [ -n "$main" ] || fail "$path: the box shows while the main window does not"
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
    [ -n "$transient" ] && [ $((transient)) = "$main" ] ||
        fail "$path: the box is not over the main window (transient for '$transient', main $main)"
    xdotool windowfocus --sync "$box" key Return
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name '^quillzen - ' 2>/dev/null || true)" ] ||
        fail "$path: a comic was opened"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    echo "ok: command line: $expected"
done

# The caption shows the name's 0xE9 as U+FFFD; the file opened is the one of those bytes.
latin1_title='^quillzen - caf'$'\xef\xbf\xbd''\.cbz$'

rm -f "$work/messages.txt"
"$work/app/quillzen" "$latin1" >/dev/null 2>&1 &
pid=$!
wait_for_window "$latin1_title" >/dev/null || fail "Latin-1 name: the comic did not open"
expect 700 300 255 0 0 "Latin-1 name: page 1 shows"
[ ! -s "$work/messages.txt" ] || fail "Latin-1 name: told '$(cat "$work/messages.txt")'"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "ok: command line: a name that is not UTF-8 opens by its bytes"

rm -f "$work/messages.txt"
"$work/app/quillzen" "$work/comic.cbr" >/dev/null 2>&1 &
pid=$!
wait_for_window '^quillzen - comic.cbr$' >/dev/null || fail "no reader window"
expect 700 300 255 0 0 "the running copy shows page 1"
for case in "${cases[@]}"; do
    path=${case%%|*}
    expected=${case#*|}
    rm -f "$work/messages.txt"
    "$work/app/quillzen" "$path" >/dev/null 2>&1 &
    second=$!
    wait_for_message "$expected" "second launch $path"
    kill "$second" 2>/dev/null || true
    wait "$second" 2>/dev/null || true
    second=""
    kill -0 "$pid" || fail "$path: the running copy ended"
    [ -n "$(xdotool search --onlyvisible --name '^quillzen - comic.cbr$' 2>/dev/null || true)" ] ||
        fail "$path: the running copy no longer shows its comic"
    expect 700 300 255 0 0 "$path: the running copy still shows page 1"
    echo "ok: second launch: $expected, and the running copy is as it was"
done
rm -f "$work/messages.txt"
"$work/app/quillzen" "$latin1" >/dev/null 2>&1 &
second=$!
wait "$second" || fail "Latin-1 name: the second launch ended with status $?"
second=""
wait_for_window "$latin1_title" >/dev/null || fail "Latin-1 name: the running copy did not open it"
expect 700 300 255 0 0 "Latin-1 name: the running copy shows its page 1"
[ ! -s "$work/messages.txt" ] || fail "Latin-1 name: told '$(cat "$work/messages.txt")'"
echo "ok: second launch: a name that is not UTF-8 is handed over by its bytes and opens"
echo "2 passed, 0 failed"
