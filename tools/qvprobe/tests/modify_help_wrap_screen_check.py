"""Graph & Table's Modify step dialog in portrait: its help text is wrapped
to its box, read from the LCD. No text line runs into the box's right edge
(a line cut there loses its words), the text takes more than the four lines
an unwrapped text shows, and its last line ends inside the box (or a scroll
bar reaches it). In landscape the dialog has no help box."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

OPEN = ["launch GRAPH", "type 2x+1", "key 13", "click 3097", "click 3007"]
HELP_ID = "1089"
# The help box on the portrait LCD (left, top, right, bottom).
BOX = (8, 52, 308, 196)


def dark(pixel):
    return sum(pixel) < 384


def text_bands(rows, box):
    """The (top, bottom) rows of the text lines drawn in the box."""
    left, top, right, bottom = box
    bands, start = [], None
    for y in range(top, bottom + 1):
        inked = any(dark(rows[y][x]) for x in range(left, right + 1))
        if inked and start is None:
            start = y
        if not inked and start is not None:
            bands.append((start, y - 1))
            start = None
    if start is not None:
        bands.append((start, bottom))
    return bands


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, OPEN + ["dump controls Z", "snapshot s.png"], work)
        _, _, rows = read_png(os.path.join(work, "s.png"))
        left, top, right, bottom = BOX
        edge = [(x, y) for y in range(top, bottom + 1) for x in range(right - 3, right + 1) if dark(rows[y][x])]
        if edge:
            failures.append("portrait: text drawn at the box's right edge, first at %s" % (edge[0],))
        bands = text_bands(rows, BOX)
        if len(bands) <= 4:
            failures.append("portrait: %d text lines, the text is not wrapped" % len(bands))
        runs_past = [line for line in lines if line.startswith("overflow %s " % HELP_ID) and " v " in line
                     and line.split()[9] == "-"]
        if bands and bands[-1][1] >= bottom and runs_past:
            failures.append("portrait: the text runs past the box's bottom without a bar: " + runs_past[0])
        lines = screen(qvprobe, OPEN + ["dump controls Z"], work, options=["--landscape"])
        if not any(line.startswith("window dialog ") and line.endswith(" Modify") for line in lines):
            failures.append("landscape: no Modify dialog:\n" + "\n".join(lines))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
