#!/usr/bin/python3
"""det, rref, rank and the inverse of 200 random integer and rational
matrices up to 6 x 6 through `qvprobe cas`, compared exactly with sympy's
Matrix.det, rref, rank and inv; the determinant and inverse of decimal
12 x 12 matrices in Decimal mode against mpmath to 1e-9; variance and stdDev
of random lists against Python's statistics module.

Usage: matrix_reference.py QVPROBE
"""
import random
import statistics
import subprocess
import sys
from fractions import Fraction

import mpmath
import sympy


def run(probe, lines, *options):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", *options], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    if len(out) != len(lines):
        raise SystemExit("expected %d results, got %d" % (len(lines), len(out)))
    return out


def typed(rows):
    return "[" + "".join("[" + ",".join(str(x) for x in row) + "]" for row in rows) + "]"


def value(text):
    """A printed result as a sympy value ("Undefined" stays text)."""
    if text == "Undefined" or text.startswith("ERROR"):
        return text
    text = text.replace("ᴱ", "e").replace("√", "sqrt").replace("·", "*").replace("ⅈ", "I")
    v = sympy.sympify(text, rational=True)
    return sympy.Matrix(v) if isinstance(v, list) else v


def random_matrix(rng):
    n = rng.randint(1, 6)
    m = n if rng.random() < 0.7 else rng.randint(1, 6)
    rational = rng.random() < 0.4
    def entry():
        if rational and rng.random() < 0.5:
            return Fraction(rng.randint(-9, 9), rng.randint(1, 7))
        return Fraction(rng.randint(-9, 9))
    rows = [[entry() for _ in range(m)] for _ in range(n)]
    if n >= 2 and rng.random() < 0.2:
        k = Fraction(rng.randint(-3, 3))
        rows[-1] = [k * x for x in rows[0]]  # a dependent row
    return rows


def text_of(x):
    return str(x.numerator) if x.denominator == 1 else "%d/%d" % (x.numerator, x.denominator)


def exact_cases(probe, rng, bad):
    mats = [random_matrix(rng) for _ in range(200)]
    lines = []
    for rows in mats:
        t = typed([[text_of(x) for x in row] for row in rows])
        lines += ["det(%s)" % t, "rref(%s)" % t, "rank(%s)" % t, "%s^(-1)" % t]
    out = run(probe, lines)
    for i, rows in enumerate(mats):
        m = sympy.Matrix([[sympy.Rational(x.numerator, x.denominator) for x in row] for row in rows])
        square = m.rows == m.cols
        det, rref, rank, inv = (value(x) for x in out[4 * i:4 * i + 4])
        if square:
            ok_det = det == m.det()
            ok_inv = (inv == "Undefined") if m.det() == 0 else (inv == m.inv())
        else:
            ok_det = det == "ERROR:Invalid Dimension"
            ok_inv = inv == "ERROR:Invalid Dimension"
        checks = {"det": ok_det, "rref": rref == m.rref()[0], "rank": rank == m.rank(), "inverse": ok_inv}
        for name, ok in checks.items():
            if not ok:
                bad.append("%s of %s: %s" % (name, typed(rows), out[4 * i + list(checks).index(name)]))


def decimal_cases(probe, rng, bad):
    mats = [[[round(rng.uniform(-10, 10), 3) for _ in range(12)] for _ in range(12)] for _ in range(3)]
    lines = []
    for rows in mats:
        lines += ["det(%s)" % typed(rows), "%s^(-1)" % typed(rows)]
    out = run(probe, lines, "--decimal", "--digits", "sci", "10")
    mpmath.mp.dps = 30
    for i, rows in enumerate(mats):
        m = mpmath.matrix([[mpmath.mpf(repr(x)) for x in row] for row in rows])
        det = mpmath.det(m)
        got = value(out[2 * i])
        if abs(mpmath.mpf(str(sympy.N(got, 20))) - det) > 1e-9 * abs(det):
            bad.append("decimal det: %s against %s" % (out[2 * i], mpmath.nstr(det, 15)))
        inv = m ** -1
        got_inv = value(out[2 * i + 1])
        worst = max(abs(mpmath.mpf(str(sympy.N(got_inv[r, c], 20))) - inv[r, c]) for r in range(12) for c in range(12))
        scale = max(abs(inv[r, c]) for r in range(12) for c in range(12))
        if worst > 1e-9 * scale:
            bad.append("decimal inverse %d differs by %s" % (i, mpmath.nstr(worst, 5)))


def statistics_cases(probe, rng, bad):
    lists = [[rng.randint(-20, 20) for _ in range(rng.randint(2, 9))] for _ in range(40)]
    lines = []
    for l in lists:
        t = "{" + ",".join(str(x) for x in l) + "}"
        lines += ["variance(%s)" % t, "stdDev(%s)" % t]
    out = run(probe, lines)
    for i, l in enumerate(lists):
        variance = statistics.variance([Fraction(x) for x in l])
        if value(out[2 * i]) != sympy.Rational(variance.numerator, variance.denominator):
            bad.append("variance(%s) = %s" % (l, out[2 * i]))
        stdev = statistics.stdev(l)
        if abs(float(sympy.N(value(out[2 * i + 1]))) - stdev) > 1e-12 * max(1.0, stdev):
            bad.append("stdDev(%s) = %s" % (l, out[2 * i + 1]))


def main():
    rng = random.Random(74)
    bad = []
    exact_cases(sys.argv[1], rng, bad)
    decimal_cases(sys.argv[1], rng, bad)
    statistics_cases(sys.argv[1], rng, bad)
    for line in bad[:10]:
        print(line)
    print("%d differences" % len(bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
