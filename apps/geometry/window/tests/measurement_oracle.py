#!/usr/bin/env python3
"""The measurement box's values of random figures through `qvprobe
geodoc`, checked with mpmath at 30 digits: a segment's length, direction
(degrees, from atan2, in [0, 360)) and slope, a circle's radius,
circumference and area. Each text must be the exact value rounded as the
box rounds a value for display with 7 digits (the display rounding as
testing/display_rounding.py restates it: 3.14159 with 3 digits shows 3.142,
123.456 shows 123); a typed length must read back as typed.
Usage: measurement_oracle.py PATH_TO_QVPROBE
"""
import decimal
import os
import random
import subprocess
import sys

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from display_rounding import display_round  # noqa: E402

mpmath.mp.dps = 30
COUNT = 200
DIGITS = 7
rng = random.Random(204)
decimal.getcontext().prec = 40


def coord():
    return "%.4f" % rng.uniform(-9, 9)


def close(text, exact):
    got = decimal.Decimal(text)
    if exact == 0:
        return abs(got) < decimal.Decimal("1e-10")
    return got == display_round(decimal.Decimal(mpmath.nstr(exact, 30)), DIGITS)


def figure_points(out):
    """The numbers of each segment line (its ends) and circle line (centre
    and radius), in order."""
    shapes = []
    for line in out:
        words = line.split()
        if words[:1] == ["object"] and words[2] in ("10", "5"):
            shapes.append([mpmath.mpf(w) for w in words[4:]])
    return shapes


def main(probe):
    # The drawing snaps taps, so the exact values are computed from the
    # numbers the drawing reports for its objects (the radius to 15 digits).
    lines, kinds = [], []
    for _ in range(COUNT):
        while True:
            x1, y1, x2, y2 = coord(), coord(), coord(), coord()
            if abs(float(x2) - float(x1)) > 0.5 and abs(float(y2) - float(y1)) > 0.5:
                break
        length = "%.3f" % rng.uniform(1, 20)
        lines += ["clear", "segment %s %s %s %s" % (x1, y1, x2, y2), "select #3",
                  "value 2070", "value 2066", "value 2076", "edit 2070 %s" % length, "value 2070"]
        kinds.append(("segment", mpmath.mpf(length)))
        while True:
            cx, cy, rx, ry = coord(), coord(), coord(), coord()
            if (float(rx) - float(cx)) ** 2 + (float(ry) - float(cy)) ** 2 > 1:
                break
        lines += ["clear", "circle %s %s %s %s" % (cx, cy, rx, ry), "select #3",
                  "value 2074", "value 2060", "value 2059"]
        kinds.append(("circle", None))
    out = subprocess.run([probe, "geodoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    values = [line.split("=", 1)[1] if line.startswith("text=") else line
              for line in out if line.startswith("text=") or line.startswith("applied=")]
    shapes = figure_points(out)
    expected = []
    for kind, typed in kinds:
        if kind == "segment":
            x1, y1, x2, y2 = shapes.pop(0)
            dx, dy = x2 - x1, y2 - y1
            expected += [("length", mpmath.sqrt(dx * dx + dy * dy)),
                         ("direction", mpmath.degrees(mpmath.atan2(dy, dx)) % 360), ("slope", dy / dx),
                         ("typed", None), ("typed length", typed)]
        else:
            r = shapes.pop(0)[2]
            expected += [("radius", r), ("circumference", 2 * mpmath.pi * r), ("area", mpmath.pi * r * r)]
    failures = 0
    if len(values) != len(expected):
        print("expected %d values, got %d" % (len(expected), len(values)))
        return 1
    for (what, exact), got in zip(expected, values):
        ok = got == "applied=1 locked=1" if exact is None else close(got, exact)
        if not ok:
            failures += 1
            print("%s: got %s, exact %s" % (what, got, mpmath.nstr(exact, 12) if exact is not None else "-"))
    print("%d values, %d failures" % (len(values), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
