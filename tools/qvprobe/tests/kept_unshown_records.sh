#!/bin/sh
# A stored record that a reader cannot show is kept as stored and the user
# is told in words; what stands in for it is never run or saved:
# - a Main history whose entry is a run of 32,767 characters (more than a
#   line takes) or whose second line is damaged: a box says so, 2+2 typed
#   on the new entry line is answered 4 (the stand-in was run first, "Invalid
#   Syntax"), and leaving Main leaves the item byte for byte;
# - a Probability document whose first text is such a run, opened with
#   File > Open: a box says so, and File > Save over it writes nothing.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
failed=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    failed=1
  fi
}
# The hex of the items: calculator text as a stored run (kind 2, font 0,
# its length in 4 bytes); each item padded to whole words.
items=$(python3 - <<'PY'
def run(text):
    return "020100" + "%08X" % len(text) + text.encode().hex().upper()
def padded(h):
    return h + "00" * ((-len(h) // 2) % 4)
long = "A" * 32767
# History version 3: an entry line (type 82, mode 0, no answer flag, no
# override) holding the run; then "1+1" and its answer "2" (mode 1)
# followed by an entry line whose formula is a piecewise form over a
# piecewise form (damaged).
print(padded("03" + "52000000" + "00" + run(long) + "00"))
print(padded("03" + "520000" + "0000" + run("1+1") + "520001" + "0000" + run("2") + "520000" + "0000"
             + "242410000100010201000000000178" + "00"))
# A Probability item (one die, five trials) whose first text is the run.
print(padded("0C08010050726F626162696C6974790050726F62000000000100035B01" + run(long)
             + "01020100000000164E756D626572206F6620747269616C733A202020350D020100000000114661636573206F6E2064"
             "6963653A2020315200121210000200010201000000000131020100000000013552001302010000000009312C312C312C"
             "312C310000"))
PY
)
long=$(printf '%s\n' "$items" | sed -n 1p)
damaged=$(printf '%s\n' "$items" | sed -n 2p)
prob=$(printf '%s\n' "$items" | sed -n 3p)
told='box ERROR!: A line of the history is too long or damaged and cannot be shown. The history is kept as stored; the lines of this session are not saved.'
for history in "$long" "$damaged"; do
  rm -f h.qvz
  "$Q" state new h.qvz > /dev/null
  "$Q" state put h.qvz @APLWORK History 6 "$history" > /dev/null
  got=$(printf 'launch MAIN\ndump\nkey 13\ntype 2+2\nkey 13\ndump\nmenu\n' | "$Q" screen --state h.qvz - |
    grep '^box\|^R 0 4$' || true)
  check "history $(printf '%s' "$history" | cut -c1-40)" "$got" "$(printf '%s\nR 0 4' "$told")"
  after=$(printf 'item @APLWORK History\n' | "$Q" screen --state h.qvz - | head -1)
  check "history kept" "$after" "item @APLWORK History type=6 $history"
done
"$Q" state new p.qvz > /dev/null
"$Q" state put p.qvz main pr 78 "$prob" > /dev/null
got=$(printf 'launch MAIN\nsignal 2301 231\ntap 1002\nsignal 1040\npick pr\nkey 13\nkey 13\nkey 13\ndump\nkey 13\nsignal 1041\ntype pr\nsignal 1006\ndump\nkey 13\ndump\nkey 13\nmenu\n' |
  "$Q" screen --state p.qvz - | grep '^box' || true)
kept='box ERROR!: An entry of this document is too long or damaged and cannot be shown. The document is kept as stored; nothing done here is saved.'
check "Probability" "$got" "$(printf '%s\nbox pr: Overwrite?\n%s' "$kept" "$kept")"
after=$(printf 'item main pr\n' | "$Q" screen --state p.qvz - | head -1)
check "Probability kept" "$after" "item main pr type=78 $prob"
exit $failed
