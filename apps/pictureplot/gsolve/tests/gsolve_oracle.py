#!/usr/bin/env python3
"""Picture Plot's G-Solve against mpmath and sympy through `qvprobe ppgsolve`.

Usage: gsolve_oracle.py QVPROBE [--seed S]

40 smooth curves (polynomials of degree 2 to 5, some with short-decimal
roots or a short-decimal vertex, sines, exponentials and logarithms) in
random views. For each, Root, Max and Min are walked from the left with
key 609 (`walk`), and the points must be the true ones in view, in order:
the roots of f and the sign changes of f' (sympy.diff) refined with
mpmath.findroot from a fine scan.

- Roots lie within a relative 1E-10 of the true root.
- A short-decimal root or vertex where f (or f') is exactly 0 is reported
  exactly: the first root (found by refinement from xmin) and every vertex.
  A root found by a key may be a scan sample at which the kernel's
  cancellation already gives exactly 0; it is taken as it is, as the search
  takes every exact zero beyond the previous root, and is only held to the
  1E-10.
- Extrema are found by comparing values, which at 15 digits cannot tell
  points apart closer than about sqrt(1E-15) around a turn, and are snapped
  where the numeric derivative is exactly 0; they must lie within that
  resolution: 1E-6 * (|f| / |f''| / max(|x|, 0.1) + sqrt(|f| / |f''|)),
  at least a relative 1E-10.

Views keep every true point at least three x dots from an edge and from
each other, so that which points are "in view" is not a matter of a dot.
"""
import argparse
import random
import subprocess
import sys
from decimal import Decimal

import mpmath
import sympy

mpmath.mp.dps = 30
X = sympy.Symbol("x")
SHORT = [Decimal(v) for v in ("-2.5", "-1.25", "-1", "-0.5", "0", "0.25", "0.5", "1", "1.5", "2", "3.75")]


def curve(rng, i):
    """(calculator text, sympy expression, short-decimal exact values)."""
    kind = i % 8
    if kind in (0, 1):  # a product of short-decimal roots
        roots = rng.sample(SHORT, rng.randint(2, 5))
        scale = rng.choice(["1", "2", "-0.5", "3"])
        text = scale + "*" + "*".join("(x-(%s))" % r for r in roots)
        return text, {"roots": [Decimal(r) for r in roots]}
    if kind == 2:  # a parabola with a short-decimal vertex
        c, d = rng.choice(SHORT), rng.choice(["3", "-2", "0.5"])
        a = rng.choice(["-1", "1", "-2", "0.5"])
        return "%s*(x-(%s))^2+(%s)" % (a, c, d), {"vertex": Decimal(c)}
    if kind == 3:  # a general polynomial
        deg = rng.randint(3, 5)
        coefficients = [rng.randint(-9, 9) for _ in range(deg)] + [rng.choice([-1, 1])]
        terms = ["(%d)*x^%d" % (c, k) for k, c in enumerate(coefficients) if c != 0]
        return "+".join(terms) or "x", {}
    if kind == 4:
        a, b = rng.choice(["1", "2", "0.5", "1.5"]), rng.choice(["0", "1", "-0.3"])
        return "sin(%s*x+(%s))+(%s)" % (a, b, rng.choice(["0", "0.2", "-0.5"])), {}
    if kind == 5:
        return "exp(x/%s)-(%s)" % (rng.choice(["2", "3", "1"]), rng.choice(["2", "5", "1.5"])), {}
    if kind == 6:
        return "ln(x+(%s))*(x-(%s))" % (rng.choice(["3", "6", "4"]), rng.choice(["1", "0.5", "2"])), {}
    return "x^3/(%s)-(%s)*x+sin(x)" % (rng.choice(["4", "9", "16"]), rng.choice(["1", "2", "3"])), {}


def sympy_of(text):
    return sympy.sympify(text.replace("^", "**"), locals={"ln": sympy.log, "x": X})


def true_zeros(expr, lo, hi, steps=1500):
    """The sign changes of expr on [lo, hi]: a scan in floats, each bracket
    refined with mpmath.findroot at 30 digits."""
    fast = sympy.lambdify(X, expr, "math")
    f = sympy.lambdify(X, expr, "mpmath")
    zeros = []
    prev_x, prev_v = None, None
    for k in range(steps + 1):
        x = float(lo) + (float(hi) - float(lo)) * k / steps
        try:
            v = fast(x)
            if isinstance(v, complex) or v != v or abs(v) == float("inf"):
                v = None
        except (ValueError, ZeroDivisionError, OverflowError):
            v = None
        if v == 0:
            zeros.append(mpmath.mpf(x))
        elif v is not None and prev_v is not None:
            if prev_v != 0 and (v < 0) != (prev_v < 0):
                zeros.append(mpmath.findroot(f, (mpmath.mpf(prev_x), mpmath.mpf(x)), solver="illinois", verify=False))
        prev_x, prev_v = x, v
    out = []
    for z in zeros:
        if not out or abs(z - out[-1]) > (hi - lo) * 1e-9:
            out.append(z)
    return out


