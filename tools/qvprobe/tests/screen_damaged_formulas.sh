#!/bin/sh
# Stored formulas in which a piecewise form directly holds another one (a
# tree the editor never makes) are refused where they are read, and the
# user is told the data is damaged ("Invalid Data Type", not a lack of
# memory): with such a calculator clipboard ("ClipData") Main starts, and
# Paste pastes nothing and says so (the item stays stored: the next run
# says the same); a Main history line holding one shows it, and so does a
# Probability item's result opened in the Probability window (each says in
# a box that the item is kept as stored, kept_unshown_records.sh). Each run
# starts again on the same state.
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
  got=$(printf 'launch MAIN\nsignal 1028\ndump\nkey 13\ndump\nmenu\ndump\n' | "$Q" screen --state clip.qvz - | grep -v '^icon ')
  check "ClipData, run $run" "$got" 'box ERROR!: Invalid Data Type
E 0 
answer 
status Alg Standard Real Deg
iconmenu columns=4 rows=5 selected=0
end snapshots=0 errors=0 watchdog=0'
done
# History version 3, one entry line (type 82, mode 0, no decimal override)
# whose formula is a piecewise form over a piecewise form over a grid of "x".
"$Q" state new history.qvz
"$Q" state put history.qvz @APLWORK History 6 035200000000242410000100010201000000000178000000
got=$(printf 'launch MAIN\ndump\nkey 13\ndump\n' | "$Q" screen --state history.qvz -)
check "History" "$got" 'box ERROR!: A line of the history is too long or damaged and cannot be shown. The history is kept as stored; the lines of this session are not saved.
E 0 ERROR:Invalid Data Type
E 0 
answer 
status Alg Standard Real Deg
end snapshots=0 errors=0 watchdog=0'
# A Probability item (one die, five trials) whose result matrix directly
# holds another matrix, opened with File > Open in the Probability window:
# the reading stops at the damaged formula and shows its error there.
"$Q" state new prob.qvz
"$Q" state put prob.qvz main pr 78 0C08010050726F626162696C6974790050726F62000000000100035B0102010000000008312044696520200D01020100000000164E756D626572206F6620747269616C733A202020350D020100000000114661636573206F6E20646963653A2020315200121210000200010201000000000131020100000000013552001302010000000009312C312C312C312C310000
got=$(printf 'launch MAIN\nsignal 2301 231\ntap 1002\nsignal 1040\npick pr\nkey 13\nkey 13\nkey 13\nkey 13\ndump\n' | "$Q" screen --state prob.qvz)
check "Probability" "$got" 'probability count=1 mode=1 title=1 Die  
entry 1 [ 0 1 1 Die  \rNumber of trials:   5\rFaces on dice:  1
entry 2 R 0 1 Invalid Data Type
end snapshots=0 errors=0 watchdog=0'
