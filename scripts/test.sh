#!/usr/bin/env bash
# Builds the reader and runs the whole test suite. Fails when a test fails or none ran.
#
#     scripts/test.sh          every test, in build/
#     scripts/test.sh asan     every test again under AddressSanitizer and UBSan (build-asan/)
#     scripts/test.sh tsan     the unit tests (label "threads": any of them may start workers)
#                              under ThreadSanitizer (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."

variant=${1:-}
bash scripts/build.sh "$variant"
case $variant in
  "")
    cd build
    ctest --output-on-failure --no-tests=error -j2 --timeout 300
    ;;
  asan)
    source tests/sanitizers/env.sh asan
    cd build-asan
    ctest --output-on-failure --no-tests=error -j2 --timeout 600
    ;;
  tsan)
    source tests/sanitizers/env.sh tsan
    cd build-tsan
    ctest --output-on-failure --no-tests=error -j2 --timeout 600 -L threads
    ;;
esac
