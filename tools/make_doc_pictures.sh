#!/usr/bin/env bash
# make_doc_pictures.sh [OUTDIR]: remakes the pictures of docs/ from their
# screen scripts. Each docs/pictures/NAME.screen is a `qvprobe screen` script
# on a fresh calculator that ends in `snapshot NAME.png`; the PNGs go into
# OUTDIR (default docs/pictures). Fails, naming the script, when a script has
# a bad line or takes no snapshot. The probe is build/tools/qvprobe/qvprobe,
# or $QVPROBE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe=${QVPROBE:-$root/build/tools/qvprobe/qvprobe}
out=${1:-$root/docs/pictures}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=0
for script in "$root"/docs/pictures/*.screen; do
  name=$(basename "$script" .screen)
  # Each picture starts from a fresh calculator and home folder.
  rm -rf "${home:?}"/*
  result=$(HOME="$home" XDG_CONFIG_HOME="$home/config" "$probe" screen --home "$home/files" "$script" "$out" 2>&1 | tail -1)
  if [ "$result" != "end snapshots=1 errors=0 watchdog=0" ] || [ ! -s "$out/$name.png" ]; then
    echo "docs/pictures/$name.screen: $result"
    status=1
  fi
done
exit $status
