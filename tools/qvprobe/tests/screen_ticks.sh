#!/bin/sh
# `tick N` in a screen script is N ticks of the timer, each handled before
# the next as in the window: a Geometry animation played once (a point on a
# segment, one step every ten ticks) stands after `tick 40` where four lines
# `tick 10` leave it, four steps on from the segment's end A.
set -e
Q="$1"
# Grid on; a segment from (-3, 0) to (3, 1); a point C on it, selected with
# the segment; Add Animation; Go (once).
setup='launch GEOM
down 93 14
up 93 14
down 100 209
up 100 209
down 232 209
up 232 209
down 134 14
up 134 14
down 160 40
up 160 40
down 230 64
up 230 64
down 66 282
up 66 282
down 253 251
up 253 251
down 134 14
up 134 14
down 160 40
up 160 40
down 230 40
up 230 40
down 160 266
up 160 266
down 51 45
up 51 45
down 72 89
up 72 89
down 160 266
up 160 266
down 97 277
up 97 277
down 53 14
up 53 14
down 80 161
up 80 161
down 212 162
up 212 162
down 53 14
up 53 14
down 80 161
up 80 161
down 200 248
up 200 248
'
run() {
  printf '%s\n%s\ndump\n' "$setup" "$1" | "$Q" screen | grep '^object C '
}
tens=$(run "$(printf 'tick 10\ntick 10\ntick 10\ntick 10')")
forty=$(run 'tick 40')
expected='object C 7 - -1.73684210526316E+0 2.10526315789473E-1'
if [ "$tens" != "$expected" ] || [ "$forty" != "$expected" ]; then
  printf 'expected:\n%s\nafter four tick 10:\n%s\nafter tick 40:\n%s\n' "$expected" "$tens" "$forty"
  exit 1
fi
echo ok
