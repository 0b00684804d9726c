#!/usr/bin/env python3
"""Circles, arcs, polygons and regular n-gons of `qvprobe geom` against
sympy and mpmath.

- random simple polygons (star-shaped about a centre, their sides joined by
  segments) built from their points: area and perimeter against those of
  sympy's Polygon of the exact rational points (its vertices, its exact
  area, its sides' exact lengths summed to 40 digits), 1e-12 relative;
- random arcs: SweepAngle, Length and SegmentArea against mpmath, 1e-12;
- regular n-gons for n = 3 … 12: every vertex against mpmath's rotation of
  the first vertex by −2πk/n about the centre, 1e-12;
- a circle through a dragged point keeps |PO| = r within 1e-12 over 100
  drags.
QV_ORACLE_SCALE scales the number of random cases.
Usage: round_figures_oracle.py PATH_TO_QVPROBE
"""
import math
import os
import random
import subprocess
import sys

import mpmath
import sympy

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-12
rng = random.Random(155)
mpmath.mp.dps = 40
failures = []


def run(probe, lines):
    out = subprocess.run([probe, "geom"], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return out.stdout.splitlines()


def close(got, want, what):
    if abs(got - want) > TOL * max(1.0, abs(want)):
        failures.append("%s: got %r, want %r" % (what, got, want))


def values(lines):
    return [float(l.split("=", 1)[1]) for l in lines if l.startswith("value=")]


def fields(line):
    return dict(w.split("=", 1) for w in line.split()[2:] if "=" in w)


def fraction(r):
    """The sympy rational r as an mpmath number (to the working digits)."""
    return mpmath.mpf(r.p) / r.q


def collinear(a, b, c):
    """Whether three rational points lie on one line (exact)."""
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) == 0


def polygon_vertices(pts):
    """The vertices sympy's Polygon keeps of the points: the walk of its
    constructor that drops a repeated point and the middle one of three on a
    line, with the collinearity found by the exact cross product (sympy's
    rank of a matrix of the points took a third of the script's time)."""
    kept = []
    for p in (sympy.Point(x, y) for x, y in pts):
        if not kept or p != kept[-1]:
            kept.append(p)
    if len(kept) > 1 and kept[-1] == kept[0]:
        kept.pop()
    i = -3
    while i < len(kept) - 3 and len(kept) > 2:
        a, b, c = kept[i], kept[i + 1], kept[i + 2]
        if collinear(a, b, c):
            kept.pop(i + 1)
            if a == c:
                kept.pop(i)
        else:
            i += 1
    return kept


def shoelace(v):
    """The signed area of the polygon on the vertices v, as sympy's Polygon
    area gives it."""
    return sum(v[j - 1].x * v[j].y - v[j].x * v[j - 1].y for j in range(len(v))) / 2


def polygons(probe):
    count = max(5, int(200 * SCALE))
    lines, shapes = [], []
    for n in range(count):
        k = rng.randint(3, 9)
        cx, cy = rng.randint(-500, 500), rng.randint(-500, 500)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(k))
        pts = []
        for a in angles:
            r = rng.uniform(1, 10)
            pts.append((sympy.Rational(int(round(cx + 100 * r * math.cos(a)))), sympy.Rational(int(round(cy + 100 * r * math.sin(a))))))
        if len(set(pts)) < k:
            continue
        pts = [(x / 100, y / 100) for x, y in pts]
        labels = ["Q%d_%d" % (n, i) for i in range(k)]
        for lab, (x, y) in zip(labels, pts):
            lines.append("point %s %s %s" % (lab, float(x), float(y)))
        for i in range(k):
            lines.append("segment s%d_%d %s %s" % (n, i, labels[i], labels[(i + 1) % k]))
        lines.append("polygon g%d %s" % (n, " ".join(labels)))
        lines.append("value g%d area" % n)
        lines.append("value g%d perimeter" % n)
        shapes.append(pts)
    got = values(run(probe, lines))
    if len(got) != 2 * len(shapes):
        failures.append("polygons: %d values for %d shapes" % (len(got), len(shapes)))
        return
    for i, pts in enumerate(shapes):
        v = polygon_vertices(pts)
        close(got[2 * i], float(abs(shoelace(v))), "polygon %d area" % i)
        # sympy's perimeter, the sum of the sides, to 40 digits: each side
        # the square root of its exact squared length (sympy's own took
        # seconds simplifying that sum, and its square roots of rationals a
        # third of the rest looking for square factors).
        perimeter = sum(mpmath.sqrt(fraction((v[j - 1].x - v[j].x) ** 2 + (v[j - 1].y - v[j].y) ** 2))
                        for j in range(len(v)))
        close(got[2 * i + 1], float(perimeter), "polygon %d perimeter" % i)


