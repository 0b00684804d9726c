"""The Spreadsheet's chart window end to end through `qvprobe screen`: A1:A3
charted as clustered columns from the sheet, Toggle Axes, a pie and Undo/
Redo print the chart lines in order, and every pixel strictly inside each
drawn bar of the snapshot has the series colour."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, rgb565, screen  # noqa: E402

SCRIPT = ["launch SHEET", "key 49", "key 13", "key 51", "key 13", "key 50", "key 13", "click 1030", "click 2260",
          "dump", "click 2016", "dump", "click 2256", "dump", "click 3846", "dump", "dump shapes",
          "snapshot chart.png"]
EXPECTED = [
    "chart type=5 series=1 points=3 orientation=columns axes=2 markers=1 lines=1",
    "series 0 A 0x633F",
    "toolbar types=1",
    "chart type=5 series=1 points=3 orientation=columns axes=0 markers=1 lines=1",
    "chart type=11 series=1 points=3 orientation=columns axes=0 markers=1 lines=1",
    "chart type=5 series=1 points=3 orientation=columns axes=0 markers=1 lines=1",
]


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work)
        out = "\n".join(lines)
        missing = first_missing(lines, EXPECTED)
        if missing is not None:
            sys.exit("missing in order: %s\n%s" % (missing, out))
        bars = [line.split() for line in lines if line.startswith("bar ")]
        if len(bars) != 3:
            sys.exit("expected three bars:\n" + out)
        _, _, rows = read_png(os.path.join(work, "chart.png"))
        for bar in bars:
            left, top, right, bottom = (int(v) for v in bar[3:7])
            colour = int(bar[7], 16)
            for y in range(top + 1, bottom):
                for x in range(left + 1, right):
                    if rgb565(rows[y][x]) != colour:
                        sys.exit("pixel (%d, %d) of %s is 0x%04X" % (x, y, " ".join(bar), rgb565(rows[y][x])))
    print("ok")


if __name__ == "__main__":
    main()
