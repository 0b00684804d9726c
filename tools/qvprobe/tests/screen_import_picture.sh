#!/bin/sh
# System > Memory > Import of an exported picture (.qxz, item type 77)
# stores it in the folder chosen, as a file dropped on the window does,
# before it says "Complete!".
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir H
"$Q" xdata write H/p.qxz _MCS main pic \
  6D61696EFFFFFFFFFFFFFFFFFFFFFFFF706963FFFFFFFFFFFFFFFFFFFFFFFFFF000000084D5551FFFFFFFFFFFFFFFFFFFF 0102030405060708 \
  > /dev/null
"$Q" state new s.qvz > /dev/null
got=$(printf 'launch SYSTEM\nclick 3110\npick p.qxz\npress 1042\npress 1002\ndump\nkey 13\nitem main pic\n' |
      "$Q" screen --home H --state s.qvz)
expected='box Import: Complete!
item main pic type=77 0102030405060708
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
