#!/usr/bin/env python3
"""Tangents to circles and points on parabolas built by a Geometry drawing
through `qvprobe geodoc`, checked with sympy.

Each circle figure is a circle of random centre and rim and the tangent at
a random place on it: the tangent's point must lie on the circle and the
tangent must be perpendicular to the radius there. Each parabola figure is
a parabola of a random directrix (two taps) and focus with a tap on the
curve: the point made there must be as far from the focus as from the
directrix. The figures stand apart (the parabolas in a row above the
circles, opening away from them) so that no tap meets another
figure. Tolerance 1e-9, relative to the figure's size.
Usage: construction_oracle.py PATH_TO_QVPROBE
"""
import math
import random
import subprocess
import sys

import sympy

TOL = 1e-9
COUNT = 100
BATCH = 5
rng = random.Random(200)


def num(text):
    return sympy.Rational(text.replace("E", "e")) if "E" in text else sympy.Rational(text)


def coord(v):
    return "%.12g" % v


def batch(probe, count):
    """One drawing of `count` figures; the failures."""
    lines = []
    for i in range(count):
        ox, oy = 40.0 * i, 0.0
        cx, cy = ox + rng.uniform(-5, 5), oy + rng.uniform(-5, 5)
        r = rng.uniform(1, 6)
        a = rng.uniform(0, 2 * math.pi)
        rim = (cx + r * math.cos(a), cy + r * math.sin(a))
        t = a + rng.uniform(0.5, 2 * math.pi - 0.5)
        at = (cx + r * math.cos(t), cy + r * math.sin(t))
        lines.append("circle %s %s %s %s" % (coord(cx), coord(cy), coord(rim[0]), coord(rim[1])))
        # The circle is the third object of the figure's eleven.
        lines.append("tangent #%d %s %s" % (11 * i + 3, coord(at[0]), coord(at[1])))
        oy += 1000.0
        d1 = (ox - 8, oy + rng.uniform(-3, 3))
        d2 = (ox + 8, oy + rng.uniform(-3, 3))
        focus = (ox + rng.uniform(-2, 2), oy + rng.uniform(4, 8))
        lines.append("parabola %s %s %s %s %s %s" % (coord(d1[0]), coord(d1[1]), coord(d2[0]), coord(d2[1]),
                                                     coord(focus[0]), coord(focus[1])))
        # A tap on the curve, found where the vertical through x meets it.
        x = focus[0] + rng.uniform(-4, 4)
        # |(x, y) - focus|^2 = ((n . ((x, y) - d1))^2 with n the unit normal
        # of the directrix: a quadratic in y.
        nx, ny = d1[1] - d2[1], d2[0] - d1[0]
        norm = math.hypot(nx, ny)
        nx, ny = nx / norm, ny / norm
        k = nx * (x - d1[0]) - ny * d1[1]
        qa = 1 - ny * ny
        qb = -2 * focus[1] - 2 * ny * k
        qc = (x - focus[0]) ** 2 + focus[1] ** 2 - k * k
        disc = math.sqrt(qb * qb - 4 * qa * qc)
        ys = [(-qb + disc) / (2 * qa), (-qb - disc) / (2 * qa)]
        y = min(ys, key=lambda v: abs(v - focus[1]))
        lines.append("point %s %s" % (coord(x), coord(y)))
    lines.append("dump")
    out = subprocess.run([probe, "geodoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    made = out[:len(lines) - 1]
    dump = [l.split() for l in out[len(lines) - 1:]]
    failures = []
    for line in made:
        if line == "none" or line.startswith("error"):
            failures.append("not made: " + line)
    if len(dump) != 11 * count:
        failures.append("the drawing holds %d objects, not %d" % (len(dump), 11 * count))
    for i in range(count if not failures else 0):
        c = dump[11 * i:11 * i + 5]
        p = dump[11 * i + 5:11 * i + 11]
        types = [o[2] for o in c + p]
        if types != ["7", "7", "5", "7", "6", "7", "7", "6", "7", "61", "7"]:
            failures.append("figure %d: types %s" % (i, types))
            continue
        centre = sympy.Point(num(c[2][4]), num(c[2][5]))
        radius = num(c[2][6])
        point = sympy.Point(num(c[3][4]), num(c[3][5]))
        along = sympy.Point(num(c[4][6]), num(c[4][7]))
        if sympy.Point(num(c[4][4]), num(c[4][5])) != point:
            failures.append("figure %d: the tangent does not go through its point" % i)
        size = float(radius)
        on = abs(float(point.distance(centre) - radius))
        perp = abs(float((along - point).dot(point - centre))) / size
        if on > TOL * size or perp > TOL:
            failures.append("figure %d circle: off by %g, not perpendicular by %g" % (i, on, perp))
        d1 = sympy.Point(num(p[0][4]), num(p[0][5]))
        d2 = sympy.Point(num(p[1][4]), num(p[1][5]))
        focus = sympy.Point(num(p[3][4]), num(p[3][5]))
        q = sympy.Point(num(p[5][4]), num(p[5][5]))
        gap = abs(float(q.distance(focus) - sympy.Line(d1, d2).distance(q)))
        if gap > TOL * 8:
            failures.append("figure %d parabola: the distances differ by %g" % (i, gap))
    return failures


def main():
    # Batches of figures keep each drawing small, so that each solve is quick.
    failures = []
    for _ in range(COUNT // BATCH):
        failures += batch(sys.argv[1], BATCH)
    for f in failures[:20]:
        print(f)
    print("%d circle tangents, %d parabola points, %d failures" % (COUNT, COUNT, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
