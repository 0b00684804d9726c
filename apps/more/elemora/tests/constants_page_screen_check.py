"""Elemora's Fundamental Physical Constants window draws its top page as
soon as it opens, and the subscripts of the constants' symbols have
pictures of their own: the Bohr and the nuclear magneton (mu with a
subscript B, mu with a subscript N) look different, in both
orientations."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402


def cell(rows, rect):
    left, top, right, bottom = rect
    return [tuple(rows[y][x] for x in range(left, right + 1)) for y in range(top, bottom + 1)]


def inked(picture):
    return sum(1 for line in picture for p in line if p != picture[0][0])


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            opened, page = os.path.join(work, "opened.png"), os.path.join(work, "page.png")
            lines = screen(qvprobe, ["launch ELEMORA", "tap 3002", "snapshot " + opened, "dump controls", "tap 3023",
                                     "snapshot " + page, "dump controls"], work, options=options)
            title = None
            for line in lines:
                m = re.match(r"control 0 prompt (\d+) (\d+) (\d+) (\d+) - Fundamental Physical Constants$", line)
                if m:
                    title = tuple(int(v) for v in m.groups())
            _, _, rows = read_png(opened)
            if title is None or inked(cell(rows, title)) == 0:
                failures.append("%s: the opened window shows no title (%s)" % (options, title))
            # The symbol fields: each stands before its "=" field.
            fields = [re.match(r"control \d+ field (\d+) (\d+) (\d+) (\d+) - (.*)", l) for l in lines]
            fields = [f for f in fields if f]
            symbols = [tuple(int(v) for v in f.groups()[:4]) for f, n in zip(fields, fields[1:])
                       if n.group(5) == "="][-7:]
            _, _, rows = read_png(page)
            if len(symbols) != 7:
                failures.append("%s: the Electromagnetic page shows %d symbols" % (options, len(symbols)))
                continue
            # Rows 4 to 7 of the page: K_J, R_K, mu_B, mu_N; the cells are
            # compared at the same size.
            pictures = [cell(rows, s) for s in symbols[3:7]]
            if pictures[2] == pictures[3]:
                failures.append("%s: the two magnetons look the same" % options)
            if any(inked(p) == 0 for p in pictures):
                failures.append("%s: a symbol is not drawn" % options)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
