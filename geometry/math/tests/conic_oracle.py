#!/usr/bin/env python3
"""Conics, the solvers and circles from three conditions of `qvprobe geom`
against sympy, to 1e-9 absolute.

Random conics (integer and 2-decimal coefficients) classified and measured
against sympy's matrix of the equation (the sign of the 2x2 determinant, the
3x3 determinant, centre, eigen-directions and semi-axes, foci); lines against
conics against sympy's solve; tangents through random points against
sympy's Ellipse.tangent_lines; circles of the four Apollonius mixes against
sympy's solve of the conditions (the result one of sympy's solutions with
R >= 0, choice +1 and -1 the two when there are two); and the view test of
conics against a sampler of the curve. QV_ORACLE_SCALE scales the counts.
The reference's answers are kept in data/conic_oracle_answers.json (by probe
line; QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks).
Usage: conic_oracle.py PATH_TO_QVPROBE
"""
import functools
import math
import os
import random
import sys

import numpy
import sympy

from geom_oracle_common import Checks, fields, run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(151)
X, Y, R = sympy.symbols("x y R", real=True)


def count(n):
    return max(8, int(n * SCALE))


def coefficient():
    if rng.random() < 0.5:
        return sympy.Integer(rng.randint(-9, 9))
    return sympy.Rational(rng.randint(-900, 900), 100)


@functools.lru_cache(maxsize=None)
def text(v):
    """A coefficient as the probe reads it (the same few hundred numbers come
    back again and again, and sympy's N takes its time)."""
    return str(sympy.N(v, 20)) if not v.is_Integer else str(v)


def pt(text_value):
    return [float(v) for v in text_value.split(",")]


check = Checks()
answers = KeptAnswers.beside(__file__)


def close(a, b, tol=TOL):
    return abs(a - b) <= tol * max(1.0, abs(b))


def conic_reference(a, b, c, d, e, f):
    """The kind of the conic and, for a central one, its centre, the
    eigenvalues of its quadratic part and the equation's value at the
    centre, as floats; None when the draw is no case (a determinant of its
    matrix near zero, or both zero)."""
    M = sympy.Matrix([[a, c, d], [c, b, e], [d, e, f]])
    det2 = a * b - c * c
    det3 = M.det()
    if det2 != 0 and abs(det2) < sympy.Rational(1, 100):
        return None
    if det3 != 0 and abs(det3) < sympy.Rational(1, 100):
        return None
    if det2 == 0 and det3 == 0:
        return None
    if det2 == 0:
        return {"kind": 2}
    if det3 == 0:
        return {"kind": 3 if det2 < 0 else 4}
    # The centre solves [[a, c], [c, b]]·(x, y) = (−d, −e): by Cramer's
    # rule, the same rationals as sympy's Matrix solve.
    centre = ((c * e - b * d) / det2, (c * d - a * e) / det2)
    value = f + d * centre[0] + e * centre[1]
    # The eigenvalues of [[a, c], [c, b]] in closed form, (a + b)/2 ± √(((a − b)/2)² + c²)
    # (sympy's eigenvals finds the same roots of the characteristic polynomial, slowly).
    mid, half = (a + b) / 2, sympy.sqrt(((a - b) / 2) ** 2 + c ** 2)
    return {"kind": 1 if det2 < 0 else (0 if value * a < 0 else 4), "centre": [float(centre[0]), float(centre[1])],
            "eigenvalues": sorted(float(v) for v in (mid - half, mid + half)), "value": float(value)}


