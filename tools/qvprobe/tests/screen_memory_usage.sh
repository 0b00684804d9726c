#!/bin/sh
# System ▸ memory usage after each application has kept its data: a program
# in "main", a graph function, a 3D surface, a conics equation, a sequence,
# a differential-equation graph, a drawing, a sheet and a financial page.
# Every category that holds data shows its bytes (they showed 0), and the
# rows still add up to the used main memory (524,288 bytes less the free).
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
got=$(printf '%s\n' 'store main p 0 1+2' 'graphfn 1 3123 0x633F x^2' \
  'launch CONICS' 'type y=x^2' 'key 13' 'menu' 'launch SEQ' 'type n+1' 'key 13' 'menu' \
  'launch 3DGRAPH' 'menu' 'launch DIFFEQ' 'menu' 'launch GEOM' 'menu' \
  'launch SHEET' 'type 5' 'key 13' 'menu' 'launch FINANCE' 'menu' 'launch SYSTEM' 'dump' |
  "$Q" screen --home "$dir" -)
row() { printf '%s\n' "$got" | sed -n "s/^row $1 \([0-9]*\)$/\1/p"; }
for category in 'Graph Sheet 2D' 'Graph Sheet 3D' 'View Window' 'Conics Eq' 'Sequence' 'Diff Eq Graph' \
  'Geometry' 'Spreadsheet' 'Finance' 'User Defined'; do
  size=$(row "$category")
  [ -n "$size" ] && [ "$size" -gt 0 ] || { printf 'row %s is %s:\n%s\n' "$category" "${size:-missing}" "$got"; exit 1; }
done
sum=$(printf '%s\n' "$got" | sed -n 's/^row .* \([0-9]*\)$/\1/p' | awk '{ s += $1 } END { print s }')
free=$(printf '%s\n' "$got" | sed -n 's/^free \([0-9]*\)$/\1/p')
[ $((sum + free)) -eq 524288 ] || { printf 'rows %s and free %s do not make the memory:\n%s\n' "$sum" "$free" "$got"; exit 1; }