def exponent(v):
    return int(mpmath.floor(mpmath.log10(abs(v)))) if v != 0 else 0


def extremum_resolution(fv, d2v, t):
    """How near a turn the search can tell: the numeric derivative, a
    difference over 2h with h = 10^(E(x) - 8), is exactly 0 while it is
    below the rounding of f's value (a few units of the 15th digit of its
    terms, taken as ten units of f's or of 1's); and values closer than
    about sqrt(1E-15) in x cannot be ordered at all."""
    ulp = 10 * mpmath.mpf(10) ** (max(exponent(fv), 0) - 14)
    h = mpmath.mpf(10) ** (exponent(t) - 8)
    return 2 * ulp / (h * abs(d2v)) + mpmath.mpf("1e-6") * mpmath.sqrt(abs(fv / d2v))


def short_decimal(expr_f, t):
    """t itself, or the shortest decimal near it where f is exactly 0."""
    for places in range(0, 11):
        c = mpmath.mpf(round(float(t), places))
        if abs(c - t) < mpmath.mpf("1e-2") * max(1, abs(t)) and expr_f(c) == 0:
            return c
    return t


def run_probe(probe, lines):
    result = subprocess.run([probe, "ppgsolve"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                            check=True)
    return result.stdout.splitlines()


def parse_walk(line):
    words = line.split()
    if words[0] != "code=0":
        return None
    return [mpmath.mpf(w) for w in words[2:]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=220)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = 0
    cases = []
    i = 0
    while len(cases) < 40:
        text, exact = curve(rng, i)
        i += 1
        expr = sympy_of(text)
        d1 = sympy.diff(expr, X)
        for _ in range(30):
            lo = mpmath.mpf(rng.choice([-8, -6, -5, -4, -3.5, -3, -2.2]))
            hi = mpmath.mpf(rng.choice([2.6, 3, 4, 5, 6, 8]))
            dot = (hi - lo) / 308
            roots, extrema = true_zeros(expr, lo, hi), true_zeros(d1, lo, hi)
            points = sorted(roots + extrema)
            if any(p - lo < 3 * dot or hi - p < 3 * dot for p in points):
                continue
            if any(b - a < 3 * dot for a, b in zip(points, points[1:])):
                continue
            break
        else:
            continue
        d2 = sympy.lambdify(X, sympy.diff(expr, X, 2), "mpmath")
        f = sympy.lambdify(X, expr, "mpmath")
        roots = [short_decimal(f, r) for r in roots]
        maxima = [e for e in extrema if d2(e) < 0]
        minima = [e for e in extrema if d2(e) > 0]
        cases.append((text, lo, hi, roots, maxima, minima, exact, f, d2))
    lines = []
    for text, lo, hi, *_ in cases:
        lines += ["view %s %s -10 10" % (mpmath.nstr(lo, 15), mpmath.nstr(hi, 15)), "curve " + text,
                  "walk 3060", "walk 3061", "walk 3062"]
    out = run_probe(args.probe, lines)
    checked = 0
    for n, (text, lo, hi, roots, maxima, minima, exact, f, d2) in enumerate(cases):
        got = out[5 * n + 2:5 * n + 5]
        for label, line, truth in (("roots", got[0], roots), ("maxima", got[1], maxima), ("minima", got[2], minima)):
            reported = parse_walk(line) if truth else []
            if not truth:
                if not line.startswith("code=21"):
                    print("FAIL %s %s: none expected, got %s" % (text, label, line))
                    failures += 1
                continue
            if reported is None or len(reported) != len(truth):
                print("FAIL %s %s: expected %s, got %s" % (text, label, [mpmath.nstr(t, 12) for t in truth], line))
                failures += 1
                continue
            for x, t in zip(reported, truth):
                if label == "roots":
                    tol = mpmath.mpf("1e-10") * max(abs(t), (hi - lo) / 308 * mpmath.mpf("1e-3"))
                else:
                    tol = max(mpmath.mpf("1e-10") * abs(t), extremum_resolution(f(t), d2(t), t))
                if abs(x - t) > tol:
                    print("FAIL %s %s: %s against %s" % (text, label, mpmath.nstr(x, 15), mpmath.nstr(t, 15)))
                    failures += 1
                checked += 1
            shorts = exact.get("roots", []) if label == "roots" else exact.get("vertex") and [exact["vertex"]] or []
            # A later root may be a scan sample where the kernel's cancellation
            # already makes f exactly 0: it is taken as it is (within 1E-14).
            if label == "roots":
                shorts = [s for s in shorts if reported and abs(mpmath.mpf(str(s)) - reported[0]) < 1e-9]
            for s in shorts:
                if lo < mpmath.mpf(str(s)) < hi and not any(Decimal(mpmath.nstr(x, 15)) == s for x in reported):
                    print("FAIL %s %s in [%s, %s]: %s not reported exactly (%s)" % (text, label, lo, hi, s, line))
                    failures += 1
    print("%d curves, %d points checked, %d failures" % (len(cases), checked, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
