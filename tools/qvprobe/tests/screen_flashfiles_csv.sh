#!/bin/sh
# The list editor's Save CSV and Open CSV through the storage file dialog of
# the flash drive (a temporary home folder): a name typed into the entry
# line and Save write the lists' CSV file; after a third value, Open of the
# file listed reads the two values back.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir H
"$Q" state new s.qvz
got=$(printf 'launch STAT\nkey 49\nkey 13\nkey 50\nkey 13\nclick 1413\ntype data\ndump\nclick 1006\nkey 51\nkey 13\nclick 1412\npick data.csv\ndump\nclick 1002\ndump\n' | "$Q" screen --home H --state s.qvz)
expected='files kind=20 root=11 depth=0 folder= item=
path \ (Root Directory)
name data
files kind=19 root=11 depth=0 folder= item=data.csv
path \ (Root Directory)
name data.csv
line 0 data.csv size=6 selected
listeditor column=1 row=1 width=3
entry [   1]=|1
col 1 list1
col 2 list2
col 3 list3
cell 1 1 1
cell 1 2 2
status Deg Auto Standard
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
# The file's bytes: one value a line, CR LF line ends.
if [ "$(od -An -c H/data.csv | tr -s ' ')" != " 1 \\r \\n 2 \\r \\n" ]; then
  printf 'data.csv holds:\n%s\n' "$(od -An -c H/data.csv)"
  exit 1
fi
echo ok