def conic_cases(probe):
    lines, cases = [], []
    while len(cases) < count(300):
        a, b, c, d, e, f = (coefficient() for _ in range(6))
        if rng.random() < 0.15:
            # A parabola: (p·x + q·y)² plus linear terms.
            p, q = sympy.Integer(rng.randint(-3, 3)), sympy.Integer(rng.randint(-3, 3))
            if p == 0 and q == 0:
                continue
            a, b, c = p * p, q * q, p * q
        line = "conic " + " ".join(text(v) for v in (a, b, c, d, e, f))
        reference = answers.get(line, lambda: conic_reference(a, b, c, d, e, f))
        if reference is None:
            continue
        lines.append(line)
        cases.append((line, a, b, c, d, e, f, reference))
    out = run(probe, lines)
    follow, follow_cases = [], []
    for (line, a, b, c, d, e, f, reference), got in zip(cases, out):
        g = fields(got)
        kind = int(g["kind"])
        want = reference["kind"]
        check(kind == want, "%s: %s, expected kind %d" % (line, got, want))
        if kind != want or kind not in (0, 1):
            continue
        cx, cy = reference["centre"]
        cc, e1, e2 = pt(g["centre"]), pt(g["end1"]), pt(g["end2"])
        check(close(cc[0], cx) and close(cc[1], cy), "%s: centre %s, expected %s,%s" % (line, g["centre"], cx, cy))
        # Semi-axes from the eigenvalues: axis² = -value/λ along each eigenvector.
        lam, val = reference["eigenvalues"], reference["value"]
        axes = sorted(abs(-val / l) for l in lam)
        u = (e1[0] - cx, e1[1] - cy)
        v = (e2[0] - cx, e2[1] - cy)
        got_axes = sorted([u[0] ** 2 + u[1] ** 2, v[0] ** 2 + v[1] ** 2])
        check(all(close(g_, w) for g_, w in zip(got_axes, axes)),
              "%s: squared semi-axes %s, expected %s" % (line, got_axes, axes))
        # end1 - centre is an eigen-direction: M2·u parallel to u.
        mu = (float(a) * u[0] + float(c) * u[1], float(c) * u[0] + float(b) * u[1])
        scale = max(1.0, math.hypot(*mu) * math.hypot(*u))
        check(abs(mu[0] * u[1] - mu[1] * u[0]) <= 1e-8 * scale, "%s: end1 %s is off the axes" % (line, g["end1"]))
        if kind == 1:
            # end1 on the real axis: the equation's value there is zero.
            q = float(a) * e1[0] ** 2 + float(b) * e1[1] ** 2 + 2 * float(c) * e1[0] * e1[1] + \
                2 * float(d) * e1[0] + 2 * float(e) * e1[1] + float(f)
            check(abs(q) <= 1e-8 * max(1.0, abs(val)), "%s: end1 %s is not on the curve" % (line, g["end1"]))
        focal = (max(axes) - min(axes)) if kind == 0 else (got_axes_real(u, v, kind) + got_axes_imag(u, v))
        value_text = "%d %s %s %s" % (kind, g["centre"].replace(",", " "), g["end1"].replace(",", " "),
                                      g["end2"].replace(",", " "))
        follow.append("foci " + value_text)
        follow_cases.append((line, cx, cy, math.sqrt(focal)))
    out = run(probe, follow)
    for (line, cx, cy, c), got in zip(follow_cases, out):
        g = fields(got)
        f1, f2 = pt(g["f1"]), pt(g["f2"])
        d1, d2 = math.hypot(f1[0] - cx, f1[1] - cy), math.hypot(f2[0] - cx, f2[1] - cy)
        check(close(d1, c, 1e-8) and close(d2, c, 1e-8) and close(f1[0] + f2[0], 2 * cx) and close(f1[1] + f2[1], 2 * cy),
              "%s: foci %s, expected at %s from the centre" % (line, got, c))


def got_axes_real(u, v, kind):
    return u[0] ** 2 + u[1] ** 2


def got_axes_imag(u, v):
    return v[0] ** 2 + v[1] ** 2


def line_quadratic(a, b, c, d, e, f, la, lb, lc):
    """The conic's equation on the line la·x + lb·y + lc = 0 as a polynomial
    in x (y = m·x + k), or in y when the line is x = k: its coefficients
    collected by hand, the same polynomial as expanding the equation with the
    line put in (which took a fifth of the script's time)."""
    if lb != 0:
        m, k = -la / lb, -lc / lb
        return sympy.Poly([a + b * m * m + 2 * c * m, 2 * (b * m * k + c * k + d + e * m), b * k * k + 2 * e * k + f], X)
    k = -lc / la
    return sympy.Poly([b, 2 * (c * k + e), a * k * k + 2 * d * k + f], Y)


def line_conic_reference(a, b, c, d, e, f, la, lb, lc):
    """The real points where the line meets the conic; None when the draw
    is no case (the conic's equation on the line is not plainly of degree 2,
    or is near a double root)."""
    quad = line_quadratic(a, b, c, d, e, f, la, lb, lc)
    if quad.degree() < 2 or abs(quad.LC()) < sympy.Rational(1, 10):
        return None
    disc = quad.discriminant()
    if abs(disc) < sympy.Rational(1, 10) * max(1, abs(quad.all_coeffs()[1]) ** 2):
        return None
    eq = a * X ** 2 + b * Y ** 2 + 2 * c * X * Y + 2 * d * X + 2 * e * Y + f
    return real_meets(eq, la * X + lb * Y + lc)


