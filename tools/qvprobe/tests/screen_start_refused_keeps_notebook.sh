#!/bin/sh
# With main memory nearly full Worksheaf cannot start: whatever answers its
# box (F2, another application started, Enter), the icon menu is back and
# no empty notebook opens; what is typed next and the exit that follows
# leave the saved notebook (main.SHF\Worksheaf Save.WSX) as it was, byte
# for byte. Upright and on its side. $1 is the probe, $2 the memory_full
# state that tools/uiwalk/lived_in_states.py makes.
set -e
Q="$1"
full="$2"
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
exit $failed
