#!/bin/sh
# Where the keys go in the Variable Manager, in both orientations: it opens
# with the focus on Close (Enter closes it, Down goes to the first folder
# line), and after Rename Folder's OK and Create Folder's the focus is back
# on Close, so that Down and Enter never change the current folder. Its
# variable window opens with the focus on Close too: on the "library"
# folder, which holds no variable, Enter closes it; on a folder with a
# variable, Down goes to the variable's line.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
"$Q" state mkdir s.qvz f01
"$Q" state new v.qvz
"$Q" state mkdir v.qvz f01
"$Q" state put v.qvz f01 A 3 00000007
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
run() { printf "$2" | "$Q" screen $1 --start s.qvz; }
focus() { grep '^focus ' | cut -d' ' -f2-3; }
manager="key 13\nsignal 1904\n"
for orientation in portrait landscape; do
  if [ $orientation = portrait ]; then opt=""; x=100; else opt="--landscape"; x=200; fi
  f01="down $x 105\nup $x 105\n"
  got=$(run "$opt" "${manager}dump controls Z\n" | focus)
  check "$orientation: open" "$got" "1000 PegTextButton"
  got=$(run "$opt" "${manager}key 13\ndump controls Z\n" | grep -c '^window dialog' || true)
  check "$orientation: Enter closes" "$got" "0"
  got=$(run "$opt" "${manager}key 607\ndump\n" | sed -n 2p)
  check "$orientation: Down" "$got" "row 1 f01 0Vars current"
  # Rename f01 to ab (the entry's EXE gives the dialog the focus, Enter is
  # its OK), then Create Folder cd: each time Close holds the focus, and
  # Down and Enter leave the current folder main.
  after="${f01}click 2704\ntype ab\nkey 13\nkey 13\ndump controls Z\nclick 2701\ntype cd\nkey 13\ndump controls Z\n"
  got=$(run "$opt" "${manager}${after}" | focus | tr '\n' ' ')
  check "$orientation: after Rename and Create" "$got" "1000 PegTextButton 1000 PegTextButton "
  got=$(run "$opt" "${manager}${after}key 607\ndump\n" | grep -E '^varmanager|^row' | tr '\n' '|')
  check "$orientation: Down after Create" "$got" \
    "varmanager form=1 current=main first=0 count=3|row 1 ab 0Vars current|row 2 cd 0Vars|row 3 main 0Vars|"
  got=$(run "$opt" "${manager}click 2706\ndump controls Z\n" | focus)
  check "$orientation: library view opens" "$got" "1000 PegTextButton"
  got=$(run "$opt" "${manager}click 2706\nkey 13\ndump controls Z\n" | grep -c '^window dialog' || true)
  check "$orientation: Enter closes the library view" "$got" "1"
  got=$(printf "${manager}${f01}${f01}key 607\ndump\n" | "$Q" screen $opt --start v.qvz | grep '^row ')
  check "$orientation: Down in f01's variables" "$got" "row 1 A INT 24 current"
done
exit $fail
