#!/bin/sh
# A kept document that main memory has no room to read stays stored: with
# 100 bytes free, opening Geometry, Picture Plot, the Spreadsheet or the
# Differential Equation Graph says "Insufficient Memory", and an edit made
# after it and leaving the application leave the kept item byte for byte as
# it was (none of them is saved over).
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" screen --state s.qvz "$tests/state_round_trip_store.in" > /dev/null
free_bytes() { printf 'launch SYSTEM\ndump\n' | "$Q" screen --state s.qvz - | sed -n 's/^free //p'; }
# Items of 60,000 bytes, then one that leaves 100 bytes (an item costs 20
# more for its record).
free=$(free_bytes)
block=$(head -c 60000 /dev/zero | od -An -v -tx1 | tr -d ' \n')
n=0
while [ "$free" -gt 60120 ]; do
  n=$((n + 1))
  "$Q" state put s.qvz main fill$n 3 "$block" > /dev/null
  free=$((free - 60020))
done
"$Q" state put s.qvz main last 3 "$(head -c $((free - 120)) /dev/zero | od -An -v -tx1 | tr -d ' \n')" > /dev/null
if [ "$(free_bytes)" != 100 ]; then
  echo "the filled memory has $(free_bytes) bytes free, not 100"
  exit 1
fi
failed=0
# APPLICATION, its kept item, the keys of an edit once the box is answered.
while read -r app item edit; do
  cp s.qvz t.qvz
  before=$(printf 'item system %s\n' "$item" | "$Q" screen --state t.qvz - | head -1)
  shown=$(printf 'launch %s\ndump\nkey 13\n%s\nmenu\n' "$app" "$(printf '%s' "$edit" | tr '|' '\n')" |
          "$Q" screen --state t.qvz - | head -1)
  after=$(printf 'item system %s\n' "$item" | "$Q" screen --state t.qvz - | head -1)
  if [ "$shown" != "box ERROR!: Insufficient Memory" ]; then
    echo "$app shows \"$shown\" instead of the Insufficient Memory box"
    failed=1
  fi
  case "$before" in *missing) echo "$item is not stored"; failed=1 ;; esac
  if [ "$before" != "$after" ]; then
    echo "$app changed its kept $item"
    failed=1
  fi
done <<'CASES'
GEOM GSave click 2143|click 2049|down 66 282|up 66 282
PICTPLOT PictSave key 49|key 13
SHEET SSSave type 7|key 13
DIFFEQ VFSave type y|key 13
CASES
exit $failed
