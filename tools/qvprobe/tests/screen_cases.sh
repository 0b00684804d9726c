#!/bin/sh
# `qvprobe screen --cases` prints, case by case, what separate probe runs of
# the same scripts print: each case starts on a fresh calculator (a value
# stored by one case is not there in the next), cases that share their first
# lines print those lines' output each, and with --state each case reads the
# state file the case before it saved, as runs one after another do; their
# snapshots are those of separate runs.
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
# runs DIR SHARED:OWN...: each pair as a separate run writing into DIR
# (its output in separate.out), and the same pairs as the input of one
# `screen --cases` run (cases.in); "-" is no shared lines.
runs() {
  dir_=$1
  shift
  : > separate.out
  : > cases.in
  for c in "$@"; do
    shared=${c%%:*}
    own=${c#*:}
    if [ "$shared" = - ]; then
      cat $own.in > one.in
    else
      cat $shared.in $own.in > one.in
      cat $shared.in >> cases.in
      echo '--- shared' >> cases.in
    fi
    "$Q" screen - "$dir_" < one.in >> separate.out
    cat $own.in >> cases.in
    echo '--- case' >> cases.in
  done
}
runs . -:gsolve -:store -:read -:gsolve -:read
"$Q" screen --cases - . < cases.in > cases.out
check separate.out cases.out
# Cases sharing their first lines (the value stored, the graph drawn), next
# to cases of their own.
printf 'key 13\ntype 5\342\207\222A\nkey 13\n' > shared1.in
printf 'dump\n' > own1.in
printf 'type A+1\nkey 13\ndump\n' > own2.in
head -n 4 gsolve.in > shared2.in
tail -n +5 gsolve.in > own3.in
printf 'engine solve 3062 1\ndump\n' > own4.in
runs . shared1:own1 shared1:own2 -:read shared2:own3 shared2:own4 shared1:own2
"$Q" screen --cases - . < cases.in > cases.out
check separate.out cases.out
# Snapshots of cases, after drawn shared lines and on their own, show what
# the snapshots of separate runs show (the cases without one keep no view).
mkdir separate cases
printf 'snapshot graph.png\n' > own5.in
printf 'key 13\nsnapshot menu.png\n' > own6.in
runs separate shared2:own5 shared2:own4 -:own6 -:read
"$Q" screen --cases - cases < cases.in > cases.out
check separate.out cases.out
for png in graph.png menu.png; do check separate/$png cases/$png; done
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
