#!/usr/bin/python3
"""det, rref, rank and the inverse of 200 random integer and rational
matrices up to 6 x 6 through `qvprobe cas`, compared exactly with sympy's
Matrix.det, rref, rank and inv; the determinant and inverse of decimal
12 x 12 matrices in Decimal mode against mpmath to 1e-9; the determinant of
polynomial matrices in x and y from 6 x 6 to 8 x 8 (zeros that make rows
change places, repeated rows) and of x on the diagonal of integers up to
20 x 20 against sympy's over the integer polynomials, printed as the kernel
prints the expansion of sympy's polynomial, and of 6 x 6 matrices with a
root, a fraction or a sine among the polynomials against sympy's value;
variance and stdDev of random lists against Python's statistics module. The verdicts on the
printed lines are kept in data/matrix_reference_answers.json (written anew
with QV_ORACLE_KEEP_ANSWERS=1).

Usage: matrix_reference.py QVPROBE
"""
import os
import random
import statistics
import subprocess
import sys
from fractions import Fraction

import mpmath
import sympy
from sympy.parsing.sympy_parser import convert_xor, implicit_multiplication_application, parse_expr, \
    standard_transformations
from sympy.polys.matrices import DomainMatrix

sys.path.insert(0, __file__.rsplit("/", 1)[0] + "/../../../testing")
from kept_answers import KeptAnswers  # noqa: E402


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


def exact_verdict(name, rows, printed):
    """True when the printed det, rref, rank or inverse of rows is sympy's."""
    m = sympy.Matrix([[sympy.Rational(x.numerator, x.denominator) for x in row] for row in rows])
    got = value(printed)
    if name == "rref":
        return got == m.rref()[0]
    if name == "rank":
        return got == m.rank()
    if m.rows != m.cols:
        return got == "ERROR:Invalid Dimension"
    if name == "det":
        return got == m.det()
    return (got == "Undefined") if m.det() == 0 else (got == m.inv())


def exact_cases(probe, rng, bad, answers):
    mats = [random_matrix(rng) for _ in range(200)]
    lines = []
    for rows in mats:
        t = typed([[text_of(x) for x in row] for row in rows])
        lines += ["det(%s)" % t, "rref(%s)" % t, "rank(%s)" % t, "%s^(-1)" % t]
    out = run(probe, lines)
    for i, rows in enumerate(mats):
        for j, name in enumerate(("det", "rref", "rank", "inverse")):
            printed = out[4 * i + j]
            # The verdict is kept under the entry and the printed line.
            if not answers.get("%s -> %s" % (lines[4 * i + j], printed), lambda: exact_verdict(name, rows, printed)):
                bad.append("%s of %s: %s" % (name, typed(rows), printed))


def decimal_det(rows, printed):
    """None when the printed determinant is mpmath's to 1e-9, else mpmath's."""
    det = mpmath.det(mpmath.matrix([[mpmath.mpf(repr(x)) for x in row] for row in rows]))
    if abs(mpmath.mpf(str(sympy.N(value(printed), 20))) - det) > 1e-9 * abs(det):
        return mpmath.nstr(det, 15)
    return None


def decimal_inverse(rows, printed):
    """None when the printed inverse is mpmath's to 1e-9 of its largest
    entry, else the largest difference."""
    inv = mpmath.matrix([[mpmath.mpf(repr(x)) for x in row] for row in rows]) ** -1
    got_inv = value(printed)
    worst = max(abs(mpmath.mpf(str(sympy.N(got_inv[r, c], 20))) - inv[r, c]) for r in range(12) for c in range(12))
    scale = max(abs(inv[r, c]) for r in range(12) for c in range(12))
    return mpmath.nstr(worst, 5) if worst > 1e-9 * scale else None


def decimal_cases(probe, rng, bad, answers):
    mats = [[[round(rng.uniform(-10, 10), 3) for _ in range(12)] for _ in range(12)] for _ in range(3)]
    lines = []
    for rows in mats:
        lines += ["det(%s)" % typed(rows), "%s^(-1)" % typed(rows)]
    out = run(probe, lines, "--decimal", "--digits", "sci", "10")
    mpmath.mp.dps = 30
    for i, rows in enumerate(mats):
        key = "decimal sci 10 %s -> %s"
        want = answers.get(key % (lines[2 * i], out[2 * i]), lambda: decimal_det(rows, out[2 * i]))
        if want is not None:
            bad.append("decimal det: %s against %s" % (out[2 * i], want))
        worst = answers.get(key % (lines[2 * i + 1], out[2 * i + 1]), lambda: decimal_inverse(rows, out[2 * i + 1]))
        if worst is not None:
            bad.append("decimal inverse %d differs by %s" % (i, worst))


X, Y = sympy.symbols("x y")
POLYNOMIAL_RING = sympy.ZZ[X, Y]
TRANSFORMATIONS = standard_transformations + (implicit_multiplication_application, convert_xor)


