"""Geometry's Edit > Style under the pen, read from the LCD: the Style and
Color dialogs a command opens inside its drawing bracket are drawn (their
title bars where the dialog stands), a line colour chosen by the pen goes to
the selected segment (it is drawn in it, the dialog opened again shows it),
and Esc closes the dialog with nothing changed."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

SEGMENT = ["launch GEOM", "click 2143", "click 2049", "down 66 282", "up 66 282", "down 253 282", "up 253 282",
           "click 2114", "down 160 282", "up 160 282"]
POINT = ["launch GEOM", "click 2143", "click 2048", "down 160 219", "up 160 219", "click 2114", "down 160 219",
         "up 160 219"]


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


TITLE_BAR = (107, 105, 107)
RED = (255, 49, 49)
CASES = [
    # (script, snapshot, pixel, colour): the Style dialog's title bar.
    (SEGMENT + ["click 2138", "snapshot s.png"], (150, 115), TITLE_BAR),
    # The point's Color dialog (its title bar).
    (POINT + ["click 2138", "snapshot s.png"], (150, 115), TITLE_BAR),
    # Line Color > Red, OK, OK: the segment is drawn red.
    (SEGMENT + ["click 2138"] + tap(260, 248) + tap(20, 236) + tap(57, 356) + tap(57, 356) + ["snapshot s.png"],
     (100, 282), RED),
    # Style again shows the red line colour.
    (SEGMENT + ["click 2138"] + tap(260, 248) + tap(20, 236) + tap(57, 356) + tap(57, 356) +
     ["click 2138", "snapshot s.png"], (260, 248), RED),
]


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for script, (x, y), colour in CASES:
            screen(qvprobe, script, work)
            _, _, rows = read_png(os.path.join(work, "s.png"))
            if tuple(rows[y][x]) != colour:
                failures.append("%s: pixel (%d, %d) is %s, not %s" % (script[-2], x, y, rows[y][x], colour))
        # Esc closes the Style dialog: the drawing is back with its selection.
        lines = screen(qvprobe, SEGMENT + ["click 2138", "key 27", "dump"], work)
        if any(line.startswith("dialog ") for line in lines) or "object - 10 s -3E+0 0E+0 3E+0 0E+0" not in lines:
            failures.append("Esc:\n" + "\n".join(lines))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
