#!/bin/sh
# Exchange > Delete of a state file in the exchange window, its question
# answered OK, deletes the file (the old window asked and did nothing);
# Cancel keeps it.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir home
"$Q" state new s.qvz > /dev/null
"$Q" state new home/h.qvz > /dev/null
open='exchange\npick Computer\nkey 13\npick home\nkey 13\npick h\ncommand 32863\ndump\n'
got=$(printf "${open}press 1003\ndump\n" | "$Q" screen --home home --state s.qvz)
expected='box : Delete selected item(s)?  Are you sure?
exchange folder=Computer\home
row h|Virtual Veltrane|| selected
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ] || [ ! -f home/h.qvz ]; then
  printf 'Cancel: expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
got=$(printf "${open}press 1002\ndump\n" | "$Q" screen --home home --state s.qvz)
expected='box : Delete selected item(s)?  Are you sure?
exchange folder=Computer\home
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ] || [ -f home/h.qvz ]; then
  printf 'OK: expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  ls home
  exit 1
fi
