#!/bin/sh
# xdata export writes inside the home folder as the program's exports do: a
# plain name goes in, a link that stays inside is followed, and names that
# leave the folder (.., an absolute path, a link leading out) are refused
# with the drive's codes, the file outside kept.
set -eu
Q=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home" "$dir/home/sub"
"$Q" state new "$dir/s.qvz"
"$Q" state put "$dir/s.qvz" main A 10 03000000000000010c00000118000001010000000000000000000010020000000000000000000010030000000000000000000010
check() {
  [ "$1" = "$2" ] || { printf 'for %s got "%s", wanted "%s"\n' "$3" "$1" "$2"; exit 1; }
}
export_to() { "$Q" xdata export --home "$dir/home" "$dir/s.qvz" main A "$1" || true; }
check "$(export_to A.qxz)" "" "a plain name"
check "$("$Q" xdata list "$dir/home/A.qxz")" "kind=mcs folder=main name=A type=10 size=52" "the file written"
check "$(export_to sub/B.qxz)" "" "a name in a folder"
ln -s sub/B.qxz "$dir/home/inside.qxz"
check "$(export_to inside.qxz)" "" "a link inside"
printf 'kept' > "$dir/outside.qxz"
ln -s ../outside.qxz "$dir/home/out.qxz"
check "$(export_to out.qxz)" "error 47" "a link leading out"
check "$(cat "$dir/outside.qxz")" "kept" "the file outside"
check "$(export_to ../outside.qxz)" "error 38" "a name that climbs"
check "$(export_to "$dir/outside.qxz")" "error 38" "an absolute path"
check "$(cat "$dir/outside.qxz")" "kept" "the file outside"