def line_conic_cases(probe):
    lines, cases = [], []
    while len(cases) < count(200):
        a, b, c, d, e, f = (coefficient() for _ in range(6))
        la, lb, lc = coefficient(), coefficient(), coefficient()
        if abs(la) + abs(lb) < 1:
            continue
        line = "lineconic " + " ".join(text(v) for v in (a, b, c, d, e, f, la, lb, lc))
        real = answers.get(line, lambda: line_conic_reference(a, b, c, d, e, f, la, lb, lc))
        if real is None:
            continue
        lines.append(line)
        cases.append((line, real))
    out = run(probe, lines)
    for (line, real), got in zip(cases, out):
        g = fields(got)
        pts = [pt(g[k]) for k in ("x1", "x2") if k in g]
        ok = g.get("status") == "0" and len(pts) == len(real) and int(g["count"]) == len(real)
        ok = ok and all(any(close(p[0], r[0]) and close(p[1], r[1]) for p in pts) for r in real)
        check(ok, "%s: %s, expected %s" % (line, got, real))


def real_meets(eq, line):
    sols = sympy.solve([eq, line], [X, Y], dict=True)
    return [[float(s[X]), float(s[Y])] for s in sols if s[X].is_real and s[Y].is_real]


def tangent_coefficients(h, k, ha, vb, px, py):
    """sympy's tangents through (px, py) to the ellipse, as unit normals."""
    ellipse = sympy.Ellipse(sympy.Point(h, k), ha, vb)
    coefficients = []
    for t in ellipse.tangent_lines(sympy.Point(px, py)):
        la, lb, lc = t.coefficients
        n = sympy.sqrt(la ** 2 + lb ** 2)
        coefficients.append([float(la / n), float(lb / n), float(lc / n)])
    return coefficients


def tangents_through(h, k, ha, vb, px, py):
    """sympy's tangents through (px, py) to the ellipse, none from a point
    inside; None when the draw is no case (the point near the ellipse)."""
    inside = (px - h) ** 2 / ha ** 2 + (py - k) ** 2 / vb ** 2
    if abs(inside - 1) < sympy.Rational(1, 5):
        return None
    return tangent_coefficients(h, k, ha, vb, px, py) if inside > 1 else []


def tangent_cases(probe):
    lines, cases = [], []
    while len(cases) < count(200):
        h, k = sympy.Integer(rng.randint(-5, 5)), sympy.Integer(rng.randint(-5, 5))
        ha, vb = sympy.Integer(rng.randint(1, 5)), sympy.Integer(rng.randint(1, 5))
        px, py = sympy.Rational(rng.randint(-1500, 1500), 100), sympy.Rational(rng.randint(-1500, 1500), 100)
        # vb²(x − h)² + ha²(y − k)² − ha²vb² = 0 as (a, b, c, d, e, f).
        a, b, c, d, e = vb ** 2, ha ** 2, 0, -vb ** 2 * h, -ha ** 2 * k
        f = vb ** 2 * h ** 2 + ha ** 2 * k ** 2 - ha ** 2 * vb ** 2
        line = "tangentsthrough %s %s 0 %s %s %s %s %s" % (a, b, d, e, f, text(px), text(py))
        coefficients = answers.get(line, lambda: tangents_through(h, k, ha, vb, px, py))
        if coefficients is None:
            continue
        lines.append(line)
        cases.append((line, coefficients))
    out = run(probe, lines)
    for (line, want), got in zip(cases, out):
        g = fields(got)
        found = []
        for key in ("line1", "line2"):
            if key in g:
                la, lb, lc = pt(g[key])
                n = math.hypot(la, lb)
                found.append([la / n, lb / n, lc / n])
        same = lambda p, q: all(close(x, y, 1e-8) for x, y in zip(p, q)) or all(close(x, -y, 1e-8) for x, y in zip(p, q))
        ok = len(found) == len(want) and all(any(same(f_, w) for f_ in found) for w in want)
        check(ok, "%s: %s, expected %s" % (line, got, want))


# ---- circles from three conditions ---------------------------------------------------

def circle_condition():
    c = (sympy.Integer(rng.randint(-8, 8)), sympy.Integer(rng.randint(-8, 8)))
    r = sympy.Rational(rng.randint(0, 300), 100)
    return c, r, rng.choice([1, -1])


@functools.lru_cache(maxsize=None)
def unit_normal(angle):
    n = sympy.sqrt(angle[0] ** 2 + angle[1] ** 2)
    return sympy.Integer(angle[0]) / n, sympy.Integer(angle[1]) / n


