#!/usr/bin/env python3
"""G-Solve's roots and extrema against sympy.

Forty graphs, polynomial, trigonometric (radian) and rational, each on a
random View Window (centre and xdot chosen, the window 308 columns wide):
stepping right from the left edge (engine solve 3060, then 609 until "Not
Found"), every real root sympy's nsolve (30 digits, started at the sign
changes of a fine grid) puts inside the window and more than two columns
from its edges must be among the roots found, to 1E-10 relative (absolute
at 0); the same for the maxima (3061) and minima (3062) against the roots
of the derivative, to 1E-5: the extremum search takes a candidate rounded
to 6 or 11 digits when the symmetric slope there is exactly 0, and with 15
digits a graph is that flat within a few 1E-6 of its extremum. The
intersections (3064) with a line drawn as graph 2 against the roots of the
difference, to 1E-10; the inflections (3072, through the kernel) against
sympy's solveset of the second derivative inside the window where its sign
changes, to 1E-10.

Usage: graph_gsolve_oracle.py QVPROBE
"""
import os
import random
import subprocess
import sys
import tempfile

import sympy

X = sympy.Symbol("x")
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
COUNT = max(8, int(40 * SCALE))
GRID = 2000


def graphs(rng):
    """(calculator text, sympy expression) pairs."""
    out = []
    while len(out) < COUNT:
        kind = len(out) % 3
        if kind == 0:
            roots = sorted(rng.sample(range(-25, 26), 3))
            a, b, c = (r / 10 for r in roots)
            text = "(x-(%s))(x-(%s))(x-(%s))" % (a, b, c)
            expr = (X - sympy.Rational(roots[0], 10)) * (X - sympy.Rational(roots[1], 10)) * \
                (X - sympy.Rational(roots[2], 10))
        elif kind == 1:
            k, c = rng.choice([1, 2, 3]), rng.choice([0, 1, 3, -2]) / 10
            text = "sin(%dx)-(%s)" % (k, c)
            expr = sympy.sin(k * X) - sympy.Rational(int(c * 10), 10)
        else:
            a, b = rng.choice([-15, -5, 5, 12]) / 10, rng.choice([-20, 20, 30]) / 10
            text = "(x^2-(%s))/(x^2+1)+(%s)x" % (a, b / 10)
            expr = (X ** 2 - sympy.Rational(int(a * 10), 10)) / (X ** 2 + 1) + sympy.Rational(int(b * 10), 100) * X
        out.append((text, expr))
    return out


def real_roots(expr, low, high):
    f = sympy.lambdify(X, expr, "mpmath")
    roots, step = [], (high - low) / GRID
    previous = f(low)
    for i in range(1, GRID + 1):
        x = low + i * step
        value = f(x)
        if previous == 0 or (previous < 0) != (value < 0):
            try:
                r = sympy.nsolve(expr, X, (x - step, x), solver="bisect", prec=30)
            except (ValueError, ZeroDivisionError):
                r = None
            if r is not None and low < r < high and all(abs(r - q) > step for q in roots):
                roots.append(r)
        previous = value
    return roots


def run_steps(probe, window, text, command, second=None):
    centre, dot = window
    xmin, xmax = centre - 154 * dot, centre + 154 * dot
    lines = ["key 13", "setup 2 1"]
    for name, value in (("xdot", dot), ("xmin", xmin), ("xmax", xmax)):
        lines += ["type %r\u21d2%s" % (round(value, 10), name), "key 13"]
    lines += ["graphfn 1 3123 0x633F " + text]
    if second is not None:
        lines += ["graphfn 2 3123 0xF986 " + second]
    lines += ["signal 2301 204", "engine solve %d 1" % command, "dump"]
    lines += ["engine solve %d 1 609" % command, "dump"] * 12
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run([probe, "screen", "-", out], input="\n".join(lines) + "\n", capture_output=True,
                                text=True, timeout=600)
    found, last = [], None
    for line in result.stdout.splitlines():
        if line.startswith("point "):
            x = sympy.Float(line.split()[1], 30)
            if last is None or x != last:
                found.append(x)
            last = x
    return xmin, xmax, found


def inflections(second, low, high):
    """Real zeros of the second derivative inside (low, high) where it changes sign."""
    points = sympy.solveset(second, X, sympy.Interval.open(low, high))
    if not isinstance(points, sympy.FiniteSet):
        return []
    out = []
    for r in points:
        r = sympy.N(r, 30)
        h = sympy.Float("1E-6", 30) * max(1, abs(r))
        below, above = sympy.N(second.subs(X, r - h), 30), sympy.N(second.subs(X, r + h), 30)
        if (below < 0 < above) or (above < 0 < below):
            out.append(r)
    return out


def matched(want, found, tolerance):
    # Absolute at 0 (nsolve leaves a residue of 1E-33 there).
    scale = abs(want) if abs(want) > 1e-20 else 1
    return any(abs(g - want) <= tolerance * scale for g in found)


def main():
    probe = sys.argv[1]
    rng = random.Random(120)
    failures, checked, tally = [], 0, {}
    for text, expr in graphs(rng):
        window = (rng.choice([-1.5, -0.5, 0, 0.7, 1.2]), rng.choice([0.01, 0.015, 0.02]))
        derivative = sympy.diff(expr, X)
        second = sympy.diff(expr, X, 2)
        slope, offset = rng.choice([-0.5, 0.25, 0.6]), rng.choice([-0.2, 0, 0.3])
        line_text, line = "(%s)x+(%s)" % (slope, offset), sympy.nsimplify(slope) * X + sympy.nsimplify(offset)
        for command in (3060, 3061, 3062, 3064, 3072):
            xmin, xmax, found = run_steps(probe, window, text, command, line_text if command == 3064 else None)
            margin = 2 * window[1]
            if command == 3060:
                wanted = real_roots(expr, xmin + margin, xmax - margin)
            elif command == 3064:
                wanted = real_roots(expr - line, xmin + margin, xmax - margin)
            elif command == 3072:
                wanted = inflections(second, xmin + margin, xmax - margin)
            else:
                sign = -1 if command == 3061 else 1
                wanted = [r for r in real_roots(derivative, xmin + margin, xmax - margin)
                          if sign * second.subs(X, r) > 0]
            for w in wanted:
                checked += 1
                tally[command] = tally.get(command, 0) + 1
                if not matched(w, found, 1e-5 if command in (3061, 3062) else 1e-10):
                    failures.append("%s %d on [%s, %s]: %s not among %s" % (text, command, xmin, xmax,
                                                                          sympy.N(w, 15), found))
    for f in failures[:20]:
        print(f)
    print("%d checked (%s), %d failures" % (checked, ", ".join("%d: %d" % kv for kv in sorted(tally.items())),
                                            len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
