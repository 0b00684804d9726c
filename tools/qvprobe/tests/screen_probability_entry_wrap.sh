#!/bin/sh
# A Probability item whose description is a box around a run with lead
# bytes, whose width swings with the entry's scroll arrows (the arrows
# narrow the text area, the rewrap at that width removes them, ...), is
# installed from an exported-data file and opened with File > Open in the
# Probability window: the entry settles and the window shows it. The same
# item in landscape (there it is put in the state file directly).
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
"$Q" state new item.qvz
"$Q" state put item.qvz main pr 78 0C08010050726F626162696C6974790050726F62000000000100035B070201000000001F3120655320FF672E646266206266316520646153206461FF202063673161FF520002010000000001315200020100000000013100
"$Q" xdata export item.qvz main pr pr.qxz > /dev/null
for mode in portrait landscape; do
  if [ $mode = portrait ]; then
    "$Q" state new s.qvz
    install="open $dir/pr.qxz\nkey 13\n"
    turn=""
  else
    cp item.qvz s.qvz
    install=""
    turn=--landscape
  fi
  got=$(printf "${install}launch MAIN\nsignal 2301 231\ntap 1002\nsignal 1040\npick pr\nkey 13\nkey 13\nkey 13\ndump\n" |
    "$Q" screen $turn --state s.qvz | grep -v '^icon' | tail -n 5)
  check "Probability $mode" "$got" "probability count=1 mode=1 title= abs(1 eS $(printf '\303\277')g.dbf bf1e daS da$(printf '\303\277')  cg1a$(printf '\303\277'))
entry 1 [ 0 1  abs(1 eS $(printf '\303\277')g.dbf bf1e daS da$(printf '\303\277')  cg1a$(printf '\303\277'))
entry 2 R 0 1 1
entry 3 R 0 0 1
end snapshots=0 errors=0 watchdog=0"
done
