#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and stops the display afterwards.
#
#     with_xvfb.sh COMMAND [ARGS...]
#
# The server picks a free display itself and names it (-displayfd), so two runs never race
# for one number, and the command starts only once a client has really connected: a display
# whose server is not yet (or no longer) usable is what made the tests fail now and then.
# The command's exit status is returned; 125 when no display could be had.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
server=""
command=""
stop_server() {
    [ -n "$command" ] && kill "$command" 2>/dev/null || true
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true # its lock and socket are gone once it has ended
    fi
    rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

give_up() {
    echo "with_xvfb: $*" >&2
    [ -s "$work/xvfb.log" ] && sed 's/^/with_xvfb: Xvfb: /' "$work/xvfb.log" >&2
    exit 125
}

# Xvfb writes the display number and a newline to fd 3 once it accepts connections. Without
# -noreset the server resets whenever its last client leaves (the readiness probe below, or
# a test's screenshot tool), and drops a client that connects during the reset.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" </dev/null &
server=$!

number=""
for _ in $(seq 1 300); do # up to 30 s on a loaded machine
    if [ "$(tail -c 1 "$work/display" 2>/dev/null | od -An -c | tr -d ' ')" = '\n' ]; then
        number=$(tr -dc '0-9' <"$work/display")
        break
    fi
    kill -0 "$server" 2>/dev/null || give_up "the server ended before it named a display"
    sleep 0.1
done
[ -n "$number" ] || give_up "the server named no display within 30 s"

for _ in $(seq 1 300); do
    if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        # In the background, so that a signal (a test timeout) is handled at once and the
        # server is still stopped.
        DISPLAY=":$number" "$@" &
        command=$!
        status=0
        wait "$command" || status=$?
        command=""
        exit "$status"
    fi
    kill -0 "$server" 2>/dev/null || give_up "the server on :$number ended before a client connected"
    sleep 0.1
done
give_up "no client could connect to :$number within 30 s"
