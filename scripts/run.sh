#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Until the calculator window exists the program is the number probe.
echo "qvprobe bcd: type one operation a line, e.g. 'add 1 2' (Ctrl-D ends)" >&2
exec "$root/build/tools/qvprobe/qvprobe" bcd "$@"
