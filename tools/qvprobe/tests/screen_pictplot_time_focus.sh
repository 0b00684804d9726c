#!/bin/sh
# Time Setting's OK reopens the x-y graph window: chosen from the graph
# window, the graph has the focus after it (7 and EXE change no cell and no
# point); chosen from the sheet, the sheet keeps it. Both orientations.
Q="$1"
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
# A1:B2 = -3, 1 / 2, 4, then the graph beside the sheet.
data='launch PICTPLOT\ntype -3\nkey 13\ntype 2\nkey 13\nkey 606\nkey 606\nkey 609\ntype 1\nkey 13\ntype 4\nkey 13\nclick 2655\n'
tap() { printf 'down %s %s\\nup %s %s\\n' "$1" "$2" "$1" "$2"; }
for opt in "" --landscape; do
  if [ -z "$opt" ]; then graph=$(tap 160 400); else graph=$(tap 260 240); fi
  sheet=$(tap 100 100)
  # From the graph: the focus after OK, then the cells after 7 and EXE.
  got=$(printf "${data}${graph}click 3018\nclick 1002\ndump controls Z\ntype 7\nkey 13\n${sheet}dump\n" |
    "$Q" screen $opt 2>&1 | grep -E '^focus|^cell [AB]' | cut -d' ' -f1-3 | tr '\n' '|')
  check "from the graph $opt" "$got" "focus 0 PicturePlotGeomWindow|cell A1 -3|cell B1 1|cell A2 2|cell B2 4|"
  got=$(printf "${data}${sheet}click 3018\nclick 1002\ndump controls Z\n" | "$Q" screen $opt 2>&1 |
    grep '^focus' | cut -d' ' -f1-3)
  check "from the sheet $opt" "$got" "focus 0 SpreadSheetWindow"
done
exit $fail
