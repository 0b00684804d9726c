#!/bin/sh
# Main says a store failed only when nothing was stored. Lists of 800
# elements stored one after another: the work area's history gives up its
# oldest entries when it has no room for the next result (no error while
# each store succeeds), and the box of memory full comes with the first
# store that stores nothing. A list too long for its result line is stored
# and its line shows done, without the box that says that the result cannot
# be displayed and advises storing it.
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
# A dump after each store shows its box, if any; Escape closes it, and the
# next store runs. Once memory is full, stores go on failing (or succeed
# where the history gave up room), so the stores run once to find the first
# that fails, and then again on a fresh state up to that one.
stores() {
  echo "launch MAIN"
  for i in $(seq 1 "$1"); do
    echo "type seq(k,k,1,800)⇒m$i"
    echo "key 13"
    echo "dump"
    echo "key 27"
  done
  echo "dump"
}
stores 60 > probe.txt
"$Q" screen --state probe.qvz probe.txt > probe.out
# Each box was closed by its Escape and each store ran once: the last dump
# shows the work area with the last store as an entry of its own.
last=$(grep -v '^end ' probe.out | tac | awk 'NR > 1 && /^(status|box)/ {exit} {print}' | tac)
check "$(printf '%s\n' "$last" | tail -n 1 | cut -d' ' -f1)" status
check "$(printf '%s\n' "$last" | grep -c '^E 0 seq(k,k,1,800)⇒m60$')" 1
first=$(awk '/^box/{print n + 1; exit} /^status/{n++}' probe.out)
stores "${first:-60}" > fill.txt
"$Q" screen --state s.qvz fill.txt > fill.out
boxes=$(grep -c '^box' fill.out || true)
check "$boxes" 1
check "$(grep '^box' fill.out)" "box ERROR!: Insufficient Memory"
# The dumps before the box, one a store, each without one.
first=$(awk '/^box/{print n + 1; exit} /^status/{n++}' fill.out)
stored=$("$Q" state list s.qvz | grep -c '^memory main/m')
check "$stored" "$((first - 1))"
check "$("$Q" state list s.qvz | grep -c "^memory main/m$first ")" 0
if [ "$first" -lt 40 ]; then
  echo "memory full after only $((first - 1)) lists"
  exit 1
fi

got=$(printf 'launch MAIN\ntype seq(k,k,1,950)⇒q\nkey 13\ntype dim(q)\nkey 13\ndump\n' | "$Q" screen |
      grep '^box\|^R 0')
check "$got" "R 0 done
R 0 950"
