#!/bin/sh
# The variable display window through `qvprobe screen --state`: a folder
# line of the Variable Manager activated twice opens its variables, a pick
# makes one current and INPUT pastes "folder\name" into Main's entry line;
# a current line activated again shows the value's view pop-up. A string's
# view, from the System application's Export Variables before any
# application has started the algebra kernel, starts the kernel itself.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
"$Q" state mkdir s.qvz abc
"$Q" state put s.qvz main A 3 00000007
"$Q" state put s.qvz abc L 10 03000000000000010c00000118000001010000000000000000000010020000000000000000000010030000000000000000000010
got=$(printf 'key 13\nsignal 1904\ndump\npick abc\npick abc\ndump\npick L\npress 2504\ndump\n' | "$Q" screen --state s.qvz)
expected='varmanager form=1 current=main first=0 count=2
row 1 abc 1Vars
row 2 main 1Vars
variables folder=abc filter=ALL first=0 count=1
row 1 L LIST 72
E 0 abc\L
answer 
status Alg Standard Real Deg
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
got=$(printf 'key 13\nsignal 1904\npick abc\npick abc\npick L\npick L\ndump\nkey 13\n' | "$Q" screen --state s.qvz)
expected='dialog L
text {1,2,3}
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
"$Q" state new t.qvz
"$Q" state put t.qvz main s 5 785E3200
got=$(printf 'launch SYSTEM\nclick 3111\npick main\npick main\npick s\npick s\ndump\nkey 13\n' | "$Q" screen --state t.qvz)
expected='dialog s
text "x^2"
end snapshots=0 errors=0 watchdog=0'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
echo ok
