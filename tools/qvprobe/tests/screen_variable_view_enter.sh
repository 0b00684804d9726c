#!/bin/sh
# A variable's view pop-up in the Variable Manager closes on one EXE, as its
# one OK is the only thing to press: for a formula (shown in a read-only
# math window, whose EXE nobody listens to), a list and a string (a text
# box), in both orientations. The folder line and the variable's line are
# opened by two pen taps each; the focus goes back to the variable's line.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
fail=0
for value in 'x+1' '[[1,2][3,4]]' '"ab"'; do
  for orientation in portrait landscape; do
    if [ "$orientation" = landscape ]; then opt=--landscape; x=200; else opt=; x=100; fi
    taps="down $x 105\nup $x 105\ndown $x 105\nup $x 105\ntick 2\n"
    got=$(printf "launch MAIN\ntype %s⇒q\nkey 13\ntick 2\nclick 1904\ntick 2\n${taps}${taps}dump controls -\nkey 13\ntick 2\ndump controls -\n" \
          "$value" | "$Q" screen $opt --state s.qvz | grep '^window dialog\|^focus' | sed 's/ [0-9]* [0-9]* [0-9]* [0-9]* / /')
    expected_open="window dialog modal q"
    expected_closed="focus 1 ValLineControl view =q"
    if ! printf '%s\n' "$got" | head -1 | grep -qx "$expected_open"; then
      printf '%s %s: the view did not open:\n%s\n' "$value" "$orientation" "$got"
      fail=1
      continue
    fi
    last=$(printf '%s\n' "$got" | tail -1)
    if [ "$last" != "$expected_closed" ] || printf '%s\n' "$got" | tail -2 | grep -q 'modal q'; then
      printf '%s %s: one EXE left the view open:\n%s\n' "$value" "$orientation" "$got"
      fail=1
    fi
  done
done
[ $fail = 0 ] && echo ok
exit $fail
