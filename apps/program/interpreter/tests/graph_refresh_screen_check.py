#!/usr/bin/python3
"""The graph window beside Main follows what a Main line or a program does
to the graphs, through `qvprobe screen`:

- a program run from Main that changes a graph setting (ViewWindow,
  ZFactor, GraphType, SetSketchColor, SetInequalityPlot) makes the empty
  graph beside Main draw again (its last draw command 3097; it stayed 0);
- DelVar y1, typed in Main or run in a program, takes the drawn y1 = x^2
  off the graph at once: the snapshot's graph area keeps none of the
  curve's pixels (colour 0x633F), which it had after the Define;
- a program that stores a variable a graphed function reads (2=>a, with
  y1 = a.x + 1 drawn for a = 1) makes the graph draw y = 2x + 1 at once:
  the curve's pixels become those of a session that stored 2 in a before
  the Define.

  graph_refresh_screen_check.py QVPROBE"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, rgb565, screen  # noqa: E402

BESIDE_MAIN = ["launch MAIN", "signal 2301 204", "down 160 150", "up 160 150"]
FOCUS_GRAPH = ["down 160 400", "up 160 400", "dump"]
SETTINGS = ["ViewWindow −2,2,1,−3,3,1", "ZFactor 3,3", 'GraphType "r="', "SetSketchColor ColorRed",
            "SetInequalityPlot Union"]
CURVE = 0x633F
# The graph's drawing area in the lower half of the split view.
GRAPH_ROWS = range(290, 470)
GRAPH_COLUMNS = range(6, 314)

DELETIONS = [
    ("a Main line", [], "DelVar y1"),
    ("a program", ["store main dv 0 DelVar y1"], "dv()"),
]
STORE = "\u21d2"
SLOPE_FUNCTION = "Define y1(x)=a\u00b7x+1"


def curve_set(path):
    _, _, rows = read_png(path)
    return {(x, y) for y in GRAPH_ROWS for x in GRAPH_COLUMNS if rgb565(rows[y][x]) == CURVE}


def curve_pixels(path):
    return len(curve_set(path))


def main():
    qvprobe = sys.argv[1]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for command in SETTINGS:
            lines = screen(qvprobe, ["store main gp 0 " + command] + BESIDE_MAIN + ["type gp()", "key 13"] +
                           FOCUS_GRAPH, work)
            missing = first_missing(lines, ["graph kind=204 state=1 layout=half draw=3097 graphs=0"])
            if missing is not None:
                print("%s: missing %r in\n%s" % (command, missing, "\n".join(lines)))
                failed += 1
        for how, store, line in DELETIONS:
            lines = screen(qvprobe, store + BESIDE_MAIN + ["type Define y1(x)=x^2", "key 13", "snapshot drawn.png",
                                                           "type " + line, "key 13", "snapshot deleted.png"], work)
            drawn = curve_pixels(os.path.join(work, "drawn.png"))
            left = curve_pixels(os.path.join(work, "deleted.png"))
            if drawn < 50 or left != 0:
                print("DelVar y1 in %s: %d curve pixels after Define, %d after DelVar" % (how, drawn, left))
                failed += 1
        # A program's store of a variable the graph reads.
        lines = ["store main st 0 2%sa" % STORE] + BESIDE_MAIN + ["type 1%sa" % STORE, "key 13",
                                                              "type " + SLOPE_FUNCTION, "key 13",
                                                              "snapshot before.png", "type st()", "key 13",
                                                              "snapshot after.png"]
        screen(qvprobe, lines, work)
        screen(qvprobe, BESIDE_MAIN + ["type 2%sa" % STORE, "key 13", "type " + SLOPE_FUNCTION, "key 13",
                                       "snapshot reference.png"], work)
        before, after, reference = (curve_set(os.path.join(work, name))
                                    for name in ("before.png", "after.png", "reference.png"))
        if len(after) < 50 or after != reference or before == after:
            print("2%sa in a program: the graph of y1 = a.x+1 did not follow (%d, %d, %d curve pixels)" %
                  (STORE, len(before), len(after), len(reference)))
            failed += 1
    print("%d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
