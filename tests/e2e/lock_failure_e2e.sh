#!/usr/bin/env bash
# A runtime folder the single-instance lock cannot be written in (here: no room for the lock's
# contents) is no running copy: the launch says what failed, naming the folder, on standard
# error and in a message box, ends with status 1 once the box is closed, and leaves no lock
# behind. Runs on a display of its own (with_xvfb.sh); argument: the reader executable.
set -euo pipefail
reader=$1
# shellcheck source=tests/e2e/lib/setup.sh
source "$(dirname "$0")/lib/setup.sh"

# No file may grow past 0 bytes, as on a full disk: the lock file is made but its contents
# cannot be written. SIGXFSZ is ignored so that the write fails instead of ending the process;
# standard error goes through a pipe, which the limit does not hold for.
(
    trap '' XFSZ
    ulimit -f 0
    exec "$reader"
) 2> >(cat >"$work/stderr.txt") &
pid=$!
window=$(wait_for_window '^Quillzen CBR Reader$') || fail "no message box for a lock that failed"
for _ in $(seq 1 40); do grep -q "cannot start" "$work/stderr.txt" && break; sleep 0.25; done
grep "The program cannot start" "$work/stderr.txt" | grep -qF "$XDG_RUNTIME_DIR" ||
    fail "standard error does not name the folder: $(cat "$work/stderr.txt")"
! grep -q "already running" "$work/stderr.txt" || fail "a lock that failed was taken for a copy"
xdotool windowfocus --sync "$window" key Return
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 1 ] || fail "the launch ended with status $status"
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "left behind: $(ls -A "$XDG_RUNTIME_DIR")"
echo "ok: a lock that cannot be written names its folder and is not another copy"
echo "1 passed, 0 failed"
