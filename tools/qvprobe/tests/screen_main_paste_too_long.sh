#!/bin/sh
# A text too long for Main's entry line, pasted from the host clipboard,
# says so ("Too Long String") and leaves the line as it was: 2,978 digits
# (wider than the line's layout can hold; 2,977 still paste) and 40,000
# (past what a calculator text holds: the host text is read only up to it).
set -e
Q="$1"
paste() {
  digits=$(printf "%$1s" '' | tr ' ' 1)
  printf 'launch MAIN\nsetclipboard %s\nsignal 1028\ndump\nkey 13\ndump\n' "$digits" | "$Q" screen - | head -n 2 | cut -c 1-40
}
check() {
  if [ "$2" != "$3" ]; then
    printf '%s digits\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
check 2977 "$(paste 2977)" 'E 0 111111111111111111111111111111111111
answer '
for n in 2978 40000; do
  check $n "$(paste $n)" 'box ERROR!: Too Long String
E 0 '
done
