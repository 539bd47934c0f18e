#!/usr/bin/env bash
# Builds the reader and runs the whole test suite. Fails when a test fails or none ran.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure --no-tests=error -j2 --timeout 300
