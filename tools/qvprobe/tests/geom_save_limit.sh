#!/bin/sh
# geom save: a figure the stored form cannot hold (32,001 points: its
# references stay below 32,001) answers the error and leaves the file it
# would have replaced; a figure it can hold replaces the file. The 32,000
# points are read as one stored figure (made from a one-point figure's
# record) and the last one added.
set -eu
probe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
one=$(printf 'point A 1 2\nwrite\n' | "$probe" geom | sed -n 's/^hex=//p')
# 0A, reference 1, type 7, the point's record, the end; the user list.
record=$(printf '%s' "$one" | sed 's/^0A0000000100000007//; s/000000000A0000000100000000$//')
[ -n "$record" ] && [ "$record" != "$one" ] || { echo "unexpected figure: $one"; exit 1; }
awk -v r="$record" 'BEGIN { printf "read 0A"; for (i = 1; i <= 32000; i++) printf "%08X00000007%s", i, r; print "000000000A00000000" }' \
  > "$dir/script"
printf 'point Z 5 5\nsave %s/fig.bin\n' "$dir" >> "$dir/script"
printf 'old' > "$dir/fig.bin"
out=$("$probe" geom < "$dir/script")
check() {
  [ "$1" = "$2" ] || { printf 'for %s got "%s", wanted "%s"\n' "$3" "$1" "$2"; exit 1; }
}
check "$(printf '%s\n' "$out" | head -n 1)" "read=ok objects=32000" "the stored figure"
check "$(printf '%s\n' "$out" | tail -n 1)" "error: save: the figure cannot be stored (code 1509)" "the save"
check "$(cat "$dir/fig.bin")" "old" "the file"
ls "$dir" | grep -q tmp && { echo "a temporary file was left"; exit 1; }
check "$(printf 'point A 1 2\nsave %s/fig.bin\n' "$dir" | "$probe" geom | tail -n 1)" "ok" "a small figure's save"
check "$(printf 'load %s/fig.bin\n' "$dir" | "$probe" geom)" "read=ok objects=1" "its load"
