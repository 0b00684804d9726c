#!/bin/sh
# A NUL byte in a CSV file ends its reading as the end of the file does;
# Open CSV then tells the user, in a box titled with the command, that the
# file was read only up to there (the list editor's and the Spreadsheet's):
# the values before the NUL are read, the ones after it are not.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir H
printf '1\r\n2\r\n\0003\r\n4\r\n' > H/data.csv
"$Q" state new s.qvz
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
got=$(printf 'launch STAT\nclick 1412\npick data.csv\nclick 1002\ndump\nkey 13\ndump\n' |
  "$Q" screen --home H --state s.qvz | grep -v '^col \|^status\|^end')
check "list editor" "$got" 'box Open CSV: The file was read only up to a NUL character.
listeditor column=1 row=1 width=3
entry [   1]=|1
cell 1 1 1
cell 1 2 2'
got=$(printf 'launch SHEET\nclick 2655\npick data.csv\nclick 1002\ndump\nkey 13\ndump\n' |
  "$Q" screen --home H --state s.qvz | grep '^box\|^cell')
check "Spreadsheet" "$got" 'box Open CSV: The file was read only up to a NUL character.
cell A1 3 1 | 1
cell A2 3 2 | 2'
