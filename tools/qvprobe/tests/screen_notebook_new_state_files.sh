#!/bin/sh
# A notebook file exported as an exchange file (.qxz) and opened, as when it
# is dropped on the window, on a calculator whose state file is new (no setup
# records yet): the notebook starts and shows the file's strips, where it
# used to refuse to start with "Insufficient Memory".
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home"
printf '%s\n' 'launch WORKSHF' 'type 1+2' 'key 13' 'menu' | "$Q" screen --home "$dir/home" - >/dev/null
work="$dir/home/main.SHF/Worksheaf Save.WSX"
hex() { od -An -v -tx1 | tr -d ' \n'; }
size=$(wc -c <"$work")
path='main.SHF\nb.WSX'
header=$(printf '%08x' "$size")$(printf 'bNW' | hex)$(printf '%02x' ${#path})$(printf '%s' "$path" | hex)
"$Q" xdata write "$dir/nb.qxz" _FLS main.SHF nb.WSX "$header" "$(hex <"$work")" >/dev/null
"$Q" state new "$dir/s.qvz"
got=$(printf 'open %s\ndump\n' "$dir/nb.qxz" | "$Q" screen --state "$dir/s.qvz" -)
want=$(printf 'notebook strips=2 focus=1\nT 1+2\nT \nend snapshots=0 errors=0 watchdog=0')
[ "$got" = "$want" ] || { printf 'got:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