def symbolic(text):
    """A typed or printed kernel text as a sympy expression."""
    text = text.replace("·", "*").replace("√", "sqrt").replace("][", "],[")
    return parse_expr(text, local_dict={"x": X, "y": Y}, transformations=TRANSFORMATIONS)


def polynomial_matrix(rng, n):
    atoms = ["x", "y", "x+1", "2y", "x^2-3", "x*y", "(x+1)^2", "x-y"]
    def entry():
        r = rng.random()
        if r < 0.3:
            return "0"
        return rng.choice(atoms) if r < 0.65 else str(rng.randint(-6, 6))
    rows = [[entry() for _ in range(n)] for _ in range(n)]
    if rng.random() < 0.2:
        rows[-1] = list(rows[rng.randrange(n - 1)])
    return rows


def diagonal_matrix(rng, n):
    return [["x" if i == j else str(rng.randint(-9, 9)) for j in range(n)] for i in range(n)]


def symbolic_cases(probe, rng, bad, answers):
    count = max(4, int(12 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    polynomial = [polynomial_matrix(rng, rng.randint(6, 8)) for _ in range(count)]
    polynomial += [diagonal_matrix(rng, n) for n in (12, 16, 20)]
    # Integers with x in two places and one element that is no polynomial:
    # the steps that meet it run on the trees.
    mixed = []
    for other in ("1/2", "√(2)", "sin(x)"):
        rows = [[str(rng.randint(-5, 5)) for _ in range(6)] for _ in range(6)]
        rows[0][0] = rows[3][2] = "x"
        rows[rng.randrange(1, 6)][rng.randrange(6)] = other
        mixed.append(rows)
    lines = ["det(%s)" % typed(rows) for rows in polynomial + mixed]
    out = run(probe, lines)
    dets = [DomainMatrix.from_Matrix(sympy.Matrix([[symbolic(e) for e in row] for row in rows]))
            .convert_to(POLYNOMIAL_RING).det() for rows in polynomial]
    # The form: what the kernel prints for the expansion of sympy's polynomial.
    expanded = run(probe, ["expand(%s)" % str(d.as_expr()).replace("**", "^") for d in dets])
    for i, rows in enumerate(polynomial):
        def right():
            return not out[i].startswith("ERROR") and out[i] == expanded[i] and POLYNOMIAL_RING.from_sympy(sympy.expand(symbolic(out[i]))) == dets[i]
        if not answers.get("%s -> %s" % (lines[i], out[i]), right):
            bad.append("det of %s: %s, sympy %s" % (typed(rows), out[i][:80], expanded[i][:80]))
    for j, rows in enumerate(mixed):
        i = len(polynomial) + j
        def same_value():
            if out[i].startswith("ERROR"):
                return False
            m = sympy.Matrix([[symbolic(e) for e in row] for row in rows])
            return sympy.simplify(symbolic(out[i]) - m.det(method="berkowitz")) == 0
        if not answers.get("%s -> %s" % (lines[i], out[i]), same_value):
            bad.append("det of %s: %s" % (typed(rows), out[i][:80]))


def statistics_cases(probe, rng, bad, answers):
    lists = [[rng.randint(-20, 20) for _ in range(rng.randint(2, 9))] for _ in range(40)]
    lines = []
    for l in lists:
        t = "{" + ",".join(str(x) for x in l) + "}"
        lines += ["variance(%s)" % t, "stdDev(%s)" % t]
    out = run(probe, lines)

    def variance_right(l, printed):
        variance = statistics.variance([Fraction(x) for x in l])
        return value(printed) == sympy.Rational(variance.numerator, variance.denominator)

    def stdev_right(l, printed):
        stdev = statistics.stdev(l)
        return abs(float(sympy.N(value(printed))) - stdev) <= 1e-12 * max(1.0, stdev)

    for i, l in enumerate(lists):
        if not answers.get("%s -> %s" % (lines[2 * i], out[2 * i]), lambda: variance_right(l, out[2 * i])):
            bad.append("variance(%s) = %s" % (l, out[2 * i]))
        if not answers.get("%s -> %s" % (lines[2 * i + 1], out[2 * i + 1]), lambda: stdev_right(l, out[2 * i + 1])):
            bad.append("stdDev(%s) = %s" % (l, out[2 * i + 1]))


def main():
    rng = random.Random(74)
    bad = []
    answers = KeptAnswers.beside(__file__)
    exact_cases(sys.argv[1], rng, bad, answers)
    decimal_cases(sys.argv[1], rng, bad, answers)
    symbolic_cases(sys.argv[1], random.Random(250), bad, answers)
    statistics_cases(sys.argv[1], rng, bad, answers)
    answers.close()
    for line in bad[:10]:
        print(line)
    print("%d differences" % len(bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
