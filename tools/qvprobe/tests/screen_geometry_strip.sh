#!/bin/sh
# A notebook's geometry strip: a segment drawn in the drawing the strip
# opens beside the notebook is kept in the notebook's own file (no "GSave"
# is written); a second run opens the strip on the same three objects, and
# an edit there is in the notebook's next save; the notebook's stream reads
# back and writes back the same bytes.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home"
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
objects='object A 7 - -2E+0 0E+0
object B 7 - 1E+0 -1E+0
object - 10 - -2E+0 0E+0 1E+0 -1E+0'
got=$(printf '%s\n' 'launch WORKSHF' 'signal 2301 206' 'click 2143' 'click 2049' 'down 100 400' 'up 100 400' \
  'down 200 420' 'up 200 420' 'click 2114' 'dump' 'click 3845' 'dump' 'menu' |
  "$Q" screen --home "$dir/home" --state "$dir/s.qvz" -)
check "$(printf '%s\n' "$got" | grep '^object ')" "$objects"
check "$(printf '%s\n' "$got" | grep '^P')" "P206 "
check "$("$Q" state list "$dir/s.qvz" | grep -c 'system/G\(Save\|Load\)' || true)" "0"
got=$(printf '%s\n' 'launch WORKSHF' 'key 607' 'signal 2500' 'dump' | "$Q" screen --home "$dir/home" --state "$dir/s.qvz" -)
check "$(printf '%s\n' "$got" | grep '^object ')" "$objects"
# An edit made in the reopened strip is in the notebook's next save.
printf '%s\n' 'launch WORKSHF' 'key 607' 'signal 2500' 'click 2049' 'down 100 300' 'up 100 300' 'down 150 330' \
  'up 150 330' 'click 2114' 'click 3845' 'menu' | "$Q" screen --home "$dir/home" --state "$dir/s.qvz" - > /dev/null
got=$(printf '%s\n' 'launch WORKSHF' 'key 607' 'signal 2500' 'dump' | "$Q" screen --home "$dir/home" --state "$dir/s.qvz" -)
check "$(printf '%s\n' "$got" | grep '^object ')" "$objects
object C 7 - -2E+0 4E+0
object D 7 - 0E+0 3E+0
object - 10 - -2E+0 4E+0 0E+0 3E+0"
# Without a state file the notebook's file lands in the home folder: the
# notebook's own reader on a fresh calculator reads it.
printf '%s\n' 'launch WORKSHF' 'signal 2301 206' 'click 2049' 'down 100 400' 'up 100 400' 'down 200 420' \
  'up 200 420' 'click 3845' 'menu' | "$Q" screen --home "$dir/home" - > /dev/null
check "$("$Q" notebook list "$dir/home/main.SHF/Worksheaf Save.WSX")" "notebook strips=3
T 
P206 
T "
# The notebook's stream with the strip's drawing of three objects, read and
# written back, gives the same bytes again.
"$Q" notebook "$dir/home/main.SHF/Worksheaf Save.WSX" "$dir/once" > /dev/null
"$Q" notebook "$dir/once" "$dir/twice" > /dev/null
cmp "$dir/once" "$dir/twice"
