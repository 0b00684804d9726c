#!/usr/bin/env python3
"""Measurements and expressions of random figures through `qvprobe geom`,
checked with sympy and Python.

Each figure has three free points A, B, C (not too close, not on one line),
the segments s = AB and u = AC, the triangle ABC and a circle k. It measures
the length of s, the distance of B and C, the angle between s and u (in
degrees, radians and grads), the radius, circumference and area of k, the
area and perimeter of the triangle and the slope of s; every value a
measurement gives expressions (`precise`) must be sympy's exact value within
1e-9 (relative for large values). Then random formulas over the measurements
are evaluated by an expression, and the result must be Python's evaluation
of the same formula over the measured values. QV_ORACLE_SCALE scales the
number of figures.
Usage: measure_oracle.py PATH_TO_QVPROBE
"""
import math
import os
import random
import subprocess
import sys

import sympy

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(159)

UNITS = {"degree": 180 / sympy.pi, "radian": sympy.Integer(1), "grad": 200 / sympy.pi}

# Formulas over measurements 1, 2 and 5 (all positive), as the expression
# text and as Python over the values v[1], v[2], v[5].
FORMULAS = [
    ("@1+@2*2", lambda v: v[1] + v[2] * 2),
    ("(@1-@2)/@5", lambda v: (v[1] - v[2]) / v[5]),
    ("@1^2+@2^2", lambda v: v[1] ** 2 + v[2] ** 2),
    ("(@1*@5)^(1/2)", lambda v: math.sqrt(v[1] * v[5])),
    ("@5/@1-3*@2", lambda v: v[5] / v[1] - 3 * v[2]),
    ("ln(@2)+@1", lambda v: math.log(v[2]) + v[1]),
]


def coord():
    return rng.randint(-900, 900) / 100


def number(text):
    for mark in ("\u00b7e", "\u1d31"):
        text = text.replace(mark, "e")
    text = text.replace("\u2212", "-")
    return float(text)


def close(got, want):
    return abs(got - want) <= TOL * max(1.0, abs(want))


def figure():
    while True:
        pts = [(coord(), coord()) for _ in range(3)]
        (ax, ay), (bx, by), (cx, cy) = pts
        cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
        if abs(cross) > 1 and min(math.dist(p, q) for p, q in ((pts[0], pts[1]), (pts[0], pts[2]), (pts[1], pts[2]))) > 0.5:
            return pts


# Each figure's lines end with this unknown operation: its error line marks
# where the figure's output ends, so that one probe run serves every figure
# (each starts on a cleared figure).
END = "endoffigure"


def run(probe, figures):
    """The output lines of each figure's lines, all run through one probe."""
    text = "".join("clear\n%s\n%s\n" % ("\n".join(lines), END) for lines in figures)
    out = subprocess.run([probe, "geom"], input=text, capture_output=True, text=True, check=True).stdout
    blocks = [block.splitlines()[1:] for block in out.split("error: unknown operation '%s'\n" % END)]
    assert len(blocks) == len(figures) + 1 and not blocks[-1], "probe output does not split into %d figures" % len(
        figures)
    return blocks[:-1]


def main():
    probe = sys.argv[1]
    count = max(1, int(100 * SCALE))
    failures = 0
    figures = []
    for n in range(count):
        (ax, ay), (bx, by), (cx, cy) = figure()
        r = rng.randint(10, 500) / 100
        unit = rng.choice(sorted(UNITS))
        A = sympy.Point(sympy.Rational(str(ax)), sympy.Rational(str(ay)))
        B = sympy.Point(sympy.Rational(str(bx)), sympy.Rational(str(by)))
        C = sympy.Point(sympy.Rational(str(cx)), sympy.Rational(str(cy)))
        R = sympy.Rational(str(r))
        u1, u2 = B - A, C - A
        angle = sympy.acos((u1.x * u2.x + u1.y * u2.y) / (A.distance(B) * A.distance(C)))
        want = {
            "1": A.distance(B),
            "2": B.distance(C),
            "3": angle * UNITS[unit],
            "4": R,
            "5": 2 * sympy.pi * R,
            "6": sympy.pi * R ** 2,
            # The triangle's area by the shoelace formula and its perimeter
            # as the sum of its sides: the exact values of sympy's Polygon
            # area and perimeter, which simplified each sum of square roots
            # (half of the script's time).
            "7": abs((B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y)) / 2,
            "8": C.distance(A) + A.distance(B) + B.distance(C),
            "9": (B.y - A.y) / (B.x - A.x) if B.x != A.x else None,
        }
        lines = [
            "point A %s %s" % (ax, ay),
            "point B %s %s" % (bx, by),
            "point C %s %s" % (cx, cy),
            "segment s A B",
            "segment u A C",
            "polygon P A B C",
            "basiccircle k 0 0 %s" % r,
            "measureunit %s" % unit,
            "measure 1 length s",
            "measure 2 distance B C",
            "measure 3 angle s u",
            "measure 4 radius k",
            "measure 5 circumference k",
            "measure 6 area k",
            "measure 7 area P",
            "measure 8 perimeter P",
            "measure 9 slope s",
        ]
        for label in sorted(want):
            lines.append("precise %s" % label)
        formulas = rng.sample(FORMULAS, 3)
        for i, (text, _) in enumerate(formulas):
            lines.append("expression e%d %s" % (i, text))
            lines.append("print e%d" % i)
        figures.append((lines, want, unit, formulas))
    for n, ((lines, want, unit, formulas), out) in enumerate(zip(figures, run(probe, [f[0] for f in figures]))):
        precise = [line[len("precise="):] for line in out if line.startswith("precise=")]
        values = {}
        for label, text in zip(sorted(want), precise):
            got = number(text)
            values[int(label)] = got
            if want[label] is None:
                continue
            exact = float(sympy.N(want[label], 30))
            if not close(got, exact):
                failures += 1
                print("figure %d: measurement %s (%s) = %s, sympy %r" % (n, label, unit, text, exact))
        shown = [line for line in out if " expression " in line]
        for (text, f), line in zip(formulas, shown):
            got = number(line.split("text=", 1)[1])
            expected = f(values)
            if not close(got, expected):
                failures += 1
                print("figure %d: %s = %s, Python %r" % (n, text, line, expected))
        if len(precise) != len(want) or len(shown) != len(formulas):
            failures += 1
            print("figure %d: missing lines:\n%s" % (n, "\n".join(out)))
    if failures:
        print("%d failures" % failures)
        return 1
    print("ok: %d figures" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
