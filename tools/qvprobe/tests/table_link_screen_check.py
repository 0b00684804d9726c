"""The table window's Link chosen from its menu, in Graph & Table (the
function table and the summary table) and in Sequence: the graph beside the
table traces the table's graph at the row of the table's cursor and follows
it as the cursor moves (down the rows, across to the next function); Trace
on the table's graph steps through its rows. The readouts against mpmath
(sin of whole degrees) and the closed forms of x^3-3x and of the sequence
(a(n+1) = 2a(n), a(0) = 1: a(n) = 2^n); in both orientations, on a fresh
calculator and with numbers stored in x and y.
Usage: table_link_screen_check.py PATH_TO_QVPROBE
"""
import os
import sys
import tempfile

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

STORED = ["launch MAIN", "type 7⇒x", "key 13", "type 5⇒y", "key 13", "menu"]
GRAPH_TABLE = ["launch GRAPH", "type sin(x)", "key 13", "type x^3-3x", "key 13", "click 3102", "tick 5",
               "click 3109", "tick 5", "dump controls"]
SEQUENCE = ["launch SEQ", "click 3170", "key 43", "click 3170", "key 13", "key 49", "key 13", "click 3006", "key 48",
            "key 13", "key 51", "key 13", "click 1002", "click 3104", "tick 3", "key 609"]
READ = ["tick 10", "dump controls"]


def readout(lines):
    """The graph window's xc and yc readouts, as numbers (None when not shown)."""
    values = {}
    for line in lines:
        words = line.split()
        if line.startswith("control 2500 prompt ") and len(words) >= 9 and words[8][:3] in ("xc=", "yc="):
            values[words[8][:2]] = float(words[8][3:])
    return values.get("xc"), values.get("yc")


def sections(lines):
    """The output split at each `screen` line of `dump controls`."""
    parts = []
    for line in lines:
        if line.startswith("screen "):
            parts.append([])
        if parts:
            parts[-1].append(line)
    return parts


def first_cell(lines, ident):
    """The centre of the topmost cell of the column with that id."""
    cells = []
    for line in lines:
        words = line.split()
        if line.startswith("control %d prompt " % ident):
            left, top, right, bottom = (int(w) for w in words[3:7])
            cells.append((top, (left + right) // 2, (top + bottom) // 2))
    _, x, y = min(cells)
    return x, y


def sin_degrees(x):
    return float(mpmath.sin(mpmath.radians(x)))


def close(got, want):
    return got is not None and abs(got - want) <= 1e-8 * max(1.0, abs(want))


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for prefix, label in (([], "fresh"), (STORED, "7⇒x 5⇒y")):
            for options in ((), ("--landscape",)):
                where = "(%s, %s)" % (label, "landscape" if options else "portrait")
                # Graph & Table: the first y1 cell tapped, Link, three rows
                # down, then across to y2.
                shown = screen(qvprobe, prefix + GRAPH_TABLE, work, options=options)
                x, y = first_cell(shown, 1101)
                script = prefix + GRAPH_TABLE + ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 3",
                                                 "click 3009"] + READ + ["key 607"] * 3 + READ + ["key 609"] + READ
                got = [readout(part) for part in sections(screen(qvprobe, script, work, options=options))[1:]]
                want = [(1, sin_degrees(1)), (4, sin_degrees(4)), (4, 4**3 - 3 * 4)]
                if len(got) != 3 or not all(close(g[0], w[0]) and close(g[1], w[1]) for g, w in zip(got, want)):
                    failures.append("Graph & Table link %s: %s, want %s" % (where, got, want))
                # Trace on the table's graph steps through the table's rows.
                script = prefix + GRAPH_TABLE + ["down 150 150", "up 150 150", "tick 3", "click 3008", "tick 5",
                                                 "key 609", "key 609"] + READ
                got = readout(sections(screen(qvprobe, script, work, options=options))[-1])
                if not (close(got[0], 3) and close(got[1], sin_degrees(3))):
                    failures.append("Trace on the table's graph %s: %s, want x = 3" % (where, got))
                # The summary table of x^3-3x: Link on its x = -1, then two
                # columns right to x = 1.
                script = prefix + ["launch GRAPH", "type x^3-3x", "key 13", "click 3103", "click 3103", "tick 3"] + \
                    ["key 609"] * 3 + ["click 3011"] + READ + ["key 609"] * 2 + READ
                got = [readout(part) for part in sections(screen(qvprobe, script, work, options=options))]
                want = [(-1, (-1)**3 + 3), (1, 1 - 3)]
                if len(got) != 2 or not all(close(g[0], w[0]) and close(g[1], w[1]) for g, w in zip(got, want)):
                    failures.append("Summary table link %s: %s, want %s" % (where, got, want))
                # Sequence: Link on a(0), then two rows down.
                script = prefix + SEQUENCE + ["click 3010"] + READ + ["key 607"] * 2 + READ
                got = [readout(part) for part in sections(screen(qvprobe, script, work, options=options))]
                want = [(0, 2**0), (2, 2**2)]
                if len(got) != 2 or not all(close(g[0], w[0]) and close(g[1], w[1]) for g, w in zip(got, want)):
                    failures.append("Sequence link %s: %s, want %s" % (where, got, want))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
