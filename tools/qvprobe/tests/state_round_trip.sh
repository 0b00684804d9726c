#!/bin/sh
# Every kind of item the calculator keeps survives a state file: one run
# stores them (expression, list and matrix variables, a string, a reserved
# list, a user function, a program, a big integer, a bitmap picture, a
# sheet, a drawing, a graph function, a Picture Plot document and a
# differential-equation graph), a run that never starts the algebra kernel
# loads and saves the file again, and a new run reads every item back byte
# for byte as the first run left it and uses each one.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
items="main zz
main ll
main mm
main ss
main g
main pq
main bb
system y1
system BMSave
system SSSave
system GSave
system PictSave
system VFSave"
shown() { printf '%s\n' "$items" | sed 's/^/item /'; }

{ cat "$tests/state_round_trip_store.in"; shown; } | "$Q" screen --state s.qvz - | grep '^item' > stored.txt
"$Q" state copy s.qvz t.qvz
shown | "$Q" screen --state t.qvz - | grep '^item' > loaded.txt
if ! cmp -s stored.txt loaded.txt; then
  echo "items changed by the save and the load:"
  diff stored.txt loaded.txt || true
  exit 1
fi
if grep -q missing stored.txt; then
  echo "items not stored:"
  grep missing stored.txt
  exit 1
fi
# The empty graph lines and Picture Plot's time column say nothing here.
"$Q" screen --state t.qvz "$tests/state_round_trip_use.in" | grep -v '^line [0-9]* y[0-9]*: 0 0\|^cell C' > used.txt
if ! cmp -s used.txt "$tests/state_round_trip_use.expected"; then
  diff "$tests/state_round_trip_use.expected" used.txt || true
  exit 1
fi
