#!/usr/bin/env python3
"""Picture Plot's G-Solve Max and Min on fitted polynomials against their
exact extrema.

Usage: gsolve_fitted_extrema_oracle.py QVPROBE [--seed S]

Random point sets are fitted by Picture Plot's quadratic, cubic and quartic
regressions (`qvprobe chart`, `ppfit`); the fitted curve's formula, as the
graph draws and solves it, is read as an exact polynomial (sympy, its
decimal coefficients as fractions) and its extrema are the real roots of
its derivative (40 digits). Max and Min are walked from the left over a
view around the points (`qvprobe ppgsolve`, `walk 3061`, `walk 3062`);
each must find exactly the maxima or minima in view, in order, each as
near the true one as the search's method allows:

- the refinement compares values, which at 15 digits cannot tell points
  apart where they differ by less than their rounding (n, five units in the
  15th digit of the largest term): |x - x*| <= sqrt(2 n / |f''|);
- a point snapped to 6 or 11 digits (or to 0) is taken where the numeric
  slope, a difference over 2 d with d = 10^(E(x) - 8), is exactly 0, which
  it is within n / (2 d |f''|) of x*;

and a relative 1E-12 for the bracket's last width. Views keep every
extremum at least three x dots from an edge and from the next. QV_ORACLE_SCALE
scales the number of polynomials.
"""
import argparse
import os
import random
import subprocess
import sys

import mpmath
import sympy

mpmath.mp.dps = 40
X = sympy.Symbol("x")


def probe(qvprobe, command, lines):
    return subprocess.run([qvprobe, command], input="\n".join(lines) + "\n", capture_output=True, text=True,
                          check=True, timeout=300).stdout.splitlines()


def mp(value):
    return mpmath.mpf(str(sympy.N(value, 45)))


def exponent(v):
    return int(mpmath.floor(mpmath.log10(abs(v)))) if v != 0 else 0


def tolerance(expr, second, t, snapped):
    """How far the method may land from the extremum t."""
    terms = [abs(mp(term.subs(X, t))) for term in sympy.Add.make_args(expr)]
    largest = max(terms + [abs(mp(expr.subs(X, t)))])
    noise = 5 * mpmath.mpf(10) ** (exponent(largest) - 14)
    curvature = abs(mp(second.subs(X, t)))
    bound = mpmath.sqrt(2 * noise / curvature)
    if snapped:
        d = mpmath.mpf(10) ** (exponent(mp(t)) - 8)
        bound = max(bound, noise / (2 * d * curvature))
    return bound + mpmath.mpf("1e-12") * max(1, abs(mp(t)))


def significant_digits(text):
    return len(text.split("E")[0].replace("-", "").replace(".", "").strip("0"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qvprobe")
    parser.add_argument("--seed", type=int, default=247)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = max(3, int(45 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    lines, sets = ["pictureplot on 0"], []
    for k in range(count):
        degree = 2 + k % 3
        n = rng.randint(degree + 2, 12)
        xs = sorted(v / 10 for v in rng.sample(range(-40, 41), n))
        ys = [round(rng.uniform(-5, 5), 2) for _ in xs]
        for i in range(12):
            lines += ["cell A%d %s" % (i + 1, xs[i] if i < n else ""), "cell B%d %s" % (i + 1, ys[i] if i < n else "")]
        lines += ["data A1:B%d" % n, "xfirst 1", "refresh", "ppfit %d 0" % degree, "formula"]
        sets.append(xs)
    formulas = [l.split(" drawn=", 1)[1] for l in probe(args.qvprobe, "chart", lines) if l.startswith("shown=")]
    if len(formulas) != count:
        print("FAIL: %d formulas for %d fits" % (len(formulas), count))
        return 1
    cases, solve = [], []
    for xs, drawn in zip(sets, formulas):
        text = drawn.replace("·", "*")
        expr = sympy.sympify(text.replace("ᴱ", "E").replace("^", "**"), rational=True)
        first, second = sympy.diff(expr, X), sympy.diff(expr, X, 2)
        lo, hi = mpmath.mpf(xs[0]) - 1, mpmath.mpf(xs[-1]) + 1
        dot = (hi - lo) / 308
        turns = sorted(mp(sympy.re(r)) for r in sympy.Poly(first, X).nroots(n=40, maxsteps=200)
                       if abs(sympy.im(r)) < 1e-30 and lo < mp(sympy.re(r)) < hi)
        if any(t - lo < 3 * dot or hi - t < 3 * dot for t in turns) or any(
                b - a < 3 * dot for a, b in zip(turns, turns[1:])):
            continue
        maxima = [t for t in turns if mp(second.subs(X, t)) < 0]
        minima = [t for t in turns if mp(second.subs(X, t)) > 0]
        cases.append((text, expr, second, maxima, minima))
        solve += ["view %s %s -50 50" % (mpmath.nstr(lo, 15), mpmath.nstr(hi, 15)), "curve " + text, "walk 3061",
                  "walk 3062"]
    out = probe(args.qvprobe, "ppgsolve", solve)
    failures = checked = 0
    for k, (text, expr, second, maxima, minima) in enumerate(cases):
        for line, truth, label in ((out[4 * k + 2], maxima, "Max"), (out[4 * k + 3], minima, "Min")):
            words = line.split()
            found = words[2:] if words[0] == "code=0" else []
            if len(found) != len(truth):
                print("FAIL %s %s: expected %s, got %s" % (text, label, [mpmath.nstr(t, 15) for t in truth], line))
                failures += 1
                continue
            for shown, t in zip(found, truth):
                bound = tolerance(expr, second, t, significant_digits(shown) <= 11)
                if abs(mpmath.mpf(shown) - t) > bound:
                    print("FAIL %s %s: %s, exactly %s (allowed %s)" % (text, label, shown, mpmath.nstr(t, 17),
                                                                      mpmath.nstr(bound, 3)))
                    failures += 1
                checked += 1
    print("%d extrema of %d fitted polynomials checked, %d failures" % (checked, len(cases), failures))
    return 1 if failures or checked < len(cases) else 0


if __name__ == "__main__":
    sys.exit(main())
