#!/usr/bin/python3
"""Picture Plot's x-y graph window end to end through `qvprobe screen`:
three points typed into the sheet (A1:A3 = 1, 2, 3, B1:B3 = 3, 5, 7) and
plotted with command 2655 open the window short, beside the sheet, with the
short view; its dump names the points by their sheet texts and the view in
the status line, and in the snapshot every set pixel of Picture Plot's mark
(the data file's pattern) around each mark centre that lies in the drawing
area has the plot colour 0xF99B. Then, with DispStat on, Linear Reg shows
the result dialog of the fit as run (a = 2, b = 1 for the line through the
points), and its OK leaves the line on the graph in 0x633F. A tap on empty
space of the drawing area gives the graph the keys: + halves the view and
- brings it back. An animated
picture opened from the storage file dialog shows its first frame
stretched for the LCD-only window (311 x 401); Play Auto shows its five
frames three times, each with the point of its row alone (the rows without
a point none), and then plots every row again; Play Manual steps frame by
frame until Stop.

  graph_window_screen_check.py QVPROBE"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, rgb565, screen  # noqa: E402
from pictplot_sheet_keys import THREE_POINTS  # noqa: E402

SCRIPT = ["launch PICTPLOT"] + THREE_POINTS + ["click 2655", "dump 243", "dump pixels 243", "snapshot pp.png"]
EXPECTED = ["view x -7.7E+0 7.7E+0 y -5.2E+0 5.2E+0", "point 1 1 3", "point 2 2 5", "point 3 3 7", "status x-y"]
PLOT_COLOUR = 0xF99B
ZOOM_SCRIPT = SCRIPT[:-3] + ["down 40 470", "up 40 470", "key 43", "dump 243", "key 45", "dump 243"]
ZOOM_EXPECTED = ["view x -3.85E+0 3.85E+0 y -2.6E+0 2.6E+0", "view x -7.7E+0 7.7E+0 y -5.2E+0 5.2E+0"]
FIT_SCRIPT = SCRIPT[:-3] + ["click 1314", "dump", "key 13", "dump 243"]
FIT_EXPECTED = ["result Stat Calculation", "title Linear Reg", "form y=a·x+b", "copy Off", "row a = 2", "row b = 1",
                "curve 0 model=1 series=1 fn=0 colour=0x633F state=fitted text=2·x+1", "status x-y"]


def mark_pattern():
    path = os.path.join(HERE, "..", "data", "picture_plot_mark.tsv")
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    return [row[1] for row in rows]


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work)
        missing = first_missing(lines, EXPECTED)
        if missing is not None:
            failures.append("missing in order: %r" % missing)
        ppgraph = [l for l in lines if l.startswith("ppgraph ")]
        if not ppgraph or " tall=0 " not in ppgraph[0]:
            failures.append("the window is not short: %r" % ppgraph)
        marks = [tuple(int(v) for v in l.split()[1:]) for l in lines if l.startswith("mark ")]
        areas = [tuple(int(v) for v in l.split()[1:]) for l in lines if l.startswith("area ")]
        if [m[0] for m in marks] != [1, 2, 3] or len(areas) != 1:
            failures.append("marks %r, areas %r" % (marks, areas))
        else:
            left, top, right, bottom = areas[0]
            if top < 264:
                failures.append("the drawing area is not in the lower half: %r" % (areas[0],))
            width, height, rows = read_png(os.path.join(work, "pp.png"))
            pattern = mark_pattern()
            inside = 0
            for _, cx, cy in marks:
                for r, text in enumerate(pattern):
                    for c, ch in enumerate(text):
                        x, y = cx + c - 9, cy + r - 9
                        if ch != "#" or not (left <= x <= right and top <= y <= bottom):
                            continue
                        inside += 1
                        if rgb565(rows[y][x]) != PLOT_COLOUR:
                            failures.append("mark pixel (%d, %d) is 0x%04X" % (x, y, rgb565(rows[y][x])))
            # The first point's mark lies wholly in the area.
            if inside < sum(text.count("#") for text in pattern):
                failures.append("only %d mark pixels in the area" % inside)
        for script, expected in ((ZOOM_SCRIPT, ZOOM_EXPECTED), (FIT_SCRIPT, FIT_EXPECTED)):
            missing = first_missing(screen(qvprobe, script, work), expected)
            if missing is not None:
                failures.append("missing in order: %r" % missing)
        home = os.path.join(work, "home")
        subprocess.run([qvprobe, "picture", "make", os.path.join(home, "pics", "walk.q2p"), "310", "401", "frames",
                        "5", "start", "0", "step", "0.5"], check=True, capture_output=True, timeout=60)
        first_frame = screen(qvprobe, ["launch PICTPLOT", "filedialog 1002 pics walk.q2p", "signal 3000", "dump 243"],
                             work, home)
        graph = [l for l in first_frame if l.startswith("ppgraph ")]
        if len(graph) != 1 or not graph[0].startswith("ppgraph axes=2 tool=0 work=0 analysis=0 plot=0 frame=0") \
                or not graph[0].endswith("picture=311x401"):
            failures.append("the picture's first frame: %r" % graph)
        typed = THREE_POINTS + ["click 2655", "down 40 470", "up 40 470"]
        opened = ["launch PICTPLOT", "filedialog 1002 pics walk.q2p", "signal 3000"] + typed
        auto = opened + ["click 3003"] + ["tick 17", "dump 243"] * 16
        shown, dump = [], None
        for line in screen(qvprobe, auto, work, home):
            if line.startswith("ppgraph "):
                dump = {"work": line.split(" work=")[1].split()[0], "points": []}
                shown.append(dump)
            elif line.startswith("point ") and dump is not None:
                dump["points"].append(int(line.split()[1]))
        frames = [d["points"] for d in shown if d["work"] == "1"]
        if frames != [[2], [3], [], [], [1]] * 2 + [[2], [3], [], []] or shown[-1] != {"work": "0",
                                                                                      "points": [1, 2, 3]}:
            failures.append("automatic playback: %r" % shown)
        manual = opened + ["click 3004", "click 3022", "dump 243", "click 3020", "dump 243", "click 3021",
                           "dump 243"]
        steps = [l for l in screen(qvprobe, manual, work, home) if l.startswith("ppgraph ") or l.startswith("point ")]
        wanted = ["work=1", "point 2 2 5", "work=1", "point 1 1 3", "work=0", "point 1 1 3", "point 2 2 5",
                  "point 3 3 7"]
        if len(steps) != len(wanted) or any(w not in s for w, s in zip(wanted, steps)):
            failures.append("manual playback: %r" % steps)
    for f in failures[:20]:
        print("FAIL", f)
    if not failures:
        print("graph window screen check: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
