#!/bin/sh
# A character of a desktop text that the calculator lacks is pasted as the
# calculator's substitute character (drawn as ⊠), so that the characters
# on either side are never joined into one number or name: "12", the
# character, "34+1" pasted into Main is refused (not 1235), and into the
# Spreadsheet's entry line and the Program editor keeps the two numbers
# apart; "2⇒cafe" with a combining acute leaves the variable cafe as it
# was. A pair of surrogates (an emoji) is one character; each byte of an
# invalid UTF-8 sequence is one substitute. A NUL ends the
# pasted text and the user is told. Upright and on its side.
set -e
Q="$1"
failed=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    failed=1
  fi
}
for flag in '' --landscape; do
  # Narrow no-break, thin and ideographic spaces, zero-width space, a
  # left-to-right mark, the byte-order mark, a combining acute, an emoji.
  for c in '\342\200\257' '\342\200\211' '\343\200\200' '\342\200\213' '\342\200\216' '\357\273\277' \
    '\314\201' '\360\237\230\200'; do
    x=$(printf "$c")
    got=$(printf 'launch MAIN\nsetclipboard 12%s34+1\nsignal 1028\nkey 13\ndump\n' "$x" | "$Q" screen $flag - |
      grep '^box\|^E ')
    check "Main $flag $c" "$got" 'box ERROR!: Invalid Name'
    got=$(printf 'launch SHEET\nsetclipboard =12%s34+1\nsignal 1028\nkey 13\ndump\n' "$x" | "$Q" screen $flag - |
      grep '^box\|^cell A1')
    check "Spreadsheet $flag $c" "$got" 'box ERROR!: Invalid Name'
    got=$(printf 'launch PROGRAM\nclick 3007\ntype p1\nclick 1002\nsetclipboard 12%s34+1\nsignal 1028\ndump\nsignal 3009\n' \
      "$x" | "$Q" screen $flag - | grep '^|')
    check "Program editor $flag $c" "$got" '| 12⊠34+1'
  done
  # Invalid UTF-8 that spells a character the long way (overlong "1", "2",
  # "5"), a surrogate half and a value past 10FFFF: one substitute a byte,
  # never the character spelled.
  for c in '\300\261:2' '\340\200\262:3' '\360\200\200\265:4' '\355\240\200:3' '\364\220\200\200:4'; do
    x=$(printf "${c%:*}")
    subs=$(printf '%*s' "${c#*:}" '' | sed 's/ /⊠/g')
    got=$(printf 'launch MAIN\nsetclipboard 12%s34+1\nsignal 1028\ndump\n' "$x" | "$Q" screen $flag - | grep '^E ')
    check "Main $flag ${c%:*}" "$got" "E 0 12${subs}34+1"
    got=$(printf 'launch PROGRAM\nclick 3007\ntype p1\nclick 1002\nsetclipboard 12%s34+1\nsignal 1028\ndump\nsignal 3009\n' \
      "$x" | "$Q" screen $flag - | grep '^|')
    check "Program editor $flag ${c%:*}" "$got" "| 12${subs}34+1"
  done
  got=$(printf 'launch MAIN\ntype 5⇒cafe\nkey 13\nitem main cafe\nsetclipboard 2⇒cafe\314\201\nsignal 1028\nkey 13\nkey 13\nitem main cafe\n' |
    "$Q" screen $flag - | grep '^item\|^box')
  kept='item main cafe type=18 0C0001010000010500000000'
  check "combining mark $flag" "$got" "$(printf '%s\n%s' "$kept" "$kept")"
  got=$(printf 'launch MAIN\nsetclipboard 1+2\\03+4\nsignal 1028\ndump\nkey 13\nkey 13\ndump\n' | "$Q" screen $flag - |
    grep '^box\|^[ER] ')
  check "NUL in Main $flag" "$got" "$(printf 'box Paste: The text was pasted only up to a NUL character.\nE 0 1+2\nR 0 3\nE 0 ')"
  got=$(printf 'launch SHEET\nsetclipboard 7\\08\nsignal 1028\ndump\nkey 13\nkey 13\ndump\n' | "$Q" screen $flag - |
    grep '^box\|^cell A1')
  check "NUL in the Spreadsheet $flag" "$got" "$(printf 'box Paste: The text was pasted only up to a NUL character.\ncell A1 3 7 | 7')"
done
exit $failed
