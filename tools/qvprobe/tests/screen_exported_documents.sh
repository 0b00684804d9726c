#!/bin/sh
# An application's document exported from "system" (the Differential
# Equation Graph's "VFSave", Geometry's "GSave") and opened into a fresh
# calculator goes back to "system", where the application reads it: the
# graph's equation and the drawing are there when the application starts.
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
printf 'launch DIFFEQ\ntype x*y/2\nkey 13\nmenu\nlaunch GEOM\nclick 2143\nclick 2049\ndown 66 282\nup 66 282\ndown 253 251\nup 253 251\nmenu\n' |
  "$Q" screen --state a.qvz > /dev/null
"$Q" xdata export a.qvz system VFSave v.qxz
"$Q" xdata export a.qvz system GSave g.qxz

got=$(printf 'open %s\ndump\nkey 13\nlaunch DIFFEQ\ndump\nmenu\n' "$dir/v.qxz" | "$Q" screen --state b.qvz)
check "$got" "box Veltrane Manager: Install Mem \"VFSave\" to \"system\"
editor page=0 rows=1 fixed=1
tabs DiffEq|IC|Graphs
row 1 - |y'= ((x·y)/(2))
focus 1 0
end snapshots=0 errors=0 watchdog=0"
check "$("$Q" state list b.qvz | grep -a 'VFSave' | sed 's/ size=.*//')" "memory system/VFSave type=78"

got=$(printf 'open %s\ndump\nmenu\n' "$dir/g.qxz" | "$Q" screen --state c.qvz | grep '^object')
check "$got" "object A 7 - -3E+0 0E+0
object B 7 - 3E+0 1E+0
object - 10 - -3E+0 0E+0 3E+0 1E+0"
check "$("$Q" state list c.qvz | grep -a 'GSave' | sed 's/ size=.*//')" "memory system/GSave type=84"
