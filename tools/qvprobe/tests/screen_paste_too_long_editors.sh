#!/bin/sh
# A desktop text pasted into the Program editor that the editor cannot hold
# whole is refused whole: "Too Long String", the editor as it was (its
# lines, its caret, not marked modified), whether the text passes what a
# calculator text holds (5,000 program lines into the lived-in program pq,
# 40,000 digits into an empty editor) or only what the editor holds
# (30,721 digits into an empty one, 30,718 beside "1+1"). A text that fits
# (30,720 digits) is taken whole. Upright and on its side. $2 is the
# lived_in state that tools/uiwalk/lived_in_states.py makes.
set -e
Q="$1"
lived="$2"
failed=0
digits() { head -c "$1" /dev/zero | tr '\0' 7; }
lines=$(python3 -c "print('\\\\n'.join('1+1⇒a%d' % i for i in range(1, 5001)))")
# ORIENTATION, SET-UP LINES (";" between them), PASTED TEXT: the dump
# before the paste, the box, the dump after it.
refused() {
  got=$(printf '%s\ndump\nsetclipboard %s\nsignal 1028\ndump\nkey 13\ndump\n' "$(printf '%s' "$2" | tr ';' '\n')" "$3" |
    "$Q" screen $1 --start "$lived" - | grep -v '^end ')
  before=$(printf '%s\n' "$got" | sed '/^box /,$d')
  box=$(printf '%s\n' "$got" | grep '^box ' || true)
  after=$(printf '%s\n' "$got" | sed '1,/^box /d')
  if [ "$box" != "box ERROR!: Too Long String" ]; then
    printf '%s %s (%d bytes): the paste shows "%s", not "Too Long String"\n%s\n' "$2" "$1" "${#3}" "$box" "$got" |
      cut -c1-300
    failed=1
  elif [ "$before" != "$after" ]; then
    printf '%s %s (%d bytes): the refused paste changed the editor\nbefore:\n%s\nafter:\n%s\n' "$2" "$1" "${#3}" \
      "$before" "$after" | cut -c1-300
    failed=1
  fi
}
new='launch PROGRAM;click 3007;type p1;click 1002'
for flag in '' --landscape; do
  refused "$flag" 'launch PROGRAM;tick 2;signal 3001' "$lines"
  refused "$flag" "$new" "$(digits 40000)"
  refused "$flag" "$new" "$(digits 30721)"
  refused "$flag" "$new;type 1+1" "$(digits 30718)"
  got=$(printf '%s\nsetclipboard %s\nsignal 1028\ndump\n' "$(printf '%s' "$new" | tr ';' '\n')" "$(digits 30720)" |
    "$Q" screen $flag - | grep '^|\|^box' | awk '{ print $1, length($2) }')
  if [ "$got" != '| 30720' ]; then
    printf 'Program editor %s: 30,720 digits are not taken whole: %s\n' "$flag" "$got"
    failed=1
  fi
done
exit $failed
