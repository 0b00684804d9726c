#!/bin/sh
# Fade I/O's slider in the Picture Plot graph's tool bar: a tap on the
# slider window's background (between its read-out and its left arrow) or
# on its read-out gives the keys to the slider row, so Right steps the fade
# level up by 5 and Left back down, held at 0, in both orientations (from the lived-in
# state, whose sheet has points to graph).
set -e
Q="$1"
STATE="$2"
fail=0
for case in "portrait 290 51 45" "landscape 200 51 45" "portrait 290 25 45" "landscape 200 25 45"; do
  set -- $case
  if [ "$1" = landscape ]; then opt=--landscape; else opt=; fi
  got=$(printf "launch PICTPLOT\ndown 141 $2\nup 141 $2\ntick 2\nclick 3002\ntick 2\ndown $3 $4\nup $3 $4\ntick 2\ndump controls -\nkey 609\ntick 2\ndump controls\nkey 609\nkey 608\nkey 608\nkey 608\ntick 2\ndump controls\n" |
        "$Q" screen $opt --start "$STATE" | grep '^focus\|^control 2100 prompt' |
        sed 's/ [0-9]* [0-9]* [0-9]* [0-9]* / /')
  expected='control 2100 prompt - 0 %
focus 0 QVSliderScroll view -
control 2100 prompt - 5 %
control 2100 prompt - 0 %'
  if [ "$got" != "$expected" ]; then
    printf '%s, tap at %s,%s: expected:\n%s\ngot:\n%s\n' "$1" "$3" "$4" "$expected" "$got"
    fail=1
  fi
done
[ $fail = 0 ] && echo ok
exit $fail
