#!/bin/sh
# A notebook's Picture Plot strip (code 244): its icon opens the x, y, t
# sheet beside the notebook on the strip's own item; the notebook's
# Undo/Redo reaches the sheet; the sheet is written back into the strip's
# item at close and comes back with the notebook, "PictSave" left alone.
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
got=$(printf 'launch WORKSHF\nsignal 2301 244\ntype 7\nkey 13\ntype 8\nkey 13\nclick 3846\ndump\nclick 3845\nmenu\n' |
  "$Q" screen --state s.qvz | grep -v '^cell C')
check "$got" "pictureplot rows=50 axes=0 work=0 plotted=0 time=0 1 picture=none frames=0 fade=0 dispstat=1 colour=0xF99B
view x -7.7E+0 7.7E+0 y -5.2E+0 5.2E+0
pictref none
selection A3
cell A1 7
end snapshots=0 errors=0 watchdog=0"
got=$(printf 'launch WORKSHF\nkey 607\nsignal 2500\ndump\nmenu\nitem system PictSave\n' | "$Q" screen --state s.qvz)
check "$got" "pictureplot rows=50 axes=0 work=0 plotted=0 time=0 1 picture=none frames=0 fade=0 dispstat=1 colour=0xF99B
view x -7.7E+0 7.7E+0 y -5.2E+0 5.2E+0
pictref none
selection A1:B50
cell A1 7
item system PictSave missing
end snapshots=0 errors=0 watchdog=0"
