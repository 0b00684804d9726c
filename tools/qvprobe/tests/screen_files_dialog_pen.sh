#!/bin/sh
# The Files screen by pen over a state with several folders:
# - Up in main memory goes back to the folder main;
# - Save over an item asks "Overwrite?" with OK and Cancel: Cancel stays,
#   OK saves;
# - Create Folder from the Spreadsheet's Save screen opens clear of the soft
#   keypad; the new folder takes the selection from the locked folder chosen
#   before, and the status bar shows it.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$Q" state new s.qvz
for f in f01 f02 f03; do "$Q" state mkdir s.qvz $f; done
"$Q" state put s.qvz main A 3 00000007
"$Q" state put s.qvz f01 B 3 00000008
check() {
  if [ "$1" != "$2" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
    exit 1
  fi
}
tap() { printf 'down %s %s\\nup %s %s\\n' "$1" "$2" "$1" "$2"; }
run() { printf "$1" | "$Q" screen --state s.qvz; }

got=$(run "files 0 0 f01 B\n$(tap 24 149)dump\n" | head -4)
check "$got" "files kind=0 root=0 depth=0 folder=main item=
name 
line 0 main folder open selected
line 1 A"

save="files 1 0 main A\n$(tap 55 253)"
got=$(run "${save}dump controls\n" | grep '^control 100[23] ')
check "$got" "control 1003 button 215 238 312 272 - Cancel
control 1002 button 9 238 106 272 - OK"
got=$(run "$save$(tap 263 255)dump\nkey 27\n$save$(tap 57 255)" | sed -n '1p;/^files result/p')
check "$got" "files kind=1 root=0 depth=0 folder=main item=A
files result=1003 folder=main item=A
files result=1006 folder=main item=A"

# f01 locked through the Variable Manager, then chosen on the Save screen.
run "key 13\nsignal 1904\n$(tap 100 105)click 2703\n" >/dev/null
sheet="launch SHEET\nclick 1041\n$(tap 100 200)click 106\n"
got=$(run "${sheet}dump controls\n" | grep '^window')
check "$got" "window dialog 10 155 309 284 modal Create Folder
window popup 2 285 317 495 plain 
window dialog 3 71 316 279 modal Spreadsheet
window frame 0 0 319 527 plain "
got=$(run "${sheet}type new1\n$(tap 64 266)dump\n" | grep -v '^line 0 f0[23]')
check "$got" "files kind=1 root=0 depth=0 folder=new1 item=
name 
status Dir:new1
line 0 new1 folder selected
end snapshots=0 errors=0 watchdog=0"
echo ok
