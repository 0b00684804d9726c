#!/usr/bin/python3
"""The graph window's Graph Editor, G-Solve and variable sliders end to end
through `qvprobe screen`:

- the Graph Editor (3015) from the graph window: the first template in py1,
  EXE ticks it, Draw adds its function curve (model 13, fn 1, its colour);
  a new start shows the line kept, ticked;
- G-Solve on the quadratic fitted to (0,0), (1,1), (2,0): Root from xmin,
  the next root to the right (609), Max; status, dump line and the system
  variables xc and yc (read from their item bytes); ESC removes the result;
- "Dynamic": the slider window of py1 = a·x+b, Auto Play (the "(" key)
  steps a on timer 1003 (9 ticks), ESC stops it with "Break"; after the
  editor's Close a step by hand still draws the stored formula.

  graph_analysis_screen_check.py QVPROBE"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402
from pictplot_sheet_keys import typed_points  # noqa: E402

OPEN = ["launch PICTPLOT", "click 2655", "down 40 470", "up 40 470"]
EDITOR = OPEN + ["click 3015", "dump", "click 3143", "dump", "key 13", "dump", "click 2050", "dump 243", "menu"] + \
    OPEN + ["click 3015", "dump"]
EDITOR_EXPECTED = [
    "grapheditor focus=1", "line 1 py1: 0 0x633F ", "line 5 py5: 0 0x0000 ",
    "line 1 py1= 0 0x633F a·x+b",
    "grapheditor focus=2", "line 1 py1= 1 0x633F a·x+b",
    "curve 0 model=13 series=1 fn=1 colour=0x633F state=fitted text=a·x+b",
    "line 1 py1= 1 0x633F a·x+b",
]

ONE = "010000000000000000000010"  # 1E+0, the 12-byte decimal record
# The names of xc and yc: the system-variable tokens 0xE430 and 0xE431 as
# raw bytes (carried through str by surrogateescape).
XC, YC = "\udce40", "\udce41"

SHEET = ["launch PICTPLOT"] + typed_points("012", "010")
GSOLVE = SHEET + OPEN[1:] + ["click 2282", "key 13", "click 3060", "dump 243", "key 609", "dump 243",
                             "click 3061", "dump 243", "item system " + XC, "item system " + YC, "key 27",
                             "dump 243"]
GSOLVE_EXPECTED = [
    "status x,y:(0,0)", "gsolve command=3060 x=0 y=0 flags=0x0000",
    "status x,y:(2,0)", "gsolve command=3060 x=2 y=0 flags=0x0000",
    "status x,y:(1,1)", "gsolve command=3061 x=1 y=1 flags=0x0000",
    "item system " + XC + " type=1 " + ONE, "item system " + YC + " type=1 " + ONE,
    # ESC takes the result away: the status names the view again.
    "ppgraph axes=2 tool=0 work=0 analysis=0 plot=3 frame=0 tall=0 frozen=0 picture=none", "status x-y",
]

DYNAMIC = OPEN + ["click 3015", "click 3143", "key 13", "click 2051", "dump 243", "key 40", "tick 9", "dump 243",
                  "key 27", "dump", "key 13", "tick 18", "dump 243"]
DYNAMIC_EXPECTED = [
    "curve 0 model=13 series=1 fn=1 colour=0x633F state=fitted text=a·x+b", "slider a 1E+0 passes=0 playing=0",
    "slider a 2E+0 passes=2 playing=1",
    # Stopped: the next ticks change nothing.
    "box ERROR!: Break", "slider a 2E+0 passes=0 playing=0",
]

# The editor opened again and closed (no entries come back, the sliders
# stay): a slider step by hand still draws py1 from its stored text.
REOPENED = OPEN + ["click 3015", "click 3143", "key 13", "click 2051", "click 3015", "down 262 256", "up 262 256",
                   "key 609", "dump 243"]
REOPENED_EXPECTED = ["curve 0 model=13 series=1 fn=1 colour=0x633F state=fitted text=a·x+b",
                     "slider a 2E+0 passes=0 playing=0"]


def run(qvprobe, lines):
    with tempfile.TemporaryDirectory() as work:
        out = subprocess.run([qvprobe, "screen"], input=("\n".join(lines) + "\n").encode("utf-8", "surrogateescape"),
                             capture_output=True, cwd=work, timeout=60, check=True).stdout
    return out.decode("utf-8", "surrogateescape").splitlines()


def in_order(name, lines, expected, failures):
    missing = first_missing(lines, expected)
    if missing is not None:
        failures.append("%s: missing in order: %r" % (name, missing))


def main():
    qvprobe = sys.argv[1]
    failures = []
    in_order("editor", run(qvprobe, EDITOR), EDITOR_EXPECTED, failures)
    gsolve = run(qvprobe, GSOLVE)
    in_order("gsolve", gsolve, GSOLVE_EXPECTED, failures)
    if gsolve and gsolve[-2].startswith("gsolve "):
        failures.append("gsolve: the result outlives ESC")
    in_order("dynamic", run(qvprobe, DYNAMIC), DYNAMIC_EXPECTED, failures)
    in_order("reopened", run(qvprobe, REOPENED), REOPENED_EXPECTED, failures)
    for f in failures:
        print("FAIL", f)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
