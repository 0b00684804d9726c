"""The Program editor's caret and rows, read from the LCD in both
orientations: lines of 7 typed one a line, then 77 on the next line (the
9th, and the 27th, which lies past the editor's view until it scrolls).
The caret must stand on the drawn row of the typed line, just after its
second 7, inside the editor's shown part: the rows are drawn, the caret is
placed, the visible lines are counted and the view is scrolled at one row
height."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402


def script(lines_before, picture):
    lines = ["launch PROGRAM", "signal 3007", "key 113", "signal 1002"]
    for _ in range(lines_before):
        lines += ["type 7", "key 13"]
    return lines + ["type 77", "tick 2", "snapshot %s" % picture, "dump controls 77", "dump"]


def glyph_top(rows, left, right, top, bottom):
    """The first row of dark pixels in the area, or None."""
    for y in range(top, bottom + 1):
        if any(sum(rows[y][x][:3]) < 200 for x in range(left, right + 1)):
            return y
    return None


def caret_and_glyph(qvprobe, landscape, lines_before, work):
    """(where, caret fields, first ink row of the 7 just before the caret)
    of a run, or (where, failure text, None)."""
    picture = "rows%d%s.png" % (lines_before, "l" if landscape else "")
    out = screen(qvprobe, script(lines_before, picture), work, options=["--landscape"] if landscape else [])
    where = "%s, 77 on line %d" % ("landscape" if landscape else "portrait", lines_before + 1)
    if "cursor %d" % (lines_before + 1) not in out:
        return where, "the editor's caret is not on the typed line\n" + "\n".join(out), None
    caret = next((line.split() for line in out if line.startswith("caret ")), None)
    if caret is None or caret[4] != "shown" or caret[6] != "PegEditBox":
        return where, "no caret shown in the editor: %s" % caret, None
    x, y, height = int(caret[1]), int(caret[2]), int(caret[3])
    top, bottom = int(caret[8]), int(caret[10])
    if y < top or y + height - 1 > bottom:
        return where, "the caret (rows %d to %d) lies outside the editor's rows %d to %d" % (
            y, y + height - 1, top, bottom), None
    _, _, rows = read_png(os.path.join(work, picture))
    # The second 7 ends just left of the caret; its top row is searched from
    # a row above the caret's to the caret's bottom.
    return where, (x, y), glyph_top(rows, x - 9, x - 2, max(top, y - 12), y + height - 1)


def check(qvprobe, landscape, lines_before, work):
    """None, or why the caret of the typed line is not where its row is
    drawn: the 7 before it must start as far below the caret's top as on
    the first line of a program."""
    _, reference, ref_top = caret_and_glyph(qvprobe, landscape, 0, work)
    where, caret, top = caret_and_glyph(qvprobe, landscape, lines_before, work)
    if top is None or ref_top is None:
        return "%s: %s" % (where, caret if isinstance(caret, str) else "no 7 drawn just before the caret %s" % (caret,))
    if top - caret[1] != ref_top - reference[1]:
        return "%s: the 7 before the caret starts %d rows below its top (on line 1: %d): the caret is on another row" % (
            where, top - caret[1], ref_top - reference[1])
    return None


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for landscape in (False, True):
            for lines_before in (8, 26):
                failure = check(qvprobe, landscape, lines_before, work)
                if failure is not None:
                    failures.append(failure)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
