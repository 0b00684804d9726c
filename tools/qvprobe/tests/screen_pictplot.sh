#!/bin/sh
# Picture Plot from the icon menu: the fresh sheet (50 rows, A1:B50, the
# reset view, column C filled by the graph window that opens beside it),
# typing into column A, Time Setting's OK filling column C,
# the document written into "PictSave" at close (read by an independent
# reader) and read back at the next start.
set -e
Q="$1"
READER="$2"
out=$(printf 'launch PICTPLOT\ndump\nkey 49\nkey 13\nkey 50\nkey 13\nclick 3018\nclick 1002\ndump\nmenu\nitem system PictSave\nlaunch PICTPLOT\ndump\n' | "$Q" screen)
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
check "$(printf '%s\n' "$out" | head -4)" "pictureplot rows=50 axes=0 work=0 plotted=0 time=0 1 picture=none frames=0 fade=0 dispstat=1 colour=0xF99B
view x -7.7E+0 7.7E+0 y -5.2E+0 5.2E+0
pictref none
selection A1:B50"
expected_cells="cell A1 1
cell C1 0
cell A2 2
cell C2 1
$(i=3; while [ $i -le 50 ]; do echo "cell C$i $((i - 1))"; i=$((i + 1)); done)"
# The cells of the three dumps.
t_cells="$(i=1; while [ $i -le 50 ]; do echo "cell C$i $((i - 1))"; i=$((i + 1)); done)"
fresh=$(printf '%s\n' "$out" | awk '/^pictureplot /{n++} n==1' | grep '^cell ')
check "$fresh" "$t_cells"
first=$(printf '%s\n' "$out" | awk '/^pictureplot /{n++} n==2' | sed -n '1,/^item /p' | grep '^cell ')
check "$first" "$expected_cells"
second=$(printf '%s\n' "$out" | sed -n '/^item /,$p' | grep '^cell ')
check "$second" "$expected_cells"
hex=$(printf '%s\n' "$out" | grep '^item system PictSave type=78 ' | cut -d' ' -f5)
check "$(python3 "$READER" "$hex")" "signature PicturePlot Sheet
path 0 
geometry 2 plotted 0 colour 0xF99B
time 0 1
view -7.7 7.7 1 0.05 -5.2 5.2 1 0.05 0 360 3
formulas 0 0 0 0 0"
