#!/bin/sh
# Where the keys go on the Financial pages whose first row has no edit, in
# both orientations: the calculation menu (on a fresh start and after Clear
# All) focuses its first choice, Up and Down move among the choices and EXE
# opens one; Cash Flow focuses its Cash list button, whose EXE opens the
# list choice and whose Down goes on to I%.
Q="$1"
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
# The focus lines of the dumps (id and text), then the page and the I% row.
run() {
  printf "launch FINANCE\n$2" | "$Q" screen $1 2>&1 |
    grep -E '^focus|^financial|^field 1 |^window dialog' | sed -e 's/^focus \([0-9]*\) .* \(=.*\|-\)$/focus \1 \2/' -e 's/^window dialog .* modal /dialog /' | tr '\n' '|'
}
for opt in "" --landscape; do
  got=$(run "$opt" "dump controls Z\nkey 607\nkey 607\nkey 606\ndump controls Z\nkey 13\ndump controls Z\ndump\n")
  check "menu keys $opt" "$got" \
    "focus 2900 =Simple Interest|focus 2901 =Compound Interest|focus 3105 =|financial page=1 history=1/1|field 1 I%||"
  got=$(run "$opt" "click 2902\ndump controls Z\nkey 607\ntype 5\ndump controls Z\nkey 606\ndump controls Z\nkey 13\ndump controls Z\n")
  check "Cash Flow keys $opt" "$got" \
    "focus 3410 =<empty>|focus 3101 =5|focus 3410 =<empty>|dialog Choose a list|focus 3410 -|"
  got=$(run "$opt" "click 2902\nclick 1031\nkey 13\ndump controls Z\ndump\n")
  check "after Clear All $opt" "$got" "focus 2900 =Simple Interest|financial page=15 history=1/1|"
done
exit $fail
