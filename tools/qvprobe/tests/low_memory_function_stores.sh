#!/bin/sh
# A stored function or equation stays stored until its replacement is
# written, when main memory is nearly full: Graph & Table's y3 stored with
# EXE and the editor left (100 bytes free), lines typed until "Insufficient
# Memory" and the editor left (400 bytes free: the warning "Cannot save
# changes ... OK to exit without saving", every function stored before kept),
# the same in 3D Graph, Conics' twelfth equation that does not fit, and
# Picture Plot's Graph Editor closed with a line too long for the memory
# (Cancel keeps the dialog, OK leaves the old function stored). The states
# are made here from the lived-in state ($2) and a fresh one. Upright and
# on its side (3D Graph upright only).
set -e
Q="$1"
lived="$2"
tests=$(dirname "$0")
. "$tests/fill_main_memory.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    failed=1
  fi
}
warning='text Insufficient Memory\r\rCannot save changes. Tap MEM to view memory usage or OK to exit without saving.'
items() { for n in $2; do printf 'item system %s%s\n' "$1" "$n"; done; }
cp "$lived" "$dir/100.qvz"
fill_main_memory_to "$dir/100.qvz" 100
cp "$lived" "$dir/400.qvz"
fill_main_memory_to "$dir/400.qvz" 400
# A fresh state with py1 stored, then filled.
printf 'grapheditor\ntype x^2+1\nkey 13\npress 1000\n' | "$Q" screen --state "$dir/pp.qvz" - > /dev/null
fill_main_memory_to "$dir/pp.qvz" 100
before() { items "$2" "$3" | "$Q" screen --start "$dir/$1.qvz" - | grep '^item'; }
long='x^2+123456789*x+12345678'
for flag in '' --landscape; do
  # y3 stored with EXE, then the editor left: y3 stays, no warning.
  got=$(printf 'launch GRAPH\nkey 607\nkey 607\ntype %s9\nkey 13\nitem system y3\nmenu\ndump\nitem system y3\n' "$long" |
    "$Q" screen $flag --start "$dir/100.qvz" - | grep '^item\|^dialog\|^text' | uniq)
  check "Graph & Table $flag: y3 stored and left" "$(echo "$got" | wc -l) $(echo "$got" | grep -c 785E322B)" '1 1'
  # Nine lines from y3 until the memory is full, then the editor left.
  got=$({ printf 'launch GRAPH\nkey 607\nkey 607\n'
    for n in 1 2 3 4 5 6 7 8 9; do printf 'type %s%s\nkey 13\n' "$long" $n; done
    printf 'menu\ndump\nkey 13\n'; items y '1 2 3 4 5 6 7 8'; } |
    "$Q" screen $flag --start "$dir/400.qvz" - | grep '^item\|^text' | sed 's/^\(item system y[0-9]* type=72\) .*785E322B313233343536373839.*/\1 typed/')
  check "Graph & Table $flag: lines typed until the memory is full, then left" "$got" "$warning
$(before 400 y '1 2')
item system y3 type=72 typed
item system y4 type=72 typed
item system y5 type=72 typed
item system y6 type=72 typed
item system y7 type=72 typed
item system y8 missing"
  # Conics: the twelfth equation appended does not fit; the eleventh stays.
  got=$({ printf 'launch CONICS\ntick 2\n'
    for n in 1 2 3 4 5 6 7 8 9 10 11; do printf 'type x^2+y^2=%s\nkey 13\n' $n; done
    printf 'item system ConicsEq\ntype x^2+y^2=12\nkey 13\ndump\nkey 13\nmenu\ndump\nkey 13\nitem system ConicsEq\n'; } |
    "$Q" screen $flag --start "$dir/100.qvz" - | grep '^item\|^box\|^text')
  stored=$(echo "$got" | head -1)
  check "Conics $flag: the twelfth equation" "$got" "$stored
box ERROR!: Insufficient Memory
$warning
$stored"
  # Picture Plot's Graph Editor closed with py1 too long for the memory.
  got=$(printf 'grapheditor\ntype +%s1*x+%s2*x+%s3*x+%s4*x\npress 1000\ndump\nkey 27\ndump\npress 1000\ndump\nkey 13\nitem system py1\n' \
    "$long" "$long" "$long" "$long" | "$Q" screen $flag --start "$dir/pp.qvz" - | grep '^item\|^text\|^grapheditor\|^line 1' |
    sed 's/^\(line 1 py1= 1 0x633F x^(2)+1+x^2+123456789\).*/\1…/')
  check "Picture Plot $flag: py1 too long at the close" "$got" "$warning
grapheditor focus=1
line 1 py1= 1 0x633F x^(2)+1+x^2+123456789…
$warning
grapheditor none
$(before pp py 1)"
done
# 3D Graph: lines from z2 until the memory is full, then the editor left.
got=$({ printf 'launch 3DGRAPH\ntick 2\nkey 607\n'
  for n in 1 2 3 4 5 6 7 8 9; do printf 'type %s%s*y\nkey 13\n' "$long" $n; done
  printf 'menu\ndump\nkey 13\n'; items z '1 2 3 4 5 6 7'; } |
  "$Q" screen --start "$dir/400.qvz" - | grep '^item\|^text' | sed 's/^\(item system z[0-9]* type=72\) .*785E322B313233343536373839.*/\1 typed/' |
  sed 's/^\(item system z1 type=72\) .*782C7900782A782D792A7900$/\1 x*x-y*y/')
# z1 (x*x-y*y) keeps its text; the new lines took its selection.
check "3D Graph: lines typed until the memory is full, then left" "$got" "$warning
item system z1 type=72 x*x-y*y
item system z2 type=72 typed
item system z3 type=72 typed
item system z4 type=72 typed
item system z5 type=72 typed
item system z6 type=72 typed
item system z7 missing"
exit $failed
