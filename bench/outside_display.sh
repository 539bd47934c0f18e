# Sourced by the outside benchmarks: a 1920 × 1080 virtual display of their own with the
# shared screen monitor (../shared/tools/scrmon.c) built, and a copy of the reader with its
# skin and modules in $work/app. Expects $build; sets $work,
# $server, $DISPLAY and XDG_RUNTIME_DIR, and $reader for the caller to fill; all is ended and
# removed on exit. Needs Xvfb, xdotool and the X development headers (scripts/install-deps.sh).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shared=${QUILLZEN_SHARED_DIR:-$here/../shared}

work=$(mktemp -d)
server=""
reader=""
cleanup() {
    [ -n "$reader" ] && kill "$reader" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/scrmon" "$shared/tools/scrmon.c" -lX11 -lXext -lXtst -lXdamage
mkdir -p "$work/app" "$work/out"
cp "$build/quillzen" "$work/app/quillzen"
for module in quillzen_webengine.so quillzen_http.so; do
    [ -f "$build/$module" ] && cp "$build/$module" "$work/app/"
done
QT_QPA_PLATFORM=offscreen "$build/skin/quillzen_skin" "$work/app" >/dev/null
export XDG_RUNTIME_DIR="$work" # a single-instance lock of its own

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    2>/dev/null </dev/null &
server=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

median() { awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
