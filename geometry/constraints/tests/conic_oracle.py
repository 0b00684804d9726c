#!/usr/bin/env python3
"""Conics of `qvprobe geom` dragged at random, checked with sympy.

- a three-point ellipse keeps its centre on its centre point, passes through
  both axis points and keeps its axes perpendicular;
- an ellipse by foci keeps |PF1| + |PF2| = 2a, a hyperbola |PF1| - |PF2| =
  +-2a, for the curve point and for points of the curve at parameters along
  it (`pointat` on the printed value), and both keep the foci as given;
- a parabola by focus and directrix keeps |PF| = distance(P, directrix) for
  points of the curve;
each within 1e-9 after every one of 100 random drags of a defining point.
- drawn conics: in a 201 x 201 view of -100 ... 100 the end points of the
  37-point ellipse chords and of the 16-segment hyperbola and parabola
  samplings, computed here as the drawing samples them, are drawn pixels
  (within one pixel).
QV_ORACLE_SCALE scales the number of drags.
Usage: conic_oracle.py PATH_TO_QVPROBE
"""
import math
import os
import random
import subprocess
import sys
import tempfile

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vector_snapshot_check import read_png  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(156)
failures = []
checks = [0]


def run(probe, lines):
    out = subprocess.run([probe, "geom"], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return out.stdout.splitlines()


def fields(line):
    return dict(w.split("=", 1) for w in line.split()[2:] if "=" in w)


def pair(text):
    x, y = text.split(",")
    return sympy.Float(x, 30), sympy.Float(y, 30)


def conic_of(line):
    f = fields(line)
    return int(f["kind"]), pair(f["centre"]), pair(f["end1"]), pair(f["end2"]), f["defined"] == "1"


def point_of(line):
    f = fields(line)
    return sympy.Float(f["x"], 30), sympy.Float(f["y"], 30)


def dist(p, q):
    return sympy.sqrt((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2)


def near(a, b, what, scale=1.0):
    checks[0] += 1
    if abs(float(a - b)) > TOL * max(1.0, scale):
        failures.append("%s: got %r, want %r" % (what, float(a), float(b)))


def drags(count):
    return max(5, int(count * SCALE))


def random_point():
    return rng.randint(-400, 400) / 40, rng.randint(-400, 400) / 40


# ---- three-point ellipses ------------------------------------------------------------------


def three_point(probe):
    lines = ["point C 1 1", "point A1 4 1", "point A2 1 3", "ellipse3 e C A1 A2", "solve"]
    moves = []
    for _ in range(drags(100)):
        who = rng.choice(["C", "A1", "A2"])
        x, y = random_point()
        lines += ["drag %s %r %r" % (who, x, y), "print e", "print C", "print A1", "print A2"]
        moves.append(who)
    out = [l for l in run(probe, lines)[5:] if not l.startswith("solve=")]
    for i, who in enumerate(moves):
        block = out[4 * i:4 * i + 4]
        kind, c, e1, e2, defined = conic_of(block[0])
        pc, p1, p2 = point_of(block[1]), point_of(block[2]), point_of(block[3])
        what = "three-point ellipse after drag %d of %s" % (i, who)
        if not defined or kind != 0:
            failures.append("%s: kind %d defined %s" % (what, kind, defined))
            continue
        near(c[0], pc[0], what + " centre x", 10)
        near(c[1], pc[1], what + " centre y", 10)
        u = (p1[0] - pc[0], p1[1] - pc[1])
        v = (p2[0] - pc[0], p2[1] - pc[1])
        lu, lv = u[0] ** 2 + u[1] ** 2, v[0] ** 2 + v[1] ** 2
        if lu < 1e-6 or lv < 1e-6:
            continue
        near((u[0] * v[0] + u[1] * v[1]) / sympy.sqrt(lu * lv), 0, what + " right angle")
        # The ellipse of the printed value through both axis points.
        a = (e1[0] - c[0], e1[1] - c[1])
        b = (e2[0] - c[0], e2[1] - c[1])
        la, lb = a[0] ** 2 + a[1] ** 2, b[0] ** 2 + b[1] ** 2
        for p, name in ((p1, "A1"), (p2, "A2")):
            d = (p[0] - c[0], p[1] - c[1])
            value = (d[0] * a[0] + d[1] * a[1]) ** 2 / la ** 2 + (d[0] * b[0] + d[1] * b[1]) ** 2 / lb ** 2 - 1
            near(value, 0, what + " through " + name)


# ---- conics by foci ---------------------------------------------------------------------------


def by_foci(probe, kind):
    lines = ["point F1 -3 0", "point F2 3 0", "point P 1 4", "conicfoci k F1 F2 P %d" % kind, "solve"]
    moves = []
    for _ in range(drags(100)):
        who = rng.choice(["F1", "F2", "P"])
        x, y = random_point()
        lines += ["drag %s %r %r" % (who, x, y), "print k", "print F1", "print F2", "print P"]
        moves.append(who)
    out = [l for l in run(probe, lines)[5:] if not l.startswith("solve=")]
    samples = []
    checked = []
    for i, who in enumerate(moves):
        block = out[4 * i:4 * i + 4]
        k, c, e1, e2, defined = conic_of(block[0])
        f1, f2, p = point_of(block[1]), point_of(block[2]), point_of(block[3])
        what = "%s by foci after drag %d of %s" % ("hyperbola" if kind else "ellipse", i, who)
        if not defined or k != kind:
            failures.append("%s: kind %d defined %s" % (what, k, defined))
            continue
        a = dist(e1, c)
        half = dist(f1, f2) / 2
        # Skip the figures no conic of the kind passes through.
        if kind == 0 and a < half + 1e-6 or kind == 1 and (a < 1e-6 or a > half - 1e-6):
            continue
        near(c[0], (f1[0] + f2[0]) / 2, what + " centre", 10)
        d1, d2 = dist(p, f1), dist(p, f2)
        if kind == 0:
            near(d1 + d2, 2 * a, what + " |PF1| + |PF2|", 10)
        else:
            near(abs(d1 - d2), 2 * a, what + " ||PF1| - |PF2||", 10)
        value = "%d %s %s %s %s" % (k, fields(block[0])["centre"].replace(",", " "),
                                    fields(block[0])["end1"].replace(",", " "),
                                    fields(block[0])["end2"].replace(",", " "), "")
        for t in ("0.125", "0.3", "0.7") if kind == 0 else ("3.5", "-4", "4.2"):
            samples.append("pointat %s%s" % (value, t))
            checked.append((what + " at t=" + t, f1, f2, a))
    got = run(probe, samples)
    for line, (what, f1, f2, a) in zip(got, checked):
        q = pair(line.split("=", 1)[1])
        d1, d2 = dist(q, f1), dist(q, f2)
        near(d1 + d2 if kind == 0 else abs(d1 - d2), 2 * a, what, 10)


def parabolas(probe):
    lines = ["point F 0 1", "line d 0 1 1", "parabola q F d", "solve"]
    for _ in range(drags(100)):
        x, y = random_point()
        lines += ["drag F %r %r" % (x, y), "print q", "print F", "print d"]
    out = [l for l in run(probe, lines)[4:] if not l.startswith("solve=")]
    samples, checked = [], []
    for i in range(len(out) // 3):
        k, c, e1, e2, defined = conic_of(out[3 * i])
        f = point_of(out[3 * i + 1])
        d = fields(out[3 * i + 2])
        a, b, cc = (sympy.Float(d[n], 30) for n in ("a", "b", "c"))
        what = "parabola after drag %d" % i
        if not defined or k != 2:
            failures.append("%s: kind %d defined %s" % (what, k, defined))
            continue
        if abs(a * f[0] + b * f[1] + cc) < 1e-6:
            continue
        near(e1[0], f[0], what + " focus x", 10)
        near(e1[1], f[1], what + " focus y", 10)
        v = fields(out[3 * i])
        value = "2 %s %s %s " % (v["centre"].replace(",", " "), v["end1"].replace(",", " "), v["end2"].replace(",", " "))
        for t in ("-2", "0", "0.5", "3"):
            samples.append("pointat " + value + t)
            checked.append((what + " at t=" + t, f, (a, b, cc)))
    got = run(probe, samples)
    for line, (what, f, (a, b, cc)) in zip(got, checked):
        q = pair(line.split("=", 1)[1])
        to_line = abs(a * q[0] + b * q[1] + cc) / sympy.sqrt(a * a + b * b)
        near(dist(q, f), to_line, what + " |PF| = distance to the directrix", 10)


# ---- drawn samplings ---------------------------------------------------------------------------


def pixel(x, y):
    return int(x + 100 + 0.4090909090909), int(-(y - 100) + 0.4090909090909)


def ellipse_samples(c, e1, e2):
    pts = []
    for i in range(37):
        t = math.radians(10 * i)
        pts.append((c[0] + math.cos(t) * (e1[0] - c[0]) + math.sin(t) * (e2[0] - c[0]),
                    c[1] + math.cos(t) * (e1[1] - c[1]) + math.sin(t) * (e2[1] - c[1])))
    return pts


def view_box(inverse):
    corners = [inverse(x, y) for x in (-100, 100) for y in (-100, 100)]
    return (min(p[0] for p in corners), max(p[0] for p in corners), min(p[1] for p in corners),
            max(p[1] for p in corners))


def hyperbola_samples(c, e1, e2):
    """The 17 points of each quarter over the range the view needs."""
    u = (e1[0] - c[0], e1[1] - c[1])
    v = (e2[0] - c[0], e2[1] - c[1])
    det = u[0] * v[1] - u[1] * v[0]
    pts = []
    for sx, sy in ((1, 1), (1, -1), (-1, -1), (-1, 1)):
        def mapped(x, y):
            x, y = sx * x, sy * y
            return c[0] + x * u[0] + y * v[0], c[1] + x * u[1] + y * v[1]

        def inverse(px, py):
            dx, dy = px - c[0], py - c[1]
            return sx * (dx * v[1] - dy * v[0]) / det, sy * (u[0] * dy - u[1] * dx) / det

        xmin, xmax, ymin, ymax = view_box(inverse)
        one = 1 + 1e-10
        if xmax < one or ymax < 1e-10:
            continue
        s0 = 0 if xmin < one else math.acosh(xmin)
        s1 = math.acosh(xmax)
        t0 = 0 if ymin < 1e-10 else math.asinh(ymin)
        t1 = math.asinh(ymax)
        s0, s1 = min(s0, t0), max(s1, t1)
        if s1 - s0 <= 0:
            continue
        step = (s1 - s0) / 16
        pts += [mapped(math.cosh(s0 + j * step), math.sinh(s0 + j * step)) for j in range(17)]
    return pts


def parabola_samples(vertex, focus):
    """The points of both halves: 4 segments up to s = 1 when the range goes
    past 5, then 16; the canonical y = x^2 has its focus at (0, 1/4)."""
    w = (focus[0] - vertex[0], focus[1] - vertex[1])
    k = 4 * math.hypot(*w)
    ey = (w[0] / math.hypot(*w), w[1] / math.hypot(*w))
    ex = (ey[1], -ey[0])
    pts = []
    for side in (1, -1):
        def mapped(s, t):
            s = side * s
            return (vertex[0] + k * (s * ex[0] + t * ey[0]), vertex[1] + k * (s * ex[1] + t * ey[1]))

        def inverse(px, py):
            dx, dy = px - vertex[0], py - vertex[1]
            return side * (dx * ex[0] + dy * ex[1]) / k, (dx * ey[0] + dy * ey[1]) / k

        xmin, xmax, ymin, ymax = view_box(inverse)
        if xmax < 1e-10 or ymax < 1e-10:
            continue
        s0 = 0 if xmin < 1e-10 else xmin
        s1 = xmax
        t0 = 0 if ymin < 1e-10 else math.sqrt(ymin)
        t1 = math.sqrt(ymax)
        s0, s1 = min(s0, t0), max(s1, t1)
        parts = []
        if s0 < 1 and s1 > 5:
            parts.append((s0, 1, 4))
            s0 = 1
        parts.append((s0, s1, 16))
        for lo, hi, n in parts:
            if hi - lo > 0:
                pts += [mapped(lo + j * (hi - lo) / n, (lo + j * (hi - lo) / n) ** 2) for j in range(n + 1)]
    return pts


def drawn_samplings(probe):
    figures = [
        ("0 -10 5 70 5 -10 45", lambda: ellipse_samples((-10, 5), (70, 5), (-10, 45))),
        ("0 20 -30 50 -30 20 -10", lambda: ellipse_samples((20, -30), (50, -30), (20, -10))),
        ("1 0 0 20 0 0 15", lambda: hyperbola_samples((0, 0), (20, 0), (0, 15))),
        ("2 10 -60 10 -55 0 0", lambda: parabola_samples((10, -60), (10, -55))),
    ]
    for value, samples in figures:
        with tempfile.TemporaryDirectory() as folder:
            png = os.path.join(folder, "conic.png")
            out = run(probe, ["view -100 100 -100 100 201 201", "ellipse k " + value, "draw", "snapshot " + png])
            if out[-1] != "ok":
                failures.append("drawing %s: %s" % (value, out[-3:]))
                continue
            width, height, rows = read_png(png)
        missed = 0
        points = [p for p in samples() if -99 <= p[0] <= 99 and -99 <= p[1] <= 99]
        for p in points:
            x, y = pixel(*p)
            if not any(rows[y + dy][x + dx] != (255, 255, 255)
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1) if 0 <= x + dx < width and 0 <= y + dy < height):
                missed += 1
        checks[0] += len(points)
        if missed or not points:
            failures.append("drawing %s: %d of %d sample points not drawn" % (value, missed, len(points)))


def main():
    probe = sys.argv[1]
    three_point(probe)
    by_foci(probe, 0)
    by_foci(probe, 1)
    parabolas(probe)
    drawn_samplings(probe)
    for f in failures[:30]:
        print(f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("ok: %d checks" % checks[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