def line_condition():
    angle = rng.choice([(3, 4), (4, 3), (0, 1), (1, 0), (-3, 4), (5, 12), (-12, 5), (8, -15)])
    a, b = unit_normal(angle)
    c = sympy.Integer(rng.randint(-6, 6))
    return (a, b, c), sympy.Rational(rng.randint(0, 200), 100), 1, rng.choice([1, -1])


def reference_circles(conditions):
    """The circles (x, y, R), R >= 0, of the conditions: the linear rows solved
    for x and y in R, then the quadratic condition in R."""
    circles = [c for c in conditions if c[0] == "c"]
    linear, quadratic = [], None
    for kind, *data in conditions:
        if kind == "l":
            (a, b, c), d, k, s = data
            linear.append(a * X + b * Y - s * R - (s * d - c))
    if circles:
        (_, (cx, cy), r, k) = circles[-1]
        quadratic = (X - cx) ** 2 + (Y - cy) ** 2 - (R + k * r) ** 2
        for (_, (ox, oy), orad, ok) in circles[:-1]:
            linear.append(sympy.expand((X - ox) ** 2 + (Y - oy) ** 2 - (R + ok * orad) ** 2 - quadratic))
    sol = sympy.solve(linear[:2], [X, Y], dict=True)
    if not sol or X not in sol[0] or Y not in sol[0]:
        return None
    xs, ys = sol[0][X], sol[0][Y]
    if quadratic is None:
        return None
    poly = sympy.Poly(sympy.expand(quadratic.subs({X: xs, Y: ys})), R)
    result = []
    for root in sympy.real_roots(poly) if poly.degree() > 0 else []:
        rv = float(root)
        if rv > 1e-9:
            result.append([float(xs.subs(R, root)), float(ys.subs(R, root)), rv])
    return result


def apollonius_cases(probe):
    lines, cases = [], []
    mixes = [("circlefromthreecircles", "ccc"), ("circlefromtwocirclesandline", "ccl"),
             ("circlefromcircleandtwolines", "cll")]
    for index, (name, mix) in enumerate(mixes):
        rng.seed(1510 + index)  # each mix its own seed (see main)
        made = 0
        while made < count(200):
            conds = []
            words = []
            for m in mix:
                if m == "c":
                    (cx, cy), r, k = circle_condition()
                    conds.append(("c", (cx, cy), r, k))
                    words += [text(cx), text(cy), text(r), str(k)]
                else:
                    (a, b, c), d, k, s = line_condition()
                    conds.append(("l", (a, b, c), d, k, s))
                    words += [text(a), text(b), text(c), text(d), str(k), str(s)]
            # The squared conditions have the same solutions whichever circle
            # gives the quadric and which differences give the rows.
            want = answers.get("%s %s" % (name, " ".join(words)), lambda: reference_circles(conds))
            if want is None or len(want) == 0:
                continue
            if len(want) == 2 and abs(want[0][2] - want[1][2]) + abs(want[0][0] - want[1][0]) < 1e-6:
                continue
            for choice in (1, -1):
                line = "%s %s %d" % (name, " ".join(words), choice)
                lines.append(line)
                cases.append((line, want, choice))
            made += 1
    out = run(probe, lines)
    pairs = {}
    for (line, want, choice), got in zip(cases, out):
        g = fields(got)
        if g.get("failed") != "0":
            check(False, "%s: %s, expected one of %s" % (line, got, want))
            continue
        c = pt(g["circle"])
        ok = any(all(close(p, q, 1e-8) for p, q in zip(c, w)) for w in want)
        check(ok, "%s: %s, expected one of %s" % (line, got, want))
        pairs.setdefault(line.rsplit(" ", 1)[0], []).append((c, len(want)))
    for key, found in pairs.items():
        if len(found) == 2 and found[0][1] == 2:
            check(any(abs(p - q) > 1e-8 for p, q in zip(found[0][0], found[1][0])),
                  "%s: choice +1 and -1 gave the same circle %s" % (key, found[0][0]))


def three_lines_circle(conds):
    """The circle (x, y, R) of three line conditions, the solution of their
    linear rows; None when the draw is no case (the rows nearly dependent)."""
    rows = [sympy.Matrix([[a, b, -s]]) for (a, b, c), d, k, s in conds]
    A = sympy.Matrix.vstack(*rows)
    if abs(A.det()) < sympy.Rational(1, 10):
        return None
    rhs = sympy.Matrix([s * d - c for (a, b, c), d, k, s in conds])
    return [float(v) for v in A.solve(rhs)]


