#!/bin/sh
# Stored formulas in which a piecewise form directly holds another one (a
# tree the editor never makes) are refused where they are read: with such
# a calculator clipboard ("ClipData") Main starts, and Paste then Enter
# pastes nothing; a Main history line holding one shows the reading's
# error. Each run starts again on the same state.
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
"$Q" state new clip.qvz
"$Q" state put clip.qvz @APLWORK ClipData 78 000100010124022a0100000000242410000100010227010000000000
for run in 1 2; do
  got=$(printf 'launch MAIN\nsignal 1028\nkey 13\ndump\nmenu\ndump\n' | "$Q" screen --state clip.qvz - | grep -v '^icon ')
  check "ClipData, run $run" "$got" 'E 0 
answer 0
status Alg Standard Real Deg
iconmenu columns=4 rows=5 selected=0
end snapshots=0 errors=0 watchdog=0'
done
# History version 3, one entry line (type 82, mode 0, no decimal override)
# whose formula is a piecewise form over a piecewise form over a grid of "x".
"$Q" state new history.qvz
"$Q" state put history.qvz @APLWORK History 6 035200000000242410000100010201000000000178000000
got=$(printf 'launch MAIN\ndump\n' | "$Q" screen --state history.qvz -)
check "History" "$got" 'E 0 ERROR:Insufficient Memory
E 0 
answer 
status Alg Standard Real Deg
end snapshots=0 errors=0 watchdog=0'
