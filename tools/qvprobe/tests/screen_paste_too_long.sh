#!/bin/sh
# A desktop text pasted into a one-line field that it does not fit is
# refused whole: "Too Long String", and the field keeps the text it held
# (no part of the paste, which would be another number or name, is taken).
# Every kind of field, in both orientations: Financial's Days, the
# Spreadsheet's entry line, a Statistics list cell, Graph & Table's View
# Window and Table Input, the DE graph's and 3D Graph's View Window (3D
# Graph runs only upright), Picture Plot's sheet cell, the Program
# Loader's parameter and the Files screen's name line (8 characters: a
# name one past it). A paste that fits is taken.
set -e
Q="$1"
long=$(python3 -c "print('+'.join(['1'] * 1000))")
failed=0
# ORIENTATIONS|SET-UP LINES (";" between them)|PASTED TEXT
while IFS='|' read -r orientations setup pasted; do
  [ "$pasted" = long ] && pasted=$long
  for orientation in $orientations; do
    flag=
    [ "$orientation" = landscape ] && flag=--landscape
    got=$(printf '%s\ndump\nsetclipboard %s\nsignal 1028\ndump\nkey 13\ndump\n' "$(printf '%s' "$setup" | tr ';' '\n')" \
      "$pasted" | "$Q" screen $flag - | grep -v '^end \|^files result=')
    before=$(printf '%s\n' "$got" | sed '/^box /,$d')
    box=$(printf '%s\n' "$got" | grep '^box ' || true)
    after=$(printf '%s\n' "$got" | sed '1,/^box /d')
    if [ "$box" != "box ERROR!: Too Long String" ]; then
      printf '%s (%s): the paste shows "%s", not "Too Long String"\n%s\n' "$setup" "$orientation" "$box" "$got"
      failed=1
    elif [ "$before" != "$after" ]; then
      printf '%s (%s): the refused paste changed the field\nbefore:\n%s\nafter:\n%s\n' "$setup" "$orientation" \
        "$before" "$after"
      failed=1
    fi
  done
done <<'CASES'
portrait landscape|launch FINANCE;down 100 118;up 100 118;tick 4;type 5|long
portrait landscape|launch SHEET;type 5|long
portrait landscape|launch STAT;type 5|long
portrait landscape|launch GRAPH;click 1905;type 5|long
portrait landscape|launch GRAPH;click 3005;type 5|long
portrait landscape|launch DIFFEQ;click 1905;type 5|long
portrait|launch 3DGRAPH;click 1905;type 5|long
portrait landscape|launch PROGRAM;type 5|long
portrait landscape|files 1 0 main|project12
CASES
# Picture Plot's dump shows the cell once the line is entered.
for flag in '' --landscape; do
  got=$(printf 'launch PICTPLOT\ntype 5\nsetclipboard %s\nsignal 1028\ndump\nkey 13\nkey 13\ndump\n' "$long" |
    "$Q" screen $flag - | grep '^box\|^cell A')
  if [ "$got" != "$(printf 'box ERROR!: Too Long String\ncell A1 5')" ]; then
    printf 'Picture Plot %s: the cell is not kept by the refused paste:\n%s\n' "$flag" "$got" | cut -c1-200
    failed=1
  fi
done
got=$(printf 'files 1 0 main\nsetclipboard project1\nsignal 1028\ndump\n' | "$Q" screen - | grep '^name\|^box')
if [ "$got" != "name project1" ]; then
  printf 'a name that fits the name line is not taken: %s\n' "$got"
  failed=1
fi
exit $failed
