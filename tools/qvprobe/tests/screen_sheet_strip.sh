#!/bin/sh
# A notebook's spreadsheet strip (codes 228 and 229): its icon opens the
# sheet beside the notebook on the strip's own item; an edit is written back
# into that item when the window closes and comes back with the notebook;
# the Spreadsheet's own "SSSave" is left as it was.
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
for code in 228 229; do
  rm -f s.qvz
  printf 'launch SHEET\ntype 5\nkey 13\nmenu\n' | "$Q" screen --state s.qvz > /dev/null
  kept=$("$Q" state list s.qvz | grep -a '^memory system/SSSave')
  got=$(printf 'launch WORKSHF\nsignal 2301 %s\ndump\ntype 7\nkey 13\nclick 3845\nmenu\n' $code | "$Q" screen --state s.qvz)
  check "$got" "sheet active=A1 selection=A1 kind=0 extra=0 top=1 left=1
entry 
status A1
end snapshots=0 errors=0 watchdog=0"
  got=$(printf 'launch WORKSHF\nkey 607\nsignal 2500\ndump\nclick 3845\nmenu\n' | "$Q" screen --state s.qvz)
  check "$got" "sheet active=A1 selection=A1 kind=0 extra=0 top=1 left=1
entry 7
status A1 7
cell A1 3 7 | 7
end snapshots=0 errors=0 watchdog=0"
  check "$("$Q" state list s.qvz | grep -a '^memory system/SSSave')" "$kept"
  got=$(printf 'launch SHEET\ndump\n' | "$Q" screen --state s.qvz | grep '^cell')
  check "$got" "cell A1 3 5 | 5"
done
