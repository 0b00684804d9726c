#!/bin/sh
# A desktop text pasted into the Spreadsheet with a value past its last row
# (999) or column (BL) is refused whole: "Data outside range", no cell
# changed (the lived-in sheet's own cells stay, the active cell too). The
# text that just fits is taken, its last value in row 999 or column BL. A
# text past what a calculator text holds (20,000 lines) is "Too Long
# String". Upright and on its side. $2 is the lived_in state that
# tools/uiwalk/lived_in_states.py makes.
set -e
Q="$1"
lived="$2"
failed=0
rows() { python3 -c "import sys; print('\\\\n'.join(['$2'] * $1))"; }
cols() { python3 -c "import sys; print('\\\\t'.join(['2'] * $1))"; }
keys() { printf 'key %s\n' $(seq "$2" | sed "s/.*/$1/"); }
lines() { if [ -n "$1" ]; then printf '%s\n' "$1"; fi; }
# ORIENTATION, KEYS TO THE TARGET CELL, TEXT, EXPECTED BOX
refused() {
  got=$({ printf 'launch SHEET\ntick 2\n'; lines "$2"; printf 'dump\nsetclipboard %s\nsignal 1028\ndump\nkey 13\ndump\n' "$3"; } |
    "$Q" screen $1 --start "$lived" - | grep -v '^end ')
  before=$(printf '%s\n' "$got" | sed '/^box /,$d')
  box=$(printf '%s\n' "$got" | grep '^box ' || true)
  after=$(printf '%s\n' "$got" | sed '1,/^box /d')
  if [ "$box" != "box ERROR!: $4" ]; then
    printf 'sheet %s (%d bytes): the paste shows "%s", not "%s"\n' "$1" "${#3}" "$box" "$4"
    failed=1
  elif [ "$before" != "$after" ]; then
    printf 'sheet %s (%d bytes): the refused paste changed the sheet\nbefore:\n%s\nafter:\n%s\n' "$1" "${#3}" \
      "$before" "$after" | cut -c1-200
    failed=1
  fi
}
# The last cell a paste that fits fills.
taken() {
  got=$({ printf 'launch SHEET\n'; lines "$2"; printf 'setclipboard %s\nsignal 1028\ndump\n' "$3"; } |
    "$Q" screen $1 - | grep '^box\|^cell' | tail -1 | cut -d' ' -f1,2)
  if [ "$got" != "$4" ]; then
    printf 'sheet %s (%d bytes): the paste that fits ends at "%s", not "%s"\n' "$1" "${#3}" "$got" "$4"
    failed=1
  fi
}
for flag in '' --landscape; do
  refused "$flag" '' "$(rows 1000 1)" 'Data outside range'
  refused "$flag" "$(keys 607 12)" "$(rows 988 1+1)" 'Data outside range'
  refused "$flag" '' "$(cols 65)" 'Data outside range'
  refused "$flag" "$(keys 609 1)" "$(cols 64)" 'Data outside range'
  refused "$flag" '' "$(rows 20000 1+1)" 'Too Long String'
  taken "$flag" "$(keys 607 12)" "$(rows 987 1)" 'cell A999'
  taken "$flag" '' "$(cols 64)" 'cell BL1'
done
exit $failed
