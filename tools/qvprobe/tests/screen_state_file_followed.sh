#!/bin/sh
# `qvprobe screen --state FILE` keeps its state where the window program
# would: after Exchange > Activate of home/h.qvz the run is saved into
# h.qvz (a value stored in Main after it lands there) and s.qvz keeps what
# it held; temporary files of a killed save beside FILE are settled at the
# next start, a whole state kept as s-1.qvz (and said), the rest removed.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
items() { "$Q" state list "$1" | grep '^memory main/'; }
mkdir home
"$Q" state new s.qvz > /dev/null
"$Q" state put s.qvz main A 3 00000007 > /dev/null
"$Q" state new home/h.qvz > /dev/null
"$Q" state put home/h.qvz main K 3 00000009 > /dev/null
printf 'exchange\npick Computer\nkey 13\npick home\nkey 13\npick h\ncommand 61216\nexchange\nlaunch MAIN\ntype 5⇒n\nkey 13\n' |
  "$Q" screen --home home --state s.qvz > /dev/null
check "$(items s.qvz)" "memory main/A type=3 size=4"
check "$(items home/h.qvz)" "memory main/K type=3 size=4
memory main/n type=18 size=12"

cp home/h.qvz s.qvz.tmpAb12Cd
printf 'half a state' > s.qvz.tmpXy34Zw
got=$(printf 'item main A\n' | "$Q" screen --state s.qvz - 2>&1 | head -2)
check "$got" "qvprobe: the last save was interrupted before it replaced s.qvz; what it saved is kept: s-1.qvz
item main A type=3 00000007"
check "$(ls -a | grep -c 'tmp')" 0
check "$(items s-1.qvz)" "memory main/K type=3 size=4
memory main/n type=18 size=12"
