#!/bin/sh
# INPUT in the Variable Manager's "library" view, which its View menu opens
# over it: both windows close, the chosen name is pasted into the field the
# manager was opened from, and the keys typed next go on into that field
# (Main's entry line, Differential Calculus' function line; both
# orientations). The menu command is chosen through the menus; choosing it
# had closed the manager while its loop went on, so that nothing was pasted
# and the keys went nowhere.
set -e
Q="$1"
fail=0
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    fail=1
  fi
}
for orientation in portrait landscape; do
  if [ $orientation = portrait ]; then opt=""; else opt="--landscape"; fi
  for app in MAIN DIFFCALC; do
    got=$(printf 'store library abc 0 1+2\nlaunch %s\ntick 2\nclick 1904\nclick 2706\nkey 607\ntap 2504\ntick 2\ntype 7\ndump controls Z\n' \
            "$app" | "$Q" screen $opt | grep -E '^(window|focus) ' | sed 's/^\(focus [0-9]* [A-Za-z]*\) [0-9 ]*/\1 /' \
            | tr '\n' '|')
    case $app in MAIN) id="2201";; DIFFCALC) id="3317";; esac
    if [ $orientation = portrait ]; then frame="window frame 0 0 319 527 plain "; else frame="window frame 0 0 527 319 plain "; fi
    check "$orientation $app" "$got" "${frame}|focus $id MathWindowQV edit =library\\abc7|"
  done
done
exit $fail
