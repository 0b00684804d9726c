#!/bin/sh
# The Files screen through `qvprobe screen --state`: a pick returns the item,
# Open of a missing name says "Not Found" and stays, Save over an item asks
# "Overwrite?" (Cancel stays, OK saves), the folder "Wshf" is never listed,
# a folder made with `state mkdir` is, and Escape cancels wherever the focus is.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
"$Q" state put s.qvz main A 3 00000007
"$Q" state put s.qvz main B 3 00000008
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
got=$(printf 'files 0 0\npick A\ndump\nsignal 1002\n' | "$Q" screen --state s.qvz)
check "$got" "files kind=0 root=0 depth=0 folder=main item=A
name A
line 0 main folder open
line 1 A selected
line 1 B
files result=1002 folder=main item=A
end snapshots=0 errors=0 watchdog=0"
"$Q" state mkdir s.qvz Wshf
"$Q" state mkdir s.qvz docs
got=$(printf 'files 0 3\ntype Z\nsignal 1002\ndump\nsignal 1002\ndump\nkey 27\n' | "$Q" screen --state s.qvz)
check "$got" "box ERROR!: Not Found
files kind=0 root=0 depth=0 folder=main item=Z
name Z
line 0 main folder open
line 1 A
line 1 B
line 0 docs folder
files result=1003 folder=main item=Z
end snapshots=0 errors=0 watchdog=0"
got=$(printf 'files 1 3 main A\nsignal 1006\ndump\nsignal 1003\ndump\nkey 27\nfiles 1 3 main A\nsignal 1006\nsignal 1002\n' | "$Q" screen --state s.qvz)
check "$got" "box A: Overwrite?
files kind=1 root=0 depth=0 folder=main item=A
name A
line 0 main folder open
line 1 A selected
files result=1003 folder=main item=A
files result=1006 folder=main item=A
end snapshots=0 errors=0 watchdog=0"
# A pick 30 pixels in presses the check box of a line of level 1; press hits
# a button by id.
got=$(printf 'files 0 3\npick A 30\ndump\npress 1003\n' | "$Q" screen --state s.qvz)
check "$got" "files kind=0 root=0 depth=0 folder=main item=A
name A
line 0 main folder open partly
line 1 A checked selected
line 1 B
line 0 docs folder
files result=1003 folder=main item=A
end snapshots=0 errors=0 watchdog=0"
# Escape cancels from the name line as from the list.
got=$(printf 'files 0 0\nkey 27\nfiles 0 0 main A\nkey 27\n' | "$Q" screen --state s.qvz)
check "$got" "files result=1003 folder=main item=
files result=1003 folder=main item=A
end snapshots=0 errors=0 watchdog=0"
echo ok
