#!/bin/sh
# Runs one fuzz target: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is archive, pictures, settings or booklist. The first run configures build-fuzz/ with
# clang, ASan and UBSan. The seed corpus in tests/fuzz/corpus/TARGET is read, never written:
# new inputs gather in build-fuzz/corpus/TARGET and findings in build-fuzz/findings/TARGET.
# Copy a finding into the seed corpus once it is fixed, so that the test run replays it.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLZEN_FUZZ_BUILD:-$root/build-fuzz}
seeds=$root/tests/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
  echo "no such target: $target" >&2
  exit 2
fi

launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2086
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLZEN_FUZZ=ON $launcher
fi
cmake --build "$build" -j2 --target "fuzz_$target"

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
  -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$corpus" "$seeds"
