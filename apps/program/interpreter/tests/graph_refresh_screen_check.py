#!/usr/bin/python3
"""The graph window beside Main follows what a Main line or a program does
to the graphs, through `qvprobe screen`:

- a program run from Main that changes a graph setting (ViewWindow,
  ZFactor, GraphType, SetSketchColor, SetInequalityPlot) makes the empty
  graph beside Main draw again (its last draw command 3097; it stayed 0);
- DelVar y1, typed in Main or run in a program, takes the drawn y1 = x^2
  off the graph at once: the snapshot's graph area keeps none of the
  curve's pixels (colour 0x633F), which it had after the Define.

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


def curve_pixels(path):
    _, _, rows = read_png(path)
    return sum(1 for y in GRAPH_ROWS for x in GRAPH_COLUMNS if rgb565(rows[y][x]) == CURVE)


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
    print("%d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
