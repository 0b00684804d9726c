#!/bin/sh
# One Escape closes Picture Plot's Graph Editor wherever the focus stands:
# on opening, after Down onto an empty line and after EXE on a typed
# formula (which moves on to the next, empty line). Opened by the graph
# window's button in both orientations, and run as the window program runs
# it (the probe's grapheditor line).
Q="$1"
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
data='launch PICTPLOT\ntype -3\nkey 13\ntype 2\nkey 13\nkey 606\nkey 606\nkey 609\ntype 1\nkey 13\ntype 4\nkey 13\nclick 2655\n'
for keys in "" "key 607\n" "key 607\nkey 607\n" "type x^2\nkey 13\n"; do
  for opt in "" --landscape; do
    if [ -z "$opt" ]; then graph='down 160 400\nup 160 400\n'; else graph='down 260 240\nup 260 240\n'; fi
    got=$(printf "${data}${graph}down 165 45\nup 165 45\n${keys}key 27\ndump controls Z\n" | "$Q" screen $opt 2>&1 |
      grep -E '^window dialog|^focus' | cut -d' ' -f1-3)
    check "button [$keys] $opt" "$got" "focus 0 PicturePlotGeomWindow"
  done
  got=$(printf "grapheditor\n${keys}key 27\ndump\n" | "$Q" screen 2>&1 | head -1)
  check "window program [$keys]" "$got" "grapheditor none"
done
exit $fail
