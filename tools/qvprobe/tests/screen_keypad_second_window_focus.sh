#!/bin/sh
# A window an application opens in place of the active window while the
# soft keyboard shows (the graph alone above it, after the setup menu's
# keyboard item) is active and takes the focus: Graph & Table's summary
# table, from the graph window's tool bar, selects its cell "x" and Right
# moves its cursor, in both orientations. The pen opens the setup menu and
# chooses its keyboard item, and presses the tool bar's summary button where
# the page shows it.
set -e
Q="$1"
fail=0
pre='launch GRAPH\ntype x^2-3x\nkey 13\nclick 3097\ntick 2\ndown 182 13\nup 182 13\ndown 190 62\nup 190 62\ntick 2\n'
for opt in "" --landscape; do
  shown=$(printf "${pre}dump controls -\n" | "$Q" screen $opt | grep '^window popup\|^control 3103 button' || true)
  if ! printf '%s\n' "$shown" | grep -q '^window popup'; then
    printf '%s: the soft keyboard did not show:\n%s\n' "${opt:-portrait}" "$shown"
    fail=1
    continue
  fi
  button=$(printf '%s\n' "$shown" | awk '$1 == "control" { print int(($4 + $6) / 2), int(($5 + $7) / 2) }')
  if [ -n "$button" ]; then press="down $button\nup $button\n"; else press='click 3103\n'; fi
  got=$(printf "${pre}${press}tick 2\ndump controls -\ndump\nkey 609\ntick 2\ndump\n" | "$Q" screen $opt |
        grep '^focus\|^cursor' | sed 's/ [0-9]* [0-9]* [0-9]* [0-9]* / /')
  expected='focus 1100 PegPrompt view =x
cursor 1 1 1
cursor 2 1 0'
  if [ "$got" != "$expected" ]; then
    printf '%s: expected:\n%s\ngot:\n%s\n' "${opt:-portrait}" "$expected" "$got"
    fail=1
  fi
done
[ $fail = 0 ] && echo ok
exit $fail
