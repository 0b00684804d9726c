#!/bin/sh
# `qvprobe screen --cases` prints, case by case, what separate probe runs of
# the same scripts print: each case starts on a fresh calculator (a value
# stored by one case is not there in the next), and with --state each case
# reads the state file the case before it saved, as runs one after another do.
set -e
Q="$1"
T="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'key 13\ntype 5\342\207\222A\nkey 13\ndump\n' > store.in
printf 'key 13\ntype A+1\nkey 13\ndump\n' > read.in
cp "$T/screen_graph_gsolve.in" gsolve.in
check() {
  if ! cmp -s "$1" "$2"; then
    echo "--cases output differs from separate runs:"
    diff "$1" "$2" || true
    exit 1
  fi
}
: > separate.out
: > cases.in
for c in gsolve store read gsolve read; do
  "$Q" screen - . < $c.in >> separate.out
  cat $c.in >> cases.in
  echo '--- case' >> cases.in
done
"$Q" screen --cases - . < cases.in > cases.out
check separate.out cases.out
# The same with a state file: the stored value reaches the next case.
: > separate.out
"$Q" state new s.qvz > /dev/null
for c in store read; do "$Q" screen --state s.qvz - < $c.in >> separate.out; done
"$Q" state new s.qvz > /dev/null
cat store.in > two.in
echo '--- case' >> two.in
cat read.in >> two.in
"$Q" screen --cases --state s.qvz - < two.in > cases.out
check separate.out cases.out
grep -q '^end snapshots' cases.out
