# shellcheck shell=bash
# The setup every end-to-end script shares; each sources this file first:
#
#     source "$(dirname "$0")/lib/setup.sh"
#
# It gives the script $work, a temporary folder removed when the script ends, and a runtime
# folder of its own in it (made 700, as a session's is), so that the lock and socket of a
# reader the developer runs are not in the way. Whatever the script still runs in the
# background when it ends (a reader, a demo) is stopped, by its own process id only: never
# "kill 0", which would stop the whole test run. The display is the one with_xvfb.sh started
# for this script alone.
set -euo pipefail

work=$(mktemp -d)

stop_started() {
    local job
    for job in $(jobs -p); do kill -9 "$job" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_started EXIT

export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# shellcheck source=tests/e2e/lib/helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpers.sh"

# app_folder SKIN [READER] [FOLDER]: an application folder (by default $work/app) with the
# skin the skin tool draws into it, and the reader's executable copied in as "quillzen", so
# that what it writes lands there.
app_folder() {
    local skin=$1 reader=${2:-} folder=${3:-$work/app}
    mkdir -p "$folder"
    [ -z "$reader" ] || cp "$reader" "$folder/quillzen"
    QT_QPA_PLATFORM=offscreen "$skin" "$folder" >/dev/null
}
