#!/bin/sh
# Nothing writes a state file another calculator holds, nor makes it its
# own: while one probe holds home/h.qvz, `state put`, `state mkdir` and
# `state copy` into it are refused with the in-use message, and a second
# calculator's exchange refuses a copy into it (onto the file and into one
# of its folders) and Exchange > Activate of it. The file keeps its bytes,
# the holder's item is there once it has ended, and the second calculator
# keeps its own file.
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/state_holder.sh"
mkdir home
"$Q" state new s.qvz
"$Q" state put s.qvz main A 3 00000007
"$Q" state new home/h.qvz
"$Q" state put home/h.qvz main K 3 00000009
before=$(cksum < home/h.qvz)

hold_state_file home/h.qvz K

refused="error the state file home/h.qvz is in use by another calculator"
for command in "put home/h.qvz main B 3 00000008" "mkdir home/h.qvz abc" "copy s.qvz home/h.qvz"; do
  status=0
  # shellcheck disable=SC2086
  got=$("$Q" state $command) || status=$?
  check "$status" 1
  check "$got" "$refused"
done

in_use="error Error: The state file is in use by another calculator: $(pwd -P)/home/h.qvz"
got=$(printf '%s\n' 'root computer' 'copy 1/Active Document/s/Other Data/main/A -> 1/home/h' \
        'copy 1/Active Document/s/Other Data/main/A -> 1/home/h/Other Data/main' 'activate 1/home/h' \
        'list 1/Active Document' | "$Q" exchange --home home --state s.qvz)
check "$got" "$in_use
false
$in_use
false
$in_use
false
item s|Virtual Veltrane||"
check "$(cksum < home/h.qvz)" "$before"

exec 3>&-
wait "$holder"
holder=""
check "$("$Q" state list home/h.qvz | grep '^memory main/')" "memory main/K type=3 size=4"
check "$("$Q" state list s.qvz | grep '^memory main/')" "memory main/A type=3 size=4"
