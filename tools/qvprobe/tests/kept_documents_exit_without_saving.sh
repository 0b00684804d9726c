#!/bin/sh
# A kept document that was read stays stored until the document that
# replaces it is written: with room enough to read it but not for what an
# edit adds, leaving Geometry, the Spreadsheet, Picture Plot or the
# Differential Equation Graph says that the changes cannot be saved, and
# after "OK to exit without saving" the kept item is still there byte for
# byte, as the user saved it last (it was deleted at the start). Picture
# Plot's window, closing, saves once more with the room its closing frees,
# so its item holds the edit: never nothing. The same edit with room to
# spare is saved.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/fill_main_memory.sh"
failed=0
warning='text Insufficient Memory\r\rCannot save changes. Tap MEM to view memory usage or OK to exit without saving.'
lines() { printf '%s' "$1" | tr '|_' '\n '; }
# Repeated lines: "N*LINE;LINE..." runs the lines N times.
repeat() {
  count=${1%%\**}
  body=${1#*\*}
  i=0
  while [ "$i" -lt "$count" ]; do
    i=$((i + 1))
    printf '%s\n' "$body" | tr ';' '\n' | sed "s/@/$i/g"
  done
}
# APPLICATION, its kept item, what is left (same: the kept bytes, stored:
# an item), the keys that make the kept document, the keys of an edit that
# grows it past the room left.
while read -r app item left make edit; do
  rm -f s.qvz
  printf 'launch %s\n%s\nmenu\n' "$app" "$(lines "$make")" | "$Q" screen --state s.qvz - > /dev/null
  size=$("$Q" state list s.qvz | sed -n "s|^memory system/$item type=[0-9]* size=||p")
  if [ -z "$size" ]; then
    echo "$app keeps no $item"
    failed=1
    continue
  fi
  # Room to read the kept document (its copy while it is read), not for
  # what the edit adds.
  fill_main_memory_to s.qvz $((size + 60))
  before=$(printf 'item system %s\n' "$item" | "$Q" screen --state s.qvz - | head -1)
  cp s.qvz roomy.qvz
  printf 'launch %s\ndump\n%s\nmenu\ndump\nkey 13\n' "$app" "$(repeat "$edit")" |
    "$Q" screen --state s.qvz - > run.txt
  after=$(printf 'item system %s\n' "$item" | "$Q" screen --state s.qvz - | head -1)
  if grep -q '^box ERROR!: Insufficient Memory' run.txt; then
    echo "$app could not read its kept $item"
    failed=1
  fi
  if ! grep -qxF "$warning" run.txt; then
    echo "$app is left without saying that the changes cannot be saved"
    failed=1
  fi
  if [ "$before" != "$after" ] && { [ "$left" = same ] || [ "$after" = "item system $item missing" ]; }; then
    printf '%s lost its kept %s: before\n%s\nafter\n%s\n' "$app" "$item" "$before" "$after" | cut -c1-200
    failed=1
  fi
  # With the filler gone the same edit is saved.
  "$Q" state put roomy.qvz main last 3 00000000 > /dev/null
  printf 'launch %s\n%s\nmenu\n' "$app" "$(repeat "$edit")" | "$Q" screen --state roomy.qvz - > run.txt
  saved=$("$Q" state list roomy.qvz | sed -n "s|^memory system/$item type=[0-9]* size=||p")
  if [ -z "$saved" ] || [ "$saved" -le $((size + 60)) ]; then
    echo "$app with room to spare saved $item of ${saved:-no} bytes (kept: $size)"
    failed=1
  fi
done <<'CASES'
GEOM GSave same tick_2 6*click 2143;click 2049;down 66 1@0;up 66 1@0;down 253 2@0;up 253 2@0
SHEET SSSave same type_7|key_13 40*type 1234567.@;key 13
PICTPLOT PictSave stored tick_2 60*type 1234567.@;key 13
DIFFEQ VFSave same tick_2 9*type y*@+x*@+123456;key 13
CASES
exit $failed
