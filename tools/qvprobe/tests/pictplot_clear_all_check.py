"""Picture Plot after the sheet's Edit > Clear All: the x-y graph beside the
sheet shows the rows typed next and nothing of the cleared ones, and Linear
Reg fits the points the sheet holds (a, b and r against the least-squares
line computed with Python's fractions); in both orientations.
Usage: pictplot_clear_all_check.py PATH_TO_QVPROBE
"""
import math
import os
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# (cleared rows, rows typed after Clear All)
CASES = [
    (([3, 6, 9, 12], [1, 2, 3.5, 5]), ([2, 4, 8], [1, 3, 4])),
    (([5], [2.5]), ([1, 2, 3, 4, 5], [2, 3, 5, 4, 6])),
]


def rows(xs, ys):
    """The x column typed from row 1 down, then the y column from row 1."""
    lines = []
    for x in xs:
        lines += ["type %s" % x, "key 13"]
    lines.append("key 609")
    lines += ["key 606"] * len(xs)
    for y in ys:
        lines += ["type %s" % y, "key 13"]
    # Back to the top of the x column for the next rows.
    return lines + ["key 608"] + ["key 606"] * len(ys)


def linear(xs, ys):
    xs, ys = [Fraction(str(v)) for v in xs], [Fraction(str(v)) for v in ys]
    n = len(xs)
    sx, sy = sum(xs), sum(ys)
    sxx = sum(x * x for x in xs) - sx * sx / n
    syy = sum(y * y for y in ys) - sy * sy / n
    sxy = sum(x * y for x, y in zip(xs, ys)) - sx * sy / n
    a = sxy / sxx
    return float(a), float((sy - a * sx) / n), float(sxy) / math.sqrt(float(sxx * syy))


def close(got, want):
    return abs(got - want) <= 1e-7 * max(1.0, abs(want))


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ((), ("--landscape",)):
            where = "landscape" if options else "portrait"
            area = [l for l in screen(qvprobe, ["launch PICTPLOT", "dump pixels 243"], work, options=options)
                    if l.startswith("area ")][0]
            left, top, right, bottom = (int(v) for v in area.split()[1:5])
            tap = ["down %d %d" % ((left + right) // 2, bottom - 5), "up %d %d" % ((left + right) // 2, bottom - 5)]
            for cleared, typed in CASES:
                script = ["launch PICTPLOT"] + rows(*cleared) + ["click 1031", "click 1002", "tick 5"] + \
                    rows(*typed) + ["tick 5", "dump 243"] + tap + ["click 2281", "tick 5", "dump"]
                lines = screen(qvprobe, script, work, options=options)
                points = [tuple(float(v) for v in l.split()[2:4]) for l in lines if l.startswith("point ")]
                want = [(float(x), float(y)) for x, y in zip(*typed)]
                if points != want:
                    failures.append("%s, %s cleared: points %s, want %s" % (where, cleared, points, want))
                fit = {l.split()[1]: l.split()[3] for l in lines if l.startswith("row ") and l.split()[1] in "abr"}
                a, b, r = linear(*typed)
                try:
                    good = close(float(fit["a"]), a) and close(float(fit["b"]), b) and close(float(fit["r"]), r)
                except (KeyError, ValueError):
                    good = False
                if not good:
                    failures.append("%s, %s cleared: LIN %s, want a=%s b=%s r=%s (%s)" %
                                    (where, cleared, fit, a, b, r, [l for l in lines if l.startswith("box")]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
