#!/bin/sh
# Export Variables onto a name of the home folder that is a symbolic link
# leading out of it: the export is refused with its reason, "Locked or
# Protected" (it said "Invalid Data Type"), and the file outside is kept.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home"
"$Q" state new "$dir/s.qvz"
"$Q" state put "$dir/s.qvz" main list1 10 03000000000000010c00000118000001010000000000000000000010020000000000000000000010030000000000000000000010
printf 'kept' >"$dir/outside"
ln -s ../outside "$dir/home/list1-(List).qxz"
got=$(printf 'varmanager export\npick main\npress 1043\nsignal 1002\ndump\nkey 13\n' |
  "$Q" screen --home "$dir/home" --state "$dir/s.qvz" -)
want=$(printf 'dialog ERROR!\ntext Locked or Protected\nprompt list1-(List).qxz\nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'got:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
[ "$(cat "$dir/outside")" = kept ] || { echo 'the file outside the home folder was written'; exit 1; }
