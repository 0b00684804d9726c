#!/bin/sh
# geom save: a figure the stored form cannot hold (32,001 points: its
# references stay below 32,001) answers the error and leaves the file it
# would have replaced; a figure it can hold replaces the file.
set -eu
probe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'old' > "$dir/fig.bin"
out=$( { seq 0 32000 | sed 's/.*/point P& & 0/'; echo "save $dir/fig.bin"; } | "$probe" geom | tail -n 1)
[ "$out" = "error: save: the figure cannot be stored (code 1509)" ] || { echo "save answered: $out"; exit 1; }
[ "$(cat "$dir/fig.bin")" = old ] || { echo "the file was replaced"; exit 1; }
ls "$dir" | grep -q tmp && { echo "a temporary file was left"; exit 1; }
out=$(printf 'point A 1 2\nsave %s/fig.bin\n' "$dir" | "$probe" geom | tail -n 1)
[ "$out" = ok ] || { echo "save answered: $out"; exit 1; }
out=$(printf 'load %s/fig.bin\n' "$dir" | "$probe" geom)
[ "$out" = "read=ok objects=1" ] || { echo "load answered: $out"; exit 1; }
