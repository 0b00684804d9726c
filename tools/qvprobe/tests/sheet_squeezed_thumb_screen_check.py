"""The Spreadsheet grid's vertical scroll bar beside the landscape Cell
Viewer, read from the LCD: its track between the two arrows is 6 pixels
long, shorter than a landscape thumb (10 pixels), so the thumb is drawn as
long as the track and whole inside it, with the rounded corners of its top
and bottom rows, rather than pushed up under the up arrow with its top cut
off."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, screen  # noqa: E402

SCRIPT = ["launch SHEET", "click 2630", "dump controls", "snapshot bar.png"]
GREY = (0xAD, 0xAA, 0xAD)


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work, options=["--landscape"])
        missing = first_missing(lines, ["control 1000 scroll 499 70 523 125 - "])
        if missing is not None:
            sys.exit("missing: %s\n%s" % (missing, "\n".join(lines)))
        _, _, rows = read_png(os.path.join(work, "bar.png"))
        # The arrows are grey from row 72 to 93 and from 102 to 123; the
        # thumb is the grey run between them in the bar's middle column.
        thumb = [y for y in range(94, 102) if rows[y][512] == GREY]
        if not thumb or thumb[-1] - thumb[0] != len(thumb) - 1:
            sys.exit("no thumb between the arrows: %s" % thumb)
        top, bottom = thumb[0], thumb[-1]
        # A whole button: its top and bottom rows end in a rounded corner at
        # the left (not grey), the rows within are grey to the edge.
        corners = [rows[top][500] != GREY, rows[bottom][500] != GREY, rows[top + 1][500] != rows[top][500]]
        if not all(corners):
            sys.exit("thumb rows %d to %d cut off: %s" % (top, bottom, corners))
    print("ok")


if __name__ == "__main__":
    main()
