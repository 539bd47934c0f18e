#!/usr/bin/env bash
# Builds the reader if needed and starts it; an optional comic path may follow.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
comic=()
if [ $# -gt 0 ]; then comic=("$(realpath -- "$1")"); fi
bash "$here/scripts/build.sh"
exec "$here/build/quillzen" "${comic[@]}"
