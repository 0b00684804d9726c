#!/bin/sh
# A damaged exported-data file (.qxz cut short) is shown as damaged in the
# exchange window, beside a whole one, and opening it says it cannot be
# read rather than doing nothing.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
mkdir H
"$Q" xdata write H/good.qxz _MCS main A 6D61696EFFFFFFFFFFFFFFFFFFFFFFFF41FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000004035551FFFFFFFFFFFFFFFFFFFF 00000007 > /dev/null
head -c 60 H/good.qxz > H/bad.qxz
"$Q" state new s.qvz
got=$(printf 'exchange\npick Computer\nkey 13\npick H\nkey 13\ndump\n' | "$Q" screen --home H --state s.qvz | grep '^row')
check "exchange window" "$got" 'row bad|Damaged Exported Data||
row good|Exported Data||'
got=$(printf 'open %s\ndump\n' "$dir/H/bad.qxz" | "$Q" screen --state s.qvz | head -n 1)
check "open" "$got" 'box Veltrane Manager: "bad.qxz" is damaged: it holds no item that can be read'
