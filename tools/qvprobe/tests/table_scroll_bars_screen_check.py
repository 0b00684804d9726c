"""The scroll bars of Graph & Table's table and of Sequence's recursion
table, pressed by the pen on their arrows: one press of the horizontal
arrow moves one column, and the last position shows the last function
(no column past it); one press of the vertical arrow moves the rows by
one and the cursor stays on its table row, in both orientations."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

FOUR = ["launch GRAPH", "type x^2", "key 13", "type x+1", "key 13", "type 2x", "key 13", "type x-3", "key 13",
        "click 3102"]
# Two functions over x = 1 ... 20, the cursor on table row 3.
TWENTY = ["launch GRAPH", "type x^2", "key 13", "type x+1", "key 13", "click 3102", "click 3005", "key 607",
          "key 8", "key 8", "type 20", "click 1002", "key 607", "key 607"]
# a(n+1) = a(n) + 1 over n = 0 ... 20, the cursor on table row 3.
SEQUENCE = ["launch SEQ", "click 3170", "key 43", "click 3170", "key 13", "key 49", "key 13", "click 3006",
            "key 48", "key 13", "type 20", "key 13", "click 1002", "click 3104", "key 607", "key 607"]

# The script, the orientations, the bar (2051 horizontal, 2052 vertical),
# the presses of its far arrow and the table line then dumped.
CASES = [
    (FOUR, [[]], 2051, 1, r"table 205 rows=5 columns=5 top=1 first=2 cursor=1,1 .*", "header x|y2"),
    (FOUR, [[]], 2051, 4, r"table 205 rows=5 columns=5 top=1 first=4 cursor=1,1 .*", "header x|y4"),
    # Five rows fit the portrait table: the vertical arrow leaves them.
    (FOUR, [[]], 2052, 1, r"table 205 rows=5 columns=5 top=1 first=1 cursor=1,1 .*", None),
    (TWENTY, [[], ["--landscape"]], 2052, 1, r"table 205 rows=20 columns=3 top=2 first=1 cursor=1,2 .*", "row 2 2|4*"),
    (SEQUENCE, [[], ["--landscape"]], 2052, 1, r"table 3003 rows=21 columns=2 top=2 first=1 cursor=1,2 .*",
     "row 2 1|2*"),
]


def far_arrow(lines, bar):
    for line in lines:
        m = re.match(r"control %d scroll (\d+) (\d+) (\d+) (\d+) " % bar, line)
        if m:
            left, top, right, bottom = (int(v) for v in m.groups())
            return (right - 8, (top + bottom) // 2) if bar == 2051 else ((left + right) // 2, bottom - 8)
    return None


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for script, orientations, bar, presses, table, row in CASES:
            for options in orientations:
                where = far_arrow(screen(qvprobe, script + ["dump controls"], work, options=options), bar)
                if where is None:
                    failures.append("%s %s: no bar %d" % (script[0], options, bar))
                    continue
                taps = ["down %d %d" % where, "up %d %d" % where] * presses
                lines = [l for l in screen(qvprobe, script + taps + ["dump"], work, options=options)
                         if not l.startswith("end ")]
                ok = bool(lines) and re.fullmatch(table, lines[0]) is not None
                if ok and row is not None:
                    ok = any(l == row or (row.endswith("*") and l.startswith(row[:-1])) for l in lines)
                if ok and any("Error" in l for l in lines):
                    ok = False
                if not ok:
                    failures.append("%s %s: %d press(es) of bar %d\n%s" %
                                    (script[0], options, presses, bar, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
