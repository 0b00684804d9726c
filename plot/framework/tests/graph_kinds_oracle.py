#!/usr/bin/env python3
"""Function graph ranges and the decimal linear solver through `qvprobe plot`.

FitToCurve of y = f(x) for random polynomials against a model of the rule
in Python's decimal (41 samples over the x range, the value range cut to
±100000 and widened by 30 % about its centre; the x range kept), to 1e-12
relative; SolveLinearSystem on random nonsingular systems of sizes 2 to 6
with small rational (decimal) entries and a solution below 100 (well
conditioned) against sympy's exact solution in rationals, to 1e-12
relative to the solution's largest entry, and singular ones (a row a
multiple of another) reported as singular. QV_ORACLE_SCALE scales the
counts. Usage: graph_kinds_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_oracle import count, run  # noqa: E402  (the probe's runner and the scaled counts)

getcontext().prec = 30
rng = random.Random(127)


def close(a, b, rel, scale=None):
    return abs(a - b) <= rel * max(Decimal(1), abs(b) if scale is None else scale)


def fitted(coefficients, lo, hi):
    """The model of FitToCurve on a function graph: (ylow, yhigh)."""
    step = (hi - lo) * Decimal("0.025")
    values, x = [], lo
    while x <= hi + Decimal("1E-10"):
        values.append(sum(c * (x ** k if k else 1) for k, c in enumerate(coefficients)))
        x += step
    low, high = max(min(values), Decimal(-100000)), min(max(values), Decimal(100000))
    centre, half = (low + high) / 2, (high - low) / 2 * Decimal("1.3")
    return centre - half, centre + half


def polynomial_text(coefficients):
    return "+".join("(%s)*x^%d" % (c, k) for k, c in enumerate(coefficients))


def solve_exact(a, b):
    """The exact solution in rationals (sympy), or None when A is singular."""
    m = sympy.Matrix([[sympy.Rational(v.numerator, v.denominator) for v in row] for row in a])
    if m.det() == 0:
        return None
    x = m.LUsolve(sympy.Matrix([sympy.Rational(v.numerator, v.denominator) for v in b]))
    return [Fraction(int(v.p), int(v.q)) for v in x]


def entry():
    return Fraction(rng.randint(-99, 99), 10)


def main():
    probe = sys.argv[1]
    failures, checks = [], 0

    # FitToCurve of random polynomials of degree 1 to 4.
    lines, cases = [], []
    for _ in range(count(60)):
        coefficients = [Decimal(rng.randint(-20, 20)) / 4 for _ in range(rng.randint(2, 5))]
        lo = Decimal(rng.randint(-40, 10)) / 4
        hi = lo + Decimal(rng.randint(1, 40)) / 4
        lines.append("fit simple %s %s %s" % (polynomial_text(coefficients), lo, hi))
        cases.append((lo, hi, fitted(coefficients, lo, hi)))
    for line, out, (lo, hi, (ylo, yhi)) in zip(lines, run(probe, lines), cases):
        checks += 1
        words = out.replace("x=", "").replace("y=", "").split()
        if len(words) != 4:
            failures.append("%s -> %s" % (line, out))
            continue
        got = [Decimal(w) for w in words]
        width = max(Decimal(1), abs(yhi - ylo))
        if got[0] != lo or got[1] != hi or not close(got[2], ylo, Decimal("1E-12"), width) or not close(
                got[3], yhi, Decimal("1E-12"), width):
            failures.append("%s -> %s, expected y %s %s" % (line, out, ylo, yhi))

    # Nonsingular systems against the exact solution; singular ones flagged.
    lines, cases = [], []
    while len(lines) < count(200):
        n = rng.randint(2, 6)
        a = [[entry() for _ in range(n)] for _ in range(n)]
        b = [entry() for _ in range(n)]
        exact = solve_exact(a, b)
        # Nonsingular and well conditioned: with entries below 10, a
        # solution past 100 is one that 15 digits cannot give to 1e-12.
        if exact is None or max(abs(v) for v in exact) > 100:
            continue
        lines.append("solve %d %s %s" % (n, " ".join(str(float(v)) for row in a for v in row),
                                         " ".join(str(float(v)) for v in b)))
        cases.append(exact)
    for _ in range(count(20)):
        n = rng.randint(2, 6)
        a = [[entry() for _ in range(n)] for _ in range(n)]
        i, j = rng.sample(range(n), 2)
        k = rng.choice([-3, -2, 2, 3])
        a[j] = [v * k for v in a[i]]
        lines.append("solve %d %s %s" % (n, " ".join(str(float(v)) for row in a for v in row),
                                         " ".join("1" for _ in range(n))))
        cases.append(None)
    for line, out, exact in zip(lines, run(probe, lines), cases):
        checks += 1
        if exact is None:
            if out != "code=1 singular=1":
                failures.append("%s -> %s, expected singular" % (line, out))
            continue
        if not out.startswith("code=0 singular=0 x="):
            failures.append("%s -> %s" % (line, out))
            continue
        got = [Fraction(Decimal(w)) for w in out.split("x=", 1)[1].split()]
        largest = max(abs(v) for v in exact)
        if len(got) != len(exact) or any(abs(g - e) > Fraction(1, 10 ** 12) * max(1, largest)
                                         for g, e in zip(got, exact)):
            failures.append("%s -> %s, expected %s" % (line, out, " ".join(str(float(v)) for v in exact)))

    for f in failures[:20]:
        print("FAIL " + f)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
