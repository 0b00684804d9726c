#!/bin/sh
# One calculator at a time on a state file: while one probe holds s.qvz (the
# exchange client over the running calculator, waiting for its next line),
# a second calculator started on the same file says so, exits 2, runs
# nothing and leaves the file as it was; once the first has ended, the file
# opens again with what the first saved.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/state_holder.sh"
printf 'launch MAIN\ntype 5⇒kept\nkey 13\n' | "$Q" screen --state s.qvz > /dev/null
before=$(cksum < s.qvz)

hold_state_file s.qvz kept

status=0
printf 'launch MAIN\ntype 7⇒lost\nkey 13\n' | "$Q" screen --state s.qvz > second.txt 2> second.err || status=$?
check "$status" 2
check "$(cat second.err)" "qvprobe screen: the state file s.qvz is in use by another calculator"
check "$(cat second.txt)" ""
check "$(cksum < s.qvz)" "$before"

exec 3>&-
wait "$holder"
holder=""
got=$(printf 'launch MAIN\ntype kept+1\nkey 13\ndump\n' | "$Q" screen --state s.qvz | grep '^R 0' | tail -1)
check "$got" "R 0 6"
