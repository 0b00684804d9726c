#!/bin/sh
# Geometry's File menu over a state file: a segment drawn on the grid is
# saved as the main-memory item "fig" (type 84) through the Files screen,
# Clear All (answered Yes) empties the drawing, and Open of "fig" brings
# the same objects back.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
got=$(printf 'launch GEOM\nclick 2143\nclick 2049\ndown 66 282\nup 66 282\ndown 253 251\nup 253 251\nclick 2114\nclick 1041\ntype fig\nsignal 1006\nclick 1914\nclick 1002\ndump\nclick 1040\npick fig\nsignal 1002\ndump\n' |
  "$Q" screen --state s.qvz)
check "$(printf '%s\n' "$got" | grep -c '^geometry ')" "2"
# The first dump has no objects, the second exactly the three drawn.
check "$(printf '%s\n' "$got" | awk '/^geometry /{n++} /^object /{print n": "$0}')" "2: object A 7 - -3E+0 0E+0
2: object B 7 - 3E+0 1E+0
2: object - 10 - -3E+0 0E+0 3E+0 1E+0"
check "$("$Q" state list s.qvz | grep -c '^memory main/fig type=84 ')" "1"
