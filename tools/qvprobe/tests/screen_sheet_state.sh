#!/bin/sh
# The Spreadsheet's sheet kept in "SSSave" across runs on a state file: an
# edited sheet is written when the application is left and read back on
# the next start; a sheet left unchanged writes nothing; a damaged item
# (truncated, or with another signature) shows the reader's error, the
# sheet starts empty and the item is not offered again.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
saved() { "$Q" state list "$1" | grep '^memory system/SS' || true; }

printf 'launch SHEET\ntype 5\nkey 13\nmenu\n' | "$Q" screen --state s.qvz > /dev/null
check "$(saved s.qvz | sed 's/ size=.*//')" "memory system/SSSave type=78"
got=$(printf 'launch SHEET\ndump\nmenu\n' | "$Q" screen --state s.qvz)
check "$got" "sheet active=A1 selection=A1 kind=0 extra=0 top=1 left=1
entry 5
status A1 5
cell A1 3 5 | 5
end snapshots=0 errors=0 watchdog=0"
# Loaded, then left unchanged: written back.
check "$(saved s.qvz | sed 's/ size=.*//')" "memory system/SSSave type=78"

printf 'launch SHEET\nkey 609\nmenu\n' | "$Q" screen --state e.qvz > /dev/null
check "$(saved e.qvz)" ""

for damaged in 0c080100 0c080100537072656164736865657400477261706800000001000000; do
  "$Q" state new d.qvz
  "$Q" state put d.qvz system SSSave 78 $damaged
  got=$(printf 'launch SHEET\ndump\nkey 13\ndump\nmenu\n' | "$Q" screen --state d.qvz | grep -v '^box')
  check "$got" "sheet active=A1 selection=A1 kind=0 extra=0 top=1 left=1
entry 
status A1
end snapshots=0 errors=0 watchdog=0"
  check "$(saved d.qvz)" ""
done
"$Q" state new d.qvz
"$Q" state put d.qvz system SSSave 78 0c080100537072656164736865657400477261706800000001000000
check "$(printf 'launch SHEET\ndump\n' | "$Q" screen --state d.qvz | head -1)" "box ERROR!: Invalid Data Type"
