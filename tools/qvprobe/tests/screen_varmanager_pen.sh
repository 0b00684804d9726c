#!/bin/sh
# The Variable Manager by pen over a state with 16 folders (more than its
# lists show) and a program, a function and numbers:
# - Delete asks "Delete folders?" with OK and Cancel; Escape and Cancel keep
#   the folders, Enter and OK delete the highlighted empty one when none is
#   checked;
# - the folder list and the drop-downs (current folder, Variable Type, the
#   Move chooser) scroll to the entries past their first lines;
# - viewing a program or a function shows its body;
# - INPUT into the Spreadsheet's entry line adds the name at the caret.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
for f in f01 f02 f03 f04 f05 f06 f07 f08 f09 f10 f11 f12 f13 f14 f15; do "$Q" state mkdir s.qvz $f; done
"$Q" state put s.qvz main A 3 00000007
"$Q" state put s.qvz f01 A 3 00000007
printf 'store f02 p 0 \\pn\\pFor 1\342\207\222i To n\\x0dPrint i\\x0dNext\nstore f02 g 3 \\px,y\\px+y\n' |
  "$Q" screen --state s.qvz >/dev/null
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
run() {
  cp s.qvz t.qvz
  printf "$1" | "$Q" screen --state t.qvz
}
tap() { printf 'down %s %s\\nup %s %s\\n' "$1" "$2" "$1" "$2"; }
repeat() {
  i=0
  while [ $i -lt "$1" ]; do tap "$2" "$3"; i=$((i + 1)); done
}
manager="key 13\nsignal 1904\n"
f02=$(tap 100 129)

# The question's buttons; each answer, the highlighted f03 alone.
f03=$(tap 100 153)
got=$(run "$manager${f03}click 2705\ndump controls\n" | grep '^control 100[23] ')
check "$got" "control 1003 button 215 238 312 272 - Cancel
control 1002 button 9 238 106 272 - OK"
for answer in "key 27" "$(tap 263 255)" "key 13" "$(tap 57 255)"; do
  got=$(run "$manager${f03}click 2705\n$answer\ndump\n" | sed -n '1p;4p')
  case "$answer" in
    key\ 27|*263*) check "$got" "varmanager form=1 current=main first=0 count=16
row 3 f03 0Vars" ;;
    *) check "$got" "varmanager form=1 current=main first=0 count=15
row 3 f04 0Vars" ;;
  esac
done

# The folder list's scroll bar reaches the folders past its 14 lines.
got=$(run "$manager$(repeat 2 299 418)dump\n" | sed -n '1p;15p')
check "$got" "varmanager form=1 current=main first=2 count=16
row 14 main 1Vars"

# The current-folder drop-down scrolls up to f01.
got=$(run "$manager$(tap 295 76)$(repeat 11 292 108)$(tap 150 107)dump\n" | head -1)
check "$got" "varmanager form=1 current=f01 first=0 count=16"

# f02's variables: Variable Type scrolls down to its last filter, MEM.
display="$manager$f02$f02"
got=$(run "${display}click 2717\n$(tap 294 66)$(repeat 7 291 214)$(tap 100 215)$(tap 56 258)dump\n" | head -1)
check "$got" "variables folder=f02 filter=MEM first=0 count=0"

# The Move chooser (its list opens upwards, where the dialog has more room)
# scrolls up to f01, where p goes.
got=$(run "$display$(tap 100 128)click 2712\n$(tap 294 172)$(repeat 11 291 53)$(tap 100 46)$(tap 56 260)$(tap 208 475)$(tap 100 105)$(tap 100 105)dump\n" | head -3)
check "$got" "variables folder=f01 filter=ALL first=0 count=2
row 1 A INT 24
row 2 p PRGM 100"

# The view of p and of g: their bodies.
got=$(run "$display$(tap 100 128)$(tap 100 128)dump\n" | head -2)
check "$got" "dialog p
text For 1⇒i To n\\rPrint i\\rNext"
got=$(run "$display$(tap 100 104)$(tap 100 104)dump\n" | head -2)
check "$got" "dialog g
text x+y"

# INPUT of f01 into the Spreadsheet's entry line "1+".
got=$(run "launch SHEET\ntype 1+\nclick 1904\n$(tap 100 105)$(tap 100 475)dump\ntype 2\nkey 13\ndump\n" | sed -n '2p;/^cell/p')
check "$got" "entry 1+f01
cell A1 1 1+f012 | 1+f012"
echo ok
