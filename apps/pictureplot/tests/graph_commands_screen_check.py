#!/usr/bin/python3
"""Picture Plot's x-y graph window commands end to end through `qvprobe
screen`: three points typed into the sheet and plotted; a tap on empty
space of the drawing area gives the graph window the focus; DispStat off
and Linear Reg leave the line 2·x+1 in 0x633F without the result dialog
(and DispStat stays off in the sheet, so a graph window opened again from
it fits without the dialog too);
Plot takes the plot tool, and a tap at the drawing area's centre writes
point 4 as the world point of the tapped pixel (computed in decimals from
the dumped view and area) rounded to four digits after the first, its mark
within one pixel of the tap; Clear All with OK leaves no point and no
curve. Then ESC during Play Auto of an animated picture is its Break: the
"Break" box, and plotting again with every row.

  graph_commands_screen_check.py QVPROBE"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402
from pictplot_sheet_keys import THREE_POINTS  # noqa: E402

TYPED = THREE_POINTS + ["click 2655"]
FOCUS = ["down 40 470", "up 40 470"]
# `dump` after the fit shows the active window: the result dialog when it opened.
SCRIPT = ["launch PICTPLOT"] + TYPED + FOCUS + ["click 2302", "click 2281", "dump", "dump 243", "click 2655",
                                                "dump pixels 243"]
# DispStat turned off in the graph window is the sheet's too: a graph window
# opened again from the sheet fits without the result dialog.
REOPENED = ["launch PICTPLOT"] + TYPED + FOCUS + ["click 2302", "click 2656", "dump", "key 27", "click 2655"] + FOCUS \
    + ["click 2281", "dump"]


def in_order(lines, wanted, failures):
    missing = first_missing(lines, wanted)
    if missing is not None:
        failures.append("missing in order: %r" % missing)


def rounded_to_digits(got, exact):
    """The cell's text is the world point rounded to four digits after the
    first (a hair allowed for a point on a half)."""
    if exact == 0:
        return got == 0
    unit = Decimal(10) ** (exact.adjusted() - 4)
    return abs(got - exact) <= unit / 2 * Decimal("1.000001")


def main():
    getcontext().prec = 30
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work)
        in_order(lines, ["curve 0 model=1 series=1 fn=0 colour=0x633F state=fitted text=2·x+1", "status x-y",
                         "ppgraph axes=2 tool=1 *"], failures)
        if any(l.startswith("result ") for l in lines):
            failures.append("the result dialog showed with DispStat off")
        reopened = screen(qvprobe, REOPENED, work)
        sheet = [l for l in reopened if l.startswith("pictureplot ")]
        if len(sheet) != 1 or " dispstat=0 " not in sheet[0]:
            failures.append("the sheet's DispStat after the graph window's: %r" % sheet)
        if any(l.startswith("result ") for l in reopened) or not any(l.startswith("curve 0 model=1 ") for l in reopened):
            failures.append("the window opened again fitted with the result dialog: %r" % reopened[-12:])
        area = [tuple(int(v) for v in l.split()[1:]) for l in lines if l.startswith("area ")]
        view = [l.split() for l in lines if l.startswith("view ")]
        if len(area) != 1 or not view:
            failures.append("no area or view: %r %r" % (area, view))
        else:
            left, top, right, bottom = area[0]
            x, y = (left + right) // 2, (top + bottom) // 2
            tapped = screen(qvprobe, SCRIPT + ["down %d %d" % (x, y), "up %d %d" % (x, y), "dump pixels 243",
                                               "click 1914", "click 1002", "dump 243"], work)
            points = [l.split() for l in tapped if l.startswith("point 4 ")]
            marks = [tuple(int(v) for v in l.split()[2:]) for l in tapped if l.startswith("mark 4 ")]
            if len(points) != 1 or len(marks) != 1:
                failures.append("point 4 / mark 4: %r %r" % (points, marks))
            else:
                mx, my = marks[0]
                if abs(mx - x) > 1 or abs(my - y) > 1:
                    failures.append("mark 4 at %r, tapped (%d, %d)" % (marks[0], x, y))
                # The drawing area's client maps onto the view: its top left
                # pixel is (xmin, ymax), its width and height the ranges.
                _, _, xmin, xmax, _, ymin, ymax = view[-1]
                xmin, xmax, ymin, ymax = (Decimal(v) for v in (xmin, xmax, ymin, ymax))
                wx = xmin + (x - left) * (xmax - xmin) / (right - left)
                wy = ymax - (y - top) * (ymax - ymin) / (bottom - top)
                X, Y = Decimal(points[0][2]), Decimal(points[0][3])
                for got, near in ((X, wx), (Y, wy)):
                    if not rounded_to_digits(got, near):
                        failures.append("point 4 %s against the pixel's %s" % (got, near))
            cleared = tapped[max(i for i, l in enumerate(tapped) if l.startswith("ppgraph ")):]
            if any(l.startswith("point ") or l.startswith("curve ") for l in cleared) or "status x-y" not in cleared:
                failures.append("after Clear All: %r" % cleared)
        home = os.path.join(work, "home")
        subprocess.run([qvprobe, "picture", "make", os.path.join(home, "pics", "walk.q2p"), "310", "401", "frames",
                        "5", "start", "0", "step", "0.5"], check=True, capture_output=True, timeout=60)
        played = screen(qvprobe, ["launch PICTPLOT", "filedialog 1002 pics walk.q2p", "signal 3000"] + TYPED + FOCUS
                        + ["click 3003", "tick 17", "tick 17", "dump 243", "key 27", "dump", "key 13", "dump 243"],
                        work, home)
        if "box ERROR!: Break" not in played:
            failures.append("ESC during playback showed no Break: %r" % [l for l in played if l.startswith("box")])
        graph = [l for l in played if l.startswith("ppgraph ")]
        if len(graph) != 2 or " work=1 " not in graph[0] or " work=0 " not in graph[1]:
            failures.append("ESC during playback: %r" % graph)
        else:
            last = played[played.index(graph[1]):]
            if [l.split()[1] for l in last if l.startswith("point ")] != ["1", "2", "3"]:
                failures.append("after ESC: %r" % last)
    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
