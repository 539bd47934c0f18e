#!/usr/bin/env bash
# Formats every C++ file of ours with clang-format 14 and the style in .clang-format.
#
#     scripts/format.sh           rewrites the files in place
#     scripts/format.sh --check   changes nothing; lists what is not formatted and fails
#                                 (passes without looking when QUILLZEN_FORMAT_CHECK=0)
#
# The version is pinned: another clang-format breaks some lines differently, and the check
# would then disagree with the files it was asked to keep.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case $mode in
  "" | --check) ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

if [ "$mode" = --check ] && [ "${QUILLZEN_FORMAT_CHECK:-1}" = 0 ]; then
  echo "format: check skipped (QUILLZEN_FORMAT_CHECK=0)"
  exit 0
fi

bash scripts/install-deps.sh
formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "format: clang-format-14 is missing (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- src tests bench skin | grep -E '\.(cpp|h)$')
if [ "$mode" = --check ]; then
  if ! "$formatter" --dry-run -Werror "${files[@]}"; then
    echo "format: the files above are not formatted; bash scripts/format.sh fixes them" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted as .clang-format says"
else
  "$formatter" -i "${files[@]}"
fi
