#!/usr/bin/env bash
# Installs what is needed, builds the program (with its tests and tools, in
# the configuration the test command's normal build uses: scripts/
# build_options.sh) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_options.sh"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" "${qv_normal_build_options[@]}"
exec "$root/build/host/veltrane" "$@"
