#!/usr/bin/env python3
"""The Deriv page's table and regressions (`qvprobe diffcalc` slopes and
fit) against sympy and exact least squares.

Slopes: twenty functions generated as for the derivatives of
diffcalc_oracle.py, each with five to eight collected x values between -3
and 3, go through `slopes`; column 2 of the table (the slope at each x, in
radians) must equal sympy's f' there within 1E-12 relative, or be undefined
where f' is not real.

Regressions: for polynomials of degree 2 to 4 (so that their slopes are
polynomials of degree 1 to 3) the collected slopes are fitted by `fit`
1311, 1309 and 1308; the coefficients of the "iadcregr" text must equal the
least-squares line, parabola and cubic through the same (x, slope) pairs
(solved exactly with fractions from the slopes the table shows) within
1E-9 of the largest coefficient (the engine solves in 15 digits, and a
cubic through clustered points loses some of them), so that the lists and the formula reach the statistics
engine and come back intact.
QV_ORACLE_SCALE (0 < s <= 1) draws that share of the cases.

Usage: deriv_oracle.py PROBE
"""

import os
import random
import re
import sys
from fractions import Fraction

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from diffcalc_oracle import X, close, function, parse_value, run  # noqa: E402

FUNCTIONS = 20
FITS = 12
FIT_DEGREES = {1311: 1, 1309: 2, 1308: 3}


def collected_x(rng, count):
    xs = set()
    while len(xs) < count:
        xs.add(round(rng.uniform(-3, 3), 2))
    return sorted(xs)


def table_pairs(line):
    m = re.fullmatch(r"rows=(\d+)((?: \S+:\S+)*)", line)
    if m is None:
        return None
    return [tuple(item.split(":")) for item in m.group(2).split()]


def check_slopes(probe, rng, count):
    cases = [(function(rng), collected_x(rng, rng.randint(5, 8))) for _ in range(count)]
    lines = [f"slopes {','.join(str(x) for x in xs)} {text}" for (text, _), xs in cases]
    failures = 0
    for ((text, expr), xs), line in zip(cases, run(probe, lines)):
        pairs = table_pairs(line)
        if pairs is None or len(pairs) != len(xs):
            print(f"slopes {text}: {line}")
            failures += 1
            continue
        derivative = sympy.diff(expr, X)
        for x, (shown_x, shown_slope) in zip(xs, pairs):
            want = sympy.N(derivative.subs(X, sympy.Rational(str(x))), 30)
            got = parse_value(shown_slope)
            real = want.is_real
            if parse_value(shown_x) != x or (real and (got is None or not close(got, float(want)))) or \
                    (not real and got is not None):
                print(f"f={text} at {x}: {shown_x}:{shown_slope}, expected {want}")
                failures += 1
    return failures


def least_squares(points, degree):
    """The coefficients, highest power first, of the exact least-squares
    polynomial of the degree through the points (x, y as fractions)."""
    rows = [[x**k for k in range(degree, -1, -1)] for x, _ in points]
    a = sympy.Matrix(rows)
    y = sympy.Matrix([v for _, v in points])
    return list((a.T * a).LUsolve(a.T * y))


def coefficients(text, degree):
    """The fitted text's coefficients, highest power first."""
    expr = sympy.sympify(text.replace("\u00b7", "*").replace("\u2212", "-").replace("\u1d31", "e"), locals={"x": X})
    poly = sympy.Poly(sympy.nsimplify(expr, rational=True), X)
    coeffs = poly.all_coeffs()
    return [0] * (degree + 1 - len(coeffs)) + coeffs


def check_fits(probe, rng, count):
    failures = 0
    for _ in range(count):
        degree = rng.randint(2, 4)
        terms = [rng.randint(-4, 4) for _ in range(degree)] + [rng.randint(1, 3)]
        text = "+".join(f"({c})*x^{k}" for k, c in enumerate(reversed(terms), start=1))
        xs = collected_x(rng, rng.randint(6, 9))
        lines = [f"slopes {','.join(str(x) for x in xs)} {text}"] + [f"fit {c}" for c in FIT_DEGREES]
        out = run(probe, lines)
        pairs = table_pairs(out[0])
        if pairs is None:
            print(f"slopes {text}: {out[0]}")
            failures += 1
            continue
        points = [(Fraction(str(x)), Fraction(str(parse_value(s)))) for x, (_, s) in zip(xs, pairs)]
        for (command, fit_degree), line in zip(FIT_DEGREES.items(), out[1:]):
            m = re.fullmatch(r"code=0 regr=(.+)", line)
            want = least_squares(points, fit_degree)
            try:
                got = coefficients(m.group(1), fit_degree) if m else None
            except (sympy.SympifyError, sympy.PolynomialError, TypeError, ValueError):
                got = None
            scale = max(abs(float(w)) for w in want)
            ok = got is not None and all(abs(float(g) - float(w)) <= 1e-9 * scale for g, w in zip(got, want))
            if not ok:
                print(f"fit {command} of f={text} at {xs}: {line}, expected {[float(w) for w in want]}")
                failures += 1
    return failures


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(231)
    failures = check_slopes(probe, rng, max(1, int(FUNCTIONS * scale)))
    failures += check_fits(probe, rng, max(1, int(FITS * scale)))
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
