#!/usr/bin/env bash
# Installs what is missing and builds the reader into build/. Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A compiler cache shared by every checkout beside this one: a clean clone or a second work tree
# rebuilds only what differs.
export CCACHE_BASEDIR="$(cd .. && pwd)" CCACHE_NOHASHDIR=true
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake --build build -j2
