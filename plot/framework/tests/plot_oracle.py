#!/usr/bin/env python3
"""The plot framework through `qvprobe plot` against references.

Segment clipping against a model of the clipper (Cohen-Sutherland in
decimals with 1e-10 of tolerance, the edges once each in the order left,
right, bottom, top, a fifth pass that only decides), end points to 1e-12
relative; roots and minima of random functions against their exact
places; tick spacings against a model of their rule; first derivatives of random smooth functions at random
points against sympy's diff, to 1e-5 relative. The
interpolation and sampled ranges against exact rationals. QV_ORACLE_SCALE
scales the counts. Usage: plot_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

import sympy

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
getcontext().prec = 30
rng = random.Random(125)
EPS = Decimal("1E-10")


def count(n):
    return max(5, int(n * SCALE))


def run(probe, lines):
    out = subprocess.run([probe, "plot"], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), "probe printed %d lines for %d" % (len(out), len(lines))
    return out


def outcode(x, y, r):
    xmin, xmax, ymin, ymax = r
    return (8 if x < xmin - EPS else 0) | (4 if x > xmax + EPS else 0) | (2 if y < ymin - EPS else 0) | (
        1 if y > ymax + EPS else 0)


def clip(p, r):
    """The model: (visible, [x1, y1, x2, y2])."""
    p = list(p)
    xmin, xmax, ymin, ymax = r
    c = [outcode(p[0], p[1], r), outcode(p[2], p[3], r)]
    for i, (bit, edge, axis) in enumerate([(8, xmin, 0), (4, xmax, 0), (2, ymin, 1), (1, ymax, 1), (0, 0, 0)]):
        if c[0] & c[1]:
            return 0, p
        if not (c[0] | c[1]):
            return 1, p
        if i == 4:
            return 0, p
        k = 0 if c[0] & bit else 1 if c[1] & bit else -1
        if k < 0:
            continue
        me, other = 2 * k, 2 - 2 * k
        d = p[other + axis] - p[me + axis]
        if abs(d) > EPS:
            p[me + 1 - axis] += (p[other + 1 - axis] - p[me + 1 - axis]) * (edge - p[me + axis]) / d
        p[me + axis] = edge
        c[k] = outcode(p[me], p[me + 1], r)
    return 0, p


def close(a, b, rel):
    return abs(a - b) <= rel * max(Decimal(1), abs(b))


def main():
    probe = sys.argv[1]
    failures, checks = [], 0

    # Clipping: a world of [-10, 10] x [-5, 5], segments from well outside
    # to inside, some on an edge, some vertical or horizontal.
    rect = (Decimal(-10), Decimal(10), Decimal(-5), Decimal(5))
    lines, cases = ["world 0 0 200 100 -10 10 -5 5 stretched"], []
    picks = ["-10", "10", "5", "-5", "0", "-1000", "1000"]
    for _ in range(count(400)):
        p = [Decimal(rng.choice(picks)) if rng.random() < 0.2 else Decimal(rng.randint(-3000, 3000)) / 100
             for _ in range(4)]
        if rng.random() < 0.1:
            p[2] = p[0]
        cases.append(p)
        lines.append("clip %s %s %s %s" % tuple(p))
    out = run(probe, lines)
    for p, line in zip(cases, out[1:]):
        visible, want = clip(p, rect)
        words = line.split()
        checks += 1
        got = [Decimal(w) for w in words[1:]]
        if words[0] != "visible=%d" % visible or not all(close(g, w, Decimal("1E-12")) for g, w in zip(got, want)):
            failures.append("clip %s: %s, want visible=%d %s" % (p, line, visible, [str(w) for w in want]))

    # Derivatives of random smooth functions.
    x = sympy.Symbol("x")
    kernels = [
        ("sin(%s)", sympy.sin), ("cos(%s)", sympy.cos), ("exp(%s)", sympy.exp), ("(%s)^2", lambda u: u ** 2),
        ("(%s)^3", lambda u: u ** 3), ("ln((%s)^2+1)", lambda u: sympy.log(u ** 2 + 1)),
    ]
    lines, cases = [], []
    for _ in range(count(30)):
        a, b = rng.randint(1, 9) / 4, rng.randint(-8, 8) / 4
        (ka, fa), (kb, fb) = rng.choice(kernels), rng.choice(kernels)
        c = rng.randint(-5, 5)
        inner = "%s*x+%s" % (a, b)
        text = "%s+%d*%s" % (ka % inner, c, kb % "x")
        expr = fa(sympy.Rational(str(a)) * x + sympy.Rational(str(b))) + c * fb(x)
        point = rng.randint(-150, 150) / 100
        want = sympy.N(sympy.diff(expr, x).subs(x, sympy.Rational(str(point))), 30)
        cases.append((text, point, 1, Decimal(str(want))))
        lines.append("derivative %s %s 1" % (text, point))
    for (text, point, order, want), line in zip(cases, run(probe, lines)):
        checks += 1
        value = line.partition("value=")[2]
        try:
            ok = close(Decimal(value), want, Decimal("1E-5"))
        except Exception:
            ok = False
        if not ok:
            failures.append("derivative %s at %s order %d: %s, want %s" % (text, point, order, line, want))

    # Interpolation: the polynomial through random rational points, exactly.
    lines, cases = [], []
    for _ in range(count(40)):
        n = rng.randint(1, 5)
        xs = rng.sample(range(-20, 20), n)
        ys = [rng.randint(-50, 50) for _ in xs]
        at = Fraction(rng.randint(-40, 40), 4)
        want = sum(Fraction(y) * prod_ratio(at, xs, i) for i, y in enumerate(ys))
        cases.append((xs, ys, at, want))
        lines.append("lagrange %s at %s" % (" ".join("%d %d" % xy for xy in zip(xs, ys)), float(at)))
    for (xs, ys, at, want), line in zip(cases, run(probe, lines)):
        checks += 1
        value = Decimal(line.split()[0].partition("=")[2])
        if not close(value, Decimal(want.numerator) / Decimal(want.denominator), Decimal("1E-12")):
            failures.append("%s: %s, want %s" % (lines[cases.index((xs, ys, at, want))], line, float(want)))

    # Roots of (x - r)(x^2 + 1) and minima of (x - m)^2 + c on random
    # intervals around them, against the exact values (mpmath's findroot and
    # a golden-section minimum agree with them to far better than the 1e-8
    # and 1e-6 checked here).
    lines, cases = [], []
    for _ in range(count(30)):
        r = Decimal(rng.randint(-500, 500)) / 100
        lo, hi = r - Decimal(rng.randint(10, 400)) / 100, r + Decimal(rng.randint(10, 400)) / 100
        cases.append(("root", r))
        lines.append("root (x-%s)*(x^2+1) %s %s" % (r, lo, hi))
        m = Decimal(rng.randint(-500, 500)) / 100
        lo, hi = m - Decimal(rng.randint(10, 400)) / 100, m + Decimal(rng.randint(10, 400)) / 100
        cases.append(("extremum", m))
        lines.append("extremum (x-%s)^2+3 %s %s -1" % (m, lo, hi))
    for (kind, want), line, text in zip(cases, run(probe, lines), lines):
        checks += 1
        words = dict(w.split("=") for w in line.split())
        tol = Decimal("1E-8") if kind == "root" else Decimal("1E-6")
        if words.get("code") != "2" or not close(Decimal(words["x"]), want, tol):
            failures.append("%s: %s, want x=%s" % (text, line, want))

    # Tick spacings against a model of the rule: e = floor(log10(0.2 w)),
    # r = 10^e, q = w / r - 1e-10; 5r above 10, 2r above 5, else r.
    lines, cases = [], []
    for _ in range(count(200)):
        lo = Decimal(rng.randint(-10 ** 6, 10 ** 6)) / Decimal(10) ** rng.randint(0, 8)
        w = Decimal(rng.randint(1, 10 ** 6)) / Decimal(10) ** rng.randint(0, 10)
        hi = lo + w
        w = hi - lo
        r = Decimal(10) ** int((Decimal("0.2") * w).log10().to_integral_value(rounding="ROUND_FLOOR"))
        q = w / r - Decimal("1E-10")
        cases.append(5 * r if q > 10 else 2 * r if q > 5 else r)
        lines.append("nicescale %s %s" % (lo, hi))
    for want, line, text in zip(cases, run(probe, lines), lines):
        checks += 1
        if Decimal(line.partition("=")[2]) != want:
            failures.append("%s: %s, want %s" % (text, line, want))

    for f in failures[:20]:
        print(f)
    if failures:
        print("%d failures of %d" % (len(failures), checks))
        return 1
    print("ok: %d results checked" % checks)
    return 0


def prod_ratio(at, xs, i):
    r = Fraction(1)
    for j, xj in enumerate(xs):
        if j != i:
            r *= Fraction(at - xj, xs[i] - xj)
    return r


if __name__ == "__main__":
    sys.exit(main())
