#!/usr/bin/env python3
"""The ranges that show a whole Geometry drawing (`qvprobe geodoc`'s `fit`)
against a restatement of the rule in Python's decimal module.

Each drawing holds one to three points (the probe's taps, far apart so that
none meets another), at times on one horizontal or vertical line, at times
beyond the ±100000 limits; the rule: the points' box, each range limited to
±100000 (an end that passes the other pulled back onto it), a range below
0.0002 widened by 1 % of the other's extent (5 when that is below 0.0002),
an x range still that narrow [−10, 10], and a y range beyond the limits
making both [−10, 10]. The results must be equal to the last digit.
Usage: fit_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 15
rng = random.Random(3123)
LIMIT = Decimal(100000)
NARROW = Decimal("0.0002")
COUNT = 200


def text(d):
    """A number as `qvprobe bcd` prints it."""
    d = d.normalize()
    if d == 0:
        return "0E+0"
    sign, digits, exp = d.as_tuple()
    mant = "".join(map(str, digits))
    e = exp + len(mant) - 1
    body = mant[0] + ("." + mant[1:] if len(mant) > 1 else "")
    return ("-" if sign else "") + body + "E" + ("+" if e >= 0 else "-") + str(abs(e))


def fit(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def limited(lo, hi):
        lo = max(lo, -LIMIT)
        hi = min(hi, LIMIT)
        return (lo, max(hi, lo))

    def pad(r):
        p = (r[1] - r[0]) / 100
        return Decimal(5) if p < NARROW else p

    x = limited(min(xs), max(xs))
    y = limited(min(ys), max(ys))
    if x[1] - x[0] < NARROW:
        p = pad(y)
        x = (x[0] - p, x[1] + p)
        if x[1] - x[0] < NARROW:
            x = (Decimal(-10), Decimal(10))
    if y[1] - y[0] < NARROW:
        if abs(y[0]) < LIMIT:
            p = pad(x)
            y = (y[0] - p, y[1] + p)
        else:
            x = y = (Decimal(-10), Decimal(10))
    return x, y


def coordinate():
    kind = rng.random()
    if kind < 0.15:
        return Decimal(rng.choice([-1, 1]) * rng.randint(100001, 400000))
    return Decimal(rng.randint(-99999, 99999)) / Decimal(rng.choice([1, 10, 100]))


def number(t):
    return Decimal(t.replace("E", "e"))


def main():
    # Each drawing on its own: placed, its points read back as the taps made
    # them, fitted, and cleared.
    drawings = []
    for _ in range(COUNT):
        n = rng.randint(1, 3)
        shape = rng.random()
        base = (coordinate(), coordinate())
        points = [base]
        for _ in range(n - 1):
            step = Decimal(rng.randint(1, 400)) * 100
            if shape < 0.3:
                points.append((points[-1][0] + step, base[1]))
            elif shape < 0.6:
                points.append((base[0], points[-1][1] + step))
            else:
                points.append((points[-1][0] + step, points[-1][1] - step))
        drawings.append(points)
    lines = []
    for points in drawings:
        lines += ["point %s %s" % p for p in points] + ["fit", "clear"]
    out = iter(subprocess.run([sys.argv[1], "geodoc"], input="\n".join(lines) + "\n", capture_output=True,
                              text=True, check=True).stdout.splitlines())
    failures = []
    for i, points in enumerate(drawings):
        made = [next(out).split() for _ in points]
        got = next(out)
        next(out)
        placed = [(number(m[4]), number(m[5])) for m in made]
        x, y = fit(placed)
        want = "x %s %s y %s %s" % (text(x[0]), text(x[1]), text(y[0]), text(y[1]))
        if got != want:
            failures.append("drawing %d %s: want %s, got %s" % (i, placed, want, got))
    for f in failures[:10]:
        print(f)
    print("%d drawings, %d failures" % (COUNT, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
