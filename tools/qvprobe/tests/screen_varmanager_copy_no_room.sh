#!/bin/sh
# Variable Manager > Edit > Copy without room for the copy says "Can't
# Copy" with the variable's name, with Cancel to stop, as for a locked one;
# nothing is copied.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/fill_main_memory.sh"
fill_main_memory s.qvz
"$Q" state mkdir s.qvz abc > /dev/null
# 16 bytes and their record of 20 in main, 28 bytes free: no room for a copy.
"$Q" state put s.qvz main pa 3 00000000000000000000000000000000 > /dev/null
"$Q" state put s.qvz main pb 3 00000000000000000000000000000000 > /dev/null
# The variables of main, pa current, Edit > Copy, the folder list opened
# with the pen and abc chosen, OK.
got=$(printf 'key 13\nsignal 1904\npick main\npick main\npick pa\nclick 2713\ndown 296 172\nup 296 172\ndown 100 45\nup 100 45\npress 1002\ndump\ndump controls\npress 1003\n' |
      "$Q" screen --state s.qvz | grep -E '^box|Cancel')
expected="box Can't Copy: pa\\rInsufficient Memory
control 1003 button 215 238 312 272 - Cancel"
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
if "$Q" state list s.qvz | grep -q '^memory abc/'; then
  echo "something was copied into abc"
  exit 1
fi
