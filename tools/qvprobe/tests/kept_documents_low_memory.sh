#!/bin/sh
# A kept document that main memory has no room to read stays stored: with
# 100 bytes free, opening Geometry, Picture Plot, the Spreadsheet or the
# Differential Equation Graph says "Insufficient Memory" and that the saved
# document was kept unopened, and an edit made after it and leaving the
# application leave the kept item byte for byte as it was (none of them is
# saved over); leaving says that the changes cannot be saved. With 40 bytes
# free, Solvaro 2's new line cannot be kept: its Save and leaving say so.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/fill_main_memory.sh"
fill_main_memory s.qvz
failed=0
warning='text Insufficient Memory\r\rCannot save changes. Tap MEM to view memory usage or OK to exit without saving.'
# APPLICATION, its kept item, the keys of an edit once the box is answered.
while read -r app item edit; do
  cp s.qvz t.qvz
  before=$(printf 'item system %s\n' "$item" | "$Q" screen --state t.qvz - | head -1)
  printf 'launch %s\ndump\nkey 13\n%s\nmenu\ndump\nkey 13\n' "$app" "$(printf '%s' "$edit" | tr '|' '\n')" |
    "$Q" screen --state t.qvz - > run.txt
  shown=$(head -1 run.txt)
  after=$(printf 'item system %s\n' "$item" | "$Q" screen --state t.qvz - | head -1)
  if [ "$shown" != "box ERROR!: Insufficient Memory\rThe saved document was kept unopened." ]; then
    printf '%s shows "%s" instead of the Insufficient Memory box\n' "$app" "$shown"
    failed=1
  fi
  if ! grep -qxF "$warning" run.txt; then
    echo "$app is left without saying that the changes cannot be saved"
    failed=1
  fi
  case "$before" in *missing) echo "$item is not stored"; failed=1 ;; esac
  if [ "$before" != "$after" ]; then
    echo "$app changed its kept $item"
    failed=1
  fi
done <<'CASES'
GEOM GSave click 2143|click 2049|down 66 282|up 66 282|down 253 251|up 253 251
PICTPLOT PictSave key 49|key 13
SHEET SSSave type 7|key 13
DIFFEQ VFSave type y|key 13
CASES
"$Q" state put s.qvz main pad 3 "$(head -c 40 /dev/zero | od -An -v -tx1 | tr -d ' \n')" > /dev/null
# Its Save command, the name typed in the Files screen, then leaving.
printf 'launch SOLV2\ntick 2\ntype x+1=3\nkey 13\nclick 2012\ntype mywork\nsignal 1006\ndump\nkey 13\nmenu\ndump\nkey 13\n' |
  "$Q" screen --state s.qvz - > run.txt
if [ "$(head -1 run.txt)" != "box ERROR!: Insufficient Memory" ]; then
  echo "Solvaro 2's Save says nothing of the write that failed"
  failed=1
fi
if ! grep -qxF "$warning" run.txt; then
  echo "Solvaro 2 is left without saying that its work cannot be saved"
  failed=1
fi
exit $failed
