#!/bin/sh
# With main memory nearly full Worksheaf cannot start: whatever answers its
# box (F2, another application started, Enter), the icon menu is back and
# no empty notebook opens; what is typed next and the exit that follows
# leave the saved notebook (main.SHF\Worksheaf Save.WSX) as it was, byte
# for byte. Picture Plot, whose kept document has no room to be read at 400
# bytes free, says so in a box at its start: F2 while it is up goes to the
# icon menu, another application started goes there (the calculator runs
# on), and the kept document stays. Upright and on its side. $1 is the
# probe, $2 and $3 the memory_full and lived_in states that
# tools/uiwalk/lived_in_states.py makes.
set -e
Q="$1"
full="$2"
lived="$3"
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
kept=$("$Q" state list "$full" | grep 'Worksheaf Save')


for flag in '' --landscape; do
  for answer in 'menu' 'launch PROGRAM' 'launch MAIN' 'key 13'; do
    cp "$full" "$dir/w.qvz"
    got=$(printf 'launch WORKSHF\ntick 2\n%s\ndump\ntype 5\nkey 13\ntick 2\nmenu\n' "$answer" |
      "$Q" screen $flag --state "$dir/w.qvz" - | head -1 | cut -d' ' -f1)
    check "$flag $answer: the screen after the box" "$got" iconmenu
    got=$("$Q" state list "$dir/w.qvz" | grep 'Worksheaf Save')
    check "$flag $answer: the saved notebook" "$got" "$kept"
  done
done
cp "$lived" "$dir/400.qvz"
fill_main_memory_to "$dir/400.qvz" 400
kept=$("$Q" state list "$dir/400.qvz" | grep 'system/PictSave')
for flag in '' --landscape; do
  for answer in 'menu:iconmenu' 'launch PROGRAM:loader'; do
    cp "$dir/400.qvz" "$dir/p.qvz"
    got=$(printf 'launch PICTPLOT\ntick 2\ndump\n%s\ntick 2\ndump\n' "${answer%:*}" |
      "$Q" screen $flag --state "$dir/p.qvz" - | grep -v '^end' | sed -n '1p;2p' | sed 's/^\(box [^ ]* [^ ]*\).*/\1/; s/^\(iconmenu\|loader\) .*/\1/')
    check "Picture Plot $flag ${answer%:*}: the screen after its box" "$got" "box ERROR!: Insufficient
${answer#*:}"
    got=$("$Q" state list "$dir/p.qvz" | grep 'system/PictSave')
    check "Picture Plot $flag ${answer%:*}: the kept document" "$got" "$kept"
  done
done
exit $failed
