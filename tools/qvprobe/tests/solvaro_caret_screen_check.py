"""Solvaro 2's caret after EXE on the last line, read from the LCD: the line
keeps the focus (a new empty line opens below it), so the caret stands at
the end of x+1=3 and none is drawn on the new line; the 5 typed next goes
to x+1=3, where the caret is."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, screen  # noqa: E402

SCRIPT = ["launch SOLV2", "type 1=1", "key 13", "type x+1=3", "key 13", "snapshot caret.png", "type 5", "dump"]


def carets(rows, left, right, top, bottom):
    """The dark vertical runs at least 8 pixels long in the area: (x, first
    row, last row)."""
    found = []
    for x in range(left, right):
        dark = [y for y in range(top, bottom) if sum(rows[y][x]) < 150]
        if len(dark) >= 8 and dark[-1] - dark[0] == len(dark) - 1:
            found.append((x, dark[0], dark[-1]))
    return found


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work)
        missing = first_missing(lines, ["solvaro rows=3 zones=1 focus=1", "line 0 0 1=1", "line 1 0 x+1=35", "line 2 0 "])
        if missing is not None:
            sys.exit("missing: %s\n%s" % (missing, "\n".join(lines)))
        _, _, rows = read_png(os.path.join(work, "caret.png"))
        # The text x+1=3 (line 1, below 1=1) spans x 45 to 103 on rows 180
        # to 202; the new line lies below it.
        on_line = [c for c in carets(rows, 100, 300, 176, 204) if c[1] <= 195 <= c[2]]
        below = carets(rows, 40, 300, 204, 270)
        if not on_line or below:
            sys.exit("caret on the line: %s, on the new line: %s" % (on_line, below))
    print("ok")


if __name__ == "__main__":
    main()
