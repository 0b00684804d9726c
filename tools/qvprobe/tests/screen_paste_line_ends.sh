#!/bin/sh
# A desktop text pasted with Ctrl+V ends its lines where the desktop does,
# whether they end with LF, CR LF or a lone CR: Main's entry line, which
# holds one line, refuses a text of several ("A text of several lines
# cannot go into one line.") rather than joining them, and takes a line closed by its line end; a sheet
# cell (the Spreadsheet's, Picture Plot's) starts a row a line; the Program
# editor, a Worksheaf note and a dialog's one-line field (New File's name,
# its first line) keep them. A character the calculator lacks stands as
# the calculator's substitute character (screen_paste_lacking_characters.sh).
set -e
Q="$1"
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
for end in '\n' '\r\n' '\r'; do
  got=$(printf 'launch MAIN\nsetclipboard 1+1%s2+2\nsignal 1028\ndump\nkey 13\nsetclipboard 7+7%s\nsignal 1028\ndump\n' \
    "$end" "$end" | "$Q" screen - | grep '^box\|^E ')
  check "Main $end" "$got" 'box ERROR!: A text of several lines cannot go into one line.
E 0 7+7'
  got=$(printf 'launch SHEET\nsetclipboard 7\t8%s9\t11%s=A1*3\nsignal 1028\ndump\n' "$end" "$end" |
    "$Q" screen - | grep '^cell')
  check "Spreadsheet $end" "$got" 'cell A1 3 7 | 7
cell B1 3 8 | 8
cell A2 3 9 | 9
cell B2 3 11 | 11
cell A3 2 =A1*3 | 21'
  got=$(printf 'launch PICTPLOT\nsetclipboard 7\t8%s9\t10\nsignal 1028\ndump\n' "$end" | "$Q" screen - |
    grep '^cell [AB]')
  check "Picture Plot $end" "$got" 'cell A1 7
cell B1 8
cell A2 9
cell B2 10'
  got=$(printf 'launch PROGRAM\nclick 3007\nsetclipboard p1%sq2\nsignal 1028\ndump\nclick 1002\nsetclipboard a:=1%sb:=2%sc:=3\nsignal 1028\ndump\nsignal 3009\n' \
    "$end" "$end" "$end" | "$Q" screen - | grep '^field 4\|^editor\|^|')
  check "Program $end" "$got" 'field 4 p1
editor p1 N params= modified=1
| a:=1
| b:=2
| c:=3'
  got=$(printf 'launch WORKSHF\nsignal 2301 237\ntype x\nsetclipboard ab%scd\nsignal 1028\ndump\n' "$end" | "$Q" screen - |
    grep '^|')
  check "note $end" "$got" '| xab
| cd'
done
got=$(printf 'launch MAIN\nsetclipboard 2π+√(9)☃\nsignal 1028\ndump\n' | "$Q" screen - | grep '^E ')
check "lacking character" "$got" 'E 0 2π+√(9)⊠'
