#!/bin/sh
# Paste in the Spreadsheet's entry line (tapped, then typed into) takes the
# text another program put on the host clipboard since this program last
# exchanged with it, as every other paste does: "1", then Paste of the
# host's "23", stores 123; a second Paste takes the same text again.
set -e
Q="$1"
got=$(printf 'launch SHEET\ndown 150 470\nup 150 470\ntype 1\nsetclipboard 23\nsignal 1028\nsignal 1028\nkey 13\ndump\n' |
  "$Q" screen - | grep '^cell ')
expected='cell A1 3 12323 | 12323'
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"
  exit 1
fi