def three_lines_cases(probe):
    lines, cases = [], []
    while len(cases) < count(200):
        conds = [line_condition() for _ in range(3)]
        words = []
        for (a, b, c), d, k, s in conds:
            words += [text(a), text(b), text(c), text(d), str(k), str(s)]
        line = "circlefromthreelines " + " ".join(words)
        want = answers.get(line, lambda: three_lines_circle(conds))
        if want is None:
            continue
        lines.append(line)
        cases.append((line, want))
    out = run(probe, lines)
    for (line, want), got in zip(cases, out):
        g = fields(got)
        c = pt(g["circle"])
        check(g.get("failed") == "0" and all(close(p, q, 1e-8) for p, q in zip(c, want)),
              "%s: %s, expected %s" % (line, got, want))


# The curve's sampled parameters, the same for every view case: the
# cosine and sine of 10000 angles of the ellipse, and the hyperbola's
# (±cosh s, sinh s) at 5000 steps of s over [-6, 6], each with math's
# functions; a case only scales and moves them (in numpy, the same
# additions and multiplications in the same order as in floats).
SAMPLED = {}


def sampled(kind):
    if kind not in SAMPLED:
        a, b = [], []
        for i in range(10000):
            if kind == 0:
                t = 2 * math.pi * i / 10000
                a_, b_ = math.cos(t), math.sin(t)
            else:
                s = -6 + 12 * (i // 2) / 5000
                a_, b_ = (math.cosh(s) if i % 2 == 0 else -math.cosh(s)), math.sinh(s)
            a.append(a_)
            b.append(b_)
        SAMPLED[kind] = (numpy.array(a), numpy.array(b))
    return SAMPLED[kind]


def crossing_cases(probe):
    lines, cases = [], []
    while len(cases) < count(200):
        kind = rng.choice([0, 0, 1])
        cx, cy = rng.uniform(-5, 5), rng.uniform(-5, 5)
        angle = rng.uniform(0, math.pi)
        p, q = rng.uniform(0.3, 4), rng.uniform(0.3, 4)
        u = (math.cos(angle), math.sin(angle))
        v = (-u[1], u[0])
        e1 = (cx + p * u[0], cy + p * u[1])
        e2 = (cx + q * v[0], cy + q * v[1])
        x1, x2 = sorted(rng.uniform(-8, 8) for _ in range(2))
        y1, y2 = sorted(rng.uniform(-8, 8) for _ in range(2))
        if x2 - x1 < 0.2 or y2 - y1 < 0.2:
            continue
        a_, b_ = sampled(kind)
        sx = cx + p * a_ * u[0] + q * b_ * v[0]
        sy = cy + p * a_ * u[1] + q * b_ * v[1]
        inside = (x1 <= sx) & (sx <= x2) & (y1 <= sy) & (sy <= y2)
        # Away from tangency: no sample near an edge of the rectangle.
        margin = numpy.where((y1 - 0.05 <= sy) & (sy <= y2 + 0.05),
                             numpy.minimum(abs(sx - x1), abs(sx - x2)), 9).min()
        margin = min(margin, numpy.where((x1 - 0.05 <= sx) & (sx <= x2 + 0.05),
                                         numpy.minimum(abs(sy - y1), abs(sy - y2)), 9).min())
        if margin < 0.05:
            continue
        # A hyperbola's branches run on past the sampled stretch: only views
        # the sampled stretch decides (the view within its extent).
        if kind == 1:
            far = max(math.hypot(float(sx[i]) - cx, float(sy[i]) - cy) for i in range(10)) * 0.9
            if any(math.hypot(xx - cx, yy - cy) > far for xx in (x1, x2) for yy in (y1, y2)):
                continue
        value = "%d %r %r %r %r %r %r" % (kind, cx, cy, e1[0], e1[1], e2[0], e2[1])
        lines += ["rect %r %r %r %r" % (x1, y1, x2, y2), "crossedbyconic " + value]
        cases.append((value, (x1, y1, x2, y2), bool(inside.any())))
    out = run(probe, lines)
    for k, (value, rect, want) in enumerate(cases):
        got = out[2 * k + 1]
        check(got == "result=%d" % want, "crossedbyconic %s in %s: %s, expected %d" % (value, rect, got, want))


def main():
    probe = sys.argv[1]
    # Each table draws from its own seed, so that a smaller QV_ORACLE_SCALE
    # draws the first cases of the full run (and finds their kept answers).
    for seed, cases in enumerate((conic_cases, line_conic_cases, tangent_cases, apollonius_cases,
                                  three_lines_cases, crossing_cases)):
        rng.seed(151 + seed)
        cases(probe)
    answers.close()
    return check.report()


if __name__ == "__main__":
    sys.exit(main())