def arcs(probe):
    count = max(5, int(100 * SCALE))
    lines, cases = [], []
    for n in range(count):
        cx, cy = rng.uniform(-5, 5), rng.uniform(-5, 5)
        r = rng.uniform(0.5, 5)
        a, b = rng.uniform(0, 360), rng.uniform(0, 360)
        s = (round(cx + r * math.cos(math.radians(a)), 6), round(cy + r * math.sin(math.radians(a)), 6))
        e = (round(cx + 2 * math.cos(math.radians(b)), 6), round(cy + 2 * math.sin(math.radians(b)), 6))
        c = (round(cx, 6), round(cy, 6))
        lines += ["point C%d %r %r" % (n, c[0], c[1]), "point S%d %r %r" % (n, s[0], s[1]),
                  "point E%d %r %r" % (n, e[0], e[1]), "arc a%d S%d E%d C%d" % (n, n, n, n),
                  "value a%d sweep" % n, "value a%d length" % n, "value a%d segmentarea" % n]
        cases.append((c, s, e))
    got = values(run(probe, lines))
    for i, (c, s, e) in enumerate(cases):
        c = [mpmath.mpf(repr(v)) for v in c]
        s = [mpmath.mpf(repr(v)) for v in s]
        e = [mpmath.mpf(repr(v)) for v in e]
        al = mpmath.atan2(s[1] - c[1], s[0] - c[0]) % (2 * mpmath.pi)
        be = mpmath.atan2(e[1] - c[1], e[0] - c[0]) % (2 * mpmath.pi)
        if al > be:
            al -= 2 * mpmath.pi
        sweep = be - al
        r = mpmath.hypot(s[0] - c[0], s[1] - c[1])
        close(got[3 * i], float(sweep), "arc %d sweep" % i)
        close(got[3 * i + 1], float(r * sweep), "arc %d length" % i)
        close(got[3 * i + 2], float(r * r * (sweep - mpmath.sin(sweep)) / 2), "arc %d segment area" % i)


def ngons(probe):
    for n in range(3, 13):
        cx, cy, vx, vy = (round(rng.uniform(-5, 5), 3) for _ in range(4))
        out = run(probe, ["point C %r %r" % (cx, cy), "point V %r %r" % (vx, vy), "ngon h C V %d" % n, "solve"])
        got = {l.split()[0]: fields(l) for l in out if l.startswith("h") and " point " in l}
        for k in range(1, n):
            t = -2 * mpmath.pi * k / n
            dx, dy = mpmath.mpf(repr(vx)) - mpmath.mpf(repr(cx)), mpmath.mpf(repr(vy)) - mpmath.mpf(repr(cy))
            wx = mpmath.mpf(repr(cx)) + dx * mpmath.cos(t) - dy * mpmath.sin(t)
            wy = mpmath.mpf(repr(cy)) + dx * mpmath.sin(t) + dy * mpmath.cos(t)
            p = got.get("h%d" % k)
            if p is None:
                failures.append("ngon %d: no vertex %d" % (n, k))
                continue
            close(float(p["x"]), float(wx), "ngon %d vertex %d x" % (n, k))
            close(float(p["y"]), float(wy), "ngon %d vertex %d y" % (n, k))


def dragged_circle(probe):
    lines = ["point O 1 -2", "point P 4 2", "circle c O P", "solve"]
    drags = []
    for _ in range(100):
        x, y = round(rng.uniform(-20, 20), 4), round(rng.uniform(-20, 20), 4)
        which = rng.choice("OP")
        lines += ["drag %s %r %r" % (which, x, y), "print O", "print P", "print c"]
        drags.append(which)
    out = [l for l in run(probe, lines) if l.startswith(("O ", "P ", "c "))][3:]
    for i in range(len(drags)):
        o, p, c = (fields(l) for l in out[3 * i:3 * i + 3])
        d = math.hypot(float(p["x"]) - float(o["x"]), float(p["y"]) - float(o["y"]))
        close(float(c["r"]), d, "drag %d radius" % i)
        close(float(c["cx"]), float(o["x"]), "drag %d centre" % i)


def main():
    probe = sys.argv[1]
    polygons(probe)
    arcs(probe)
    ngons(probe)
    dragged_circle(probe)
    for f in failures[:20]:
        print(f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
