#!/bin/sh
# The MathML export (F7) onto names of the home folder that are symbolic
# links: one leading out of it, a dangling one and one to a device are
# refused with "Locked or Protected" and nothing outside is written (the
# export used to write through them); a link to a file inside is followed.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home"
printf 'kept' >"$dir/outside"
ln -s ../outside "$dir/home/out.mml"
ln -s "$dir/missing" "$dir/home/dangling.mml"
ln -s /dev/null "$dir/home/null.mml"
printf 'old' >"$dir/home/inside"
ln -s inside "$dir/home/in.mml"
for name in out.mml dangling.mml null.mml in.mml; do
  got=$(printf 'key 13\ntype 1/2\nsignal 1030\nhost export %s\ndump\n' "$name" |
    "$Q" screen --home "$dir/home" - | grep '^box' || true)
  want='box ERROR!: Locked or Protected'
  [ "$name" = in.mml ] && want=''
  [ "$got" = "$want" ] || { printf '%s: got "%s", wanted "%s"\n' "$name" "$got" "$want"; exit 1; }
done
[ "$(cat "$dir/outside")" = kept ] || { echo 'the file outside the home folder was written'; exit 1; }
[ ! -e "$dir/missing" ] || { echo 'a file was made outside the home folder'; exit 1; }
grep -q '<mi>' "$dir/home/inside" || { echo 'the link inside the home folder was not followed'; exit 1; }
