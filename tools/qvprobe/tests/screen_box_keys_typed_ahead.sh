#!/bin/sh
# Keys typed ahead of a box's answer go in their order: Enter and ESC typed
# together over the Variable Manager's Delete question answer it with OK
# (the folder goes), then ESC closes the manager, and a digit typed next
# lands in Differential Calculus' function line (both orientations). ESC
# had pressed Cancel while Enter pressed OK, and the box closed with its
# loop going on: the folder stayed and the keys went nowhere.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
"$Q" state mkdir s.qvz f01
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
for orientation in portrait landscape; do
  if [ $orientation = portrait ]; then opt=""; x=100; else opt="--landscape"; x=200; fi
  got=$(printf "launch DIFFCALC\ntick 2\nclick 1904\ndown $x 105\nup $x 105\nclick 2705\ntick 2\ntype \r\033\ntick 2\ntype 7\ndump controls Z\nclick 1904\ndump\n" |
          "$Q" screen $opt --start s.qvz | grep -E '^(window|focus|row) ' | sed 's/^\(focus [0-9]* [A-Za-z]*\) [0-9 ]*/\1 /' |
          grep -v '^window frame' | tr '\n' '|')
  check "$orientation" "$got" "focus 3317 MathWindowQV edit =7|row 1 main 0Vars|"
done
exit $fail
