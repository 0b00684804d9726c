#!/usr/bin/env python3
"""The Construct menu's constructions built by a Geometry drawing through
`qvprobe geodoc` (`construct`), checked with sympy on random figures.

For each figure: the midpoint of a segment equals sympy's
Segment.midpoint and its perpendicular bisector passes the midpoint at
right angles to the segment; the intersection of two lines, of a line and
a circle and of two circles equals sympy's intersection; each angle
bisector of two lines makes equal angles with both (mpmath.atan2). The
figures' own coordinates are read back from the drawing (the taps snap to
short decimals), so sympy works on what was built. The meeting points of
curves are checked on both curves in every figure and against sympy's
intersection in every twentieth (its exact intersections of circles are slow).
Tolerance 1e-12.
Usage: construction_commands_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys

import mpmath
import sympy

TOL = 1e-12
SEPARATOR = "grid 2"
COUNT = 100
rng = random.Random(203)
mpmath.mp.dps = 30


def num(text):
    return sympy.Rational(text.replace("E", "e"))


def coord(v):
    return "%.6f" % v


def rand_point(scale=6.0):
    return (rng.uniform(-scale, scale), rng.uniform(-scale, scale))


def far_apart(p, q, d=2.0):
    return (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 > d * d


def two_points(scale=6.0):
    while True:
        p, q = rand_point(scale), rand_point(scale)
        if far_apart(p, q):
            return p, q


def line_distance(p, a, b):
    u = (b[0] - a[0], b[1] - a[1])
    return abs(u[0] * (p[1] - a[1]) - u[1] * (p[0] - a[0])) / (u[0] ** 2 + u[1] ** 2) ** 0.5


def circle_distance(p, c, r):
    return abs(((p[0] - c[0]) ** 2 + (p[1] - c[1]) ** 2) ** 0.5 - r)


def crossing_lines():
    """Two lines at an angle of at least 0.4 radians, the second's taps
    clear of the first line (so that neither snaps onto it)."""
    while True:
        a, b = two_points()
        c, d = two_points()
        u = (b[0] - a[0], b[1] - a[1])
        v = (d[0] - c[0], d[1] - c[1])
        cross = abs(u[0] * v[1] - u[1] * v[0]) / ((u[0] ** 2 + u[1] ** 2) * (v[0] ** 2 + v[1] ** 2)) ** 0.5
        if cross > 0.4 and min(line_distance(c, a, b), line_distance(d, a, b)) > 1:
            return a, b, c, d


def pts(*ps):
    return " ".join(coord(v) for p in ps for v in p)


def script_for(i):
    """The probe lines of figure i and what each answer is."""
    lines, kinds = [], []

    def add(line, kind=None):
        lines.append(line)
        kinds.append(kind)
        if line.startswith("construct"):
            # A line that answers "ok" ends the construction's rows.
            lines.append(SEPARATOR)
            kinds.append(None)

    p, q = two_points()
    add("clear")
    add("segment " + pts(p, q), "segment")
    add("select #3")
    add("construct midpoint", "midpoint")
    add("construct bisector", "bisector")
    a, b, c, d = crossing_lines()
    add("clear")
    add("line " + pts(a, b), "line1")
    add("line " + pts(c, d), "line2")
    add("select #3 #6")
    add("construct intersection", "meet")
    add("construct angle", "angle")
    # A circle and a line through its inside.
    centre = rand_point(4)
    r = rng.uniform(2, 5)
    t = rng.uniform(0, 6.28)
    rim = (centre[0] + r * mpmath.cos(t), centre[1] + r * mpmath.sin(t))
    rim = (float(rim[0]), float(rim[1]))
    s = rng.uniform(-0.7, 0.7) * r
    phi = rng.uniform(0, 3.14)
    n = (float(mpmath.cos(phi)), float(mpmath.sin(phi)))
    foot = (centre[0] + s * n[0], centre[1] + s * n[1])
    e = (foot[0] - 8 * n[1], foot[1] + 8 * n[0])
    f = (foot[0] + 8 * n[1], foot[1] - 8 * n[0])
    add("clear")
    add("circle " + pts(centre, rim), "circle1")
    add("line " + pts(e, f), "line1")
    add("select #6 #3")
    add("construct intersection 14", "linecircle")
    # Two circles that cross, the second's taps clear of the first.
    while True:
        k = rng.choice([rng.uniform(0.4, 0.7), rng.uniform(1.3, 1.6)])
        c2 = (centre[0] + r * k * float(mpmath.cos(phi)), centre[1] + r * k * float(mpmath.sin(phi)))
        r2 = rng.uniform(0.6, 1.2) * r
        rim2 = (c2[0] + r2, c2[1])
        if min(circle_distance(c2, centre, r), circle_distance(rim2, centre, r)) > 1 and far_apart(rim2, rim, 1):
            break
    add("clear")
    add("circle " + pts(centre, rim), "circle1")
    add("circle " + pts(c2, rim2), "circle2")
    add("select #3 #6")
    add("construct intersection 15", "circles")
    return lines, kinds


def close(x, y):
    return abs(float(x) - float(y)) <= TOL * max(1.0, abs(float(y)))


def parse_object(line):
    w = line.split()
    return [num(v) for v in w[4:]]


def check(kinds, answers, figure):
    failures = []
    seg = l1 = l2 = c1 = c2 = None
    mid = None
    for kind, answer in zip(kinds, answers):
        if kind is None:
            continue
        rows = answer.split("\n")
        if kind == "segment":
            v = parse_object(rows[0])
            seg = sympy.Segment(sympy.Point(v[0], v[1]), sympy.Point(v[2], v[3]))
        elif kind in ("line1", "line2"):
            v = parse_object(rows[0])
            line = sympy.Line(sympy.Point(v[0], v[1]), sympy.Point(v[2], v[3]))
            if kind == "line1":
                l1 = line
            else:
                l2 = line
        elif kind in ("circle1", "circle2"):
            v = parse_object(rows[0])
            circle = sympy.Circle(sympy.Point(v[0], v[1]), v[2])
            if kind == "circle1":
                c1 = circle
            else:
                c2 = circle
        elif kind == "midpoint":
            w = rows[0].split()
            mid = (num(w[1]), num(w[2]))
            want = seg.midpoint
            if not (close(mid[0], want.x) and close(mid[1], want.y)):
                failures.append("figure %d: midpoint %s, sympy %s" % (figure, rows[0], want))
        elif kind == "bisector":
            w = rows[0].split()
            a, b, c = num(w[1]), num(w[2]), num(w[3])
            d = seg.p2 - seg.p1
            # The normal (a, b) along the segment; the midpoint on the line.
            along = (a * d.y - b * d.x) / sympy.sqrt(d.x ** 2 + d.y ** 2)
            on = a * mid[0] + b * mid[1] + c
            if not (close(along, 0) and close(on, 0)):
                failures.append("figure %d: bisector %s of %s" % (figure, rows[0], seg))
        elif kind == "meet":
            w = rows[0].split()
            want = l1.intersection(l2)[0]
            if not (close(num(w[1]), want.x) and close(num(w[2]), want.y)):
                failures.append("figure %d: intersection %s, sympy %s" % (figure, rows[0], want))
        elif kind == "angle":
            if len(rows) != 2:
                failures.append("figure %d: %d angle bisectors" % (figure, len(rows)))
                continue
            d1 = l1.direction
            d2 = l2.direction
            for row in rows:
                w = row.split()
                a, b = mpmath.mpf(str(num(w[1]))), mpmath.mpf(str(num(w[2])))
                bis = mpmath.atan2(a, -b)
                t1 = mpmath.atan2(mpmath.mpf(str(d1.y)), mpmath.mpf(str(d1.x)))
                t2 = mpmath.atan2(mpmath.mpf(str(d2.y)), mpmath.mpf(str(d2.x)))

                def off(t):
                    # The angle between the directions as undirected lines.
                    x = (t - bis) % mpmath.pi
                    return min(x, mpmath.pi - x)

                if not close(off(t1), off(t2)):
                    failures.append("figure %d: angle bisector %s: %s vs %s" % (figure, row, off(t1), off(t2)))
        elif kind in ("linecircle", "circles"):
            got = []
            for row in rows:
                w = row.split()
                got.append(sympy.Point(num(w[1]), num(w[2])))
            if len(got) != 2 or got[0] == got[1]:
                failures.append("figure %d: %s: %s" % (figure, kind, rows))
                continue
            # Two distinct points on both curves are their intersection;
            # every twentieth figure is also compared with sympy's.
            def off_circle(g, c):
                # |g - centre|² − r² over 2r: the distance off the circle, to
                # first order.
                return abs(float(((g.x - c.center.x) ** 2 + (g.y - c.center.y) ** 2 - c.radius ** 2) / (2 * c.radius)))

            def off_line(g, line):
                a, b, c = line.coefficients
                return abs(float(a * g.x + b * g.y + c)) / float(a * a + b * b) ** 0.5

            for g in got:
                on_first = off_circle(g, c1)
                on_second = off_line(g, l1) if kind == "linecircle" else off_circle(g, c2)
                if on_first > TOL * max(1.0, float(c1.radius)) or on_second > TOL * 10:
                    failures.append("figure %d: %s: %s off the curves" % (figure, kind, g))
            if figure % 20 != 0:
                continue
            want = l1.intersection(c1) if kind == "linecircle" else c1.intersection(c2)
            want = [(sympy.N(p.x, 30), sympy.N(p.y, 30)) for p in want]
            ok = len(want) == 2 and any(
                all(close(g.x, w[0]) and close(g.y, w[1]) for g, w in zip(got, order)) for order in (want, want[::-1]))
            if not ok:
                failures.append("figure %d: %s: %s, sympy %s" % (figure, kind, got, want))
    return failures


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    script, kinds = [], []
    for i in range(COUNT):
        lines, k = script_for(i)
        script.append(lines)
        kinds.append(k)
    text = "\n".join(line for lines in script for line in lines) + "\n"
    out = subprocess.run([sys.argv[1], "geodoc"], input=text, capture_output=True, text=True, check=True).stdout
    # Each probe line prints one answer; a construction's answer may hold
    # several rows, told apart by their first word.
    rows = out.rstrip("\n").split("\n")
    answers = []
    pos = 0
    for lines in script:
        figure_answers = []
        for line in lines:
            answer = [rows[pos]]
            pos += 1
            if line.startswith("construct"):
                while pos < len(rows) and rows[pos] != "ok":
                    answer.append(rows[pos])
                    pos += 1
            figure_answers.append("\n".join(answer))
        answers.append(figure_answers)
    failures = []
    for i in range(COUNT):
        failures += check(kinds[i], answers[i], i)
    for f in failures[:20]:
        print(f)
    print("%d figures, %d failures" % (COUNT, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
