#!/usr/bin/env bash
# Installs what is missing and builds the reader into build/. Quick when nothing changed.
#
#     scripts/build.sh          the reader and its tests, in build/
#     scripts/build.sh asan     the same under AddressSanitizer and UBSan, in build-asan/
#     scripts/build.sh tsan     the same under ThreadSanitizer, in build-tsan/
#
# Warnings are errors in every build made here (and so in CI).
set -euo pipefail
cd "$(dirname "$0")/.."

variant=${1:-}
case $variant in
  "") dir=build; options=() ;;
  asan) dir=build-asan; options=(-DQUILLZEN_SANITIZE=address,undefined) ;;
  tsan) dir=build-tsan; options=(-DQUILLZEN_SANITIZE=thread) ;;
  *) echo "usage: $0 [asan|tsan]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
# A compiler cache shared by every checkout beside this one: a clean clone or a second work tree
# rebuilds only what differs.
export CCACHE_BASEDIR="$(cd .. && pwd)" CCACHE_NOHASHDIR=true
# The skin's generator runs during the build, instrumented like the rest.
# shellcheck source=tests/sanitizers/env.sh
[ -z "$variant" ] || source tests/sanitizers/env.sh "$variant"

options+=(-DQUILLZEN_WERROR=ON)
# Configured once; again when an older build folder predates warnings as errors.
if [ ! -f "$dir/build.ninja" ] || ! grep -qx 'QUILLZEN_WERROR:BOOL=ON' "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${options[@]}"
fi
cmake --build "$dir" -j2
