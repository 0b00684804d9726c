#!/bin/sh
# A notebook with a Numeric Solver, a Financial, a Probability and a graph
# strip, each edited in place (closing one leaves the focus on the text
# strip after it, where the next one is inserted), written to its file by leaving the notebook;
# the file, renamed, opened by a second run as the pending file of another
# module: every strip opens on the same content.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
got=$(printf '%s\n' 'launch WORKSHF' \
  'signal 2301 217' 'type 2x+1=7' 'key 13' 'click 3845' \
  'signal 2301 236' 'click 2900' 'type 365' 'key 13' 'type 5' 'key 13' 'type -1000' 'key 13' 'click 3203' \
  'click 3845' \
  'signal 2301 231' 'tap 804' 'key 8' 'type 5' 'tap 805' 'key 8' 'type 1' 'tap 1002' 'click 3845' \
  'signal 2301 204' 'graphfn 1 3123 0x633F x^3-3x' 'click 3097' \
  'down 160 380' 'move 180 380' 'move 200 380' 'up 200 380' 'click 3845' 'dump' 'menu' |
  "$Q" screen --home "$dir" -)
strips=$(printf 'notebook strips=9 focus=9\nT \nP217 \nT \nP236 \nT \nP231 \nT \nP204 \nT ')
want=$(printf 'graphfn 1 code=0\n%s\nend snapshots=0 errors=0 watchdog=0' "$strips")
[ "$got" = "$want" ] || { printf 'written:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
mv "$dir/main.SHF/Worksheaf Save.WSX" "$dir/main.SHF/strips.WSX"
got=$(printf '%s\n' 'pending main.SHF strips.WSX' 'launch WORKSHF' 'dump' \
  'key 607' 'signal 2500' 'dump' 'click 3845' 'key 607' 'signal 2500' 'dump' \
  'click 3845' 'key 607' 'signal 2500' 'dump' 'click 3845' 'key 607' 'signal 2500' 'dump' |
  "$Q" screen --home "$dir" -)
want=$(cat <<'END'
notebook strips=9 focus=1
T 
P217 
T 
P236 
T 
P231 
T 
P204 
T 
numsolve conv=1ᴱ-10
equation 2·x+1=7
var 1 x - 1 0
bound Lower -9ᴱ+999
bound Upper 9ᴱ+999
status Deg Real 1ᴱ-10
focus var 1
financial page=0 history=1/1
field 0 Days|365
field 1 I%|5
field 2 PV|-1000
field 3 SI|50
field 4 SFV|
status |365||
help Number of days in investment period
notebook page=0 raised=0
probability count=1 mode=1 title=1 Die  
entry 1 [ 0 1 1 Die  \rNumber of trials:   5\rFaces on dice:  1
entry 2 R 0 1 [[1],[5]]
entry 3 R 0 0 {1,1,1,1,1}
graph kind=204 state=1 layout=half draw=3097 graphs=1
view -9.7E+0 5.7E+0 1E+0 5E-2 -4.6E+0 4.6E+0 1E+0 5E-2 0E+0 3.6E+2 3E+0
record 1 0x108 0x633F
marks 0
area 0E+0
text 
end snapshots=0 errors=0 watchdog=0
END
)
[ "$got" = "$want" ] || { printf 'opened:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
