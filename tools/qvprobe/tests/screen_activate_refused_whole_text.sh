#!/bin/sh
# Exchange > Activate of a state file another calculator holds is refused
# with its whole message, the path too, in lines the error box holds (it
# was cut at "The state file is in use by another c").
set -e
Q="$1"
tests=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
cd "$dir"
. "$tests/state_holder.sh"
folder=a-folder-with-a-rather-long-name
mkdir -p "home/$folder"
"$Q" state new s.qvz > /dev/null
"$Q" state new "home/$folder/h.qvz" > /dev/null
"$Q" state put "home/$folder/h.qvz" main K 3 00000009 > /dev/null
hold_state_file "home/$folder/h.qvz" K
got=$(printf 'exchange\npick Computer\nkey 13\npick home\nkey 13\npick %s\nkey 13\npick h\ncommand 61216\ndump\nkey 13\n' "$folder" |
      "$Q" screen --home home --state s.qvz | grep -v '^end')
exec 3>&-
wait "$holder"
holder=""
check "$(printf '%s\n' "$got" | head -1)" "dialog Error"
# The lines put together again (a line cut at a blank lost it) give the message.
whole=$(printf '%s\n' "$got" | sed -n 's/^message //p' | awk '{ s = s (s == "" || substr(s, length(s)) == "/" ? "" : " ") $0 } END { print s }')
check "$whole" "The state file is in use by another calculator: $(pwd -P)/home/$folder/h.qvz"
