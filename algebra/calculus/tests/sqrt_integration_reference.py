#!/usr/bin/python3
"""∫ of square roots of linear and quadratic polynomials and of two-factor
products k·u'·u^n and k·u'·u against sympy by differentiating back: 200
integrands generated with a fixed seed (P/√Q with P of degree 0 to 3,
N/((p·x + q)·√Q), Q^(-3/2), x^k/√(1 − x^(2k+2)), 1/(√(x + a) + √(x + b)),
ln(x)/√(x + b), k·u'·u^n with u a polynomial or sin, ln(x)^n/x) run through
`qvprobe cas --angle rad`, in Real mode and, for a part of them, in Complex
mode. A printed antiderivative F passes when diff(F) − f vanishes (1e-10)
at 5 random points where f is real (or, when it is real nowhere in the
range, finite) or simplifies to 0; forms are never compared. An integrand
left unevaluated fails. The verdicts are kept in
data/sqrt_integration_reference_answers.json (written anew with
QV_ORACLE_KEEP_ANSWERS=1).

Usage: sqrt_integration_reference.py QVPROBE
"""
import os
import random
import subprocess
import sys

import sympy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from integration_reference import X, differentiates_back, KeptAnswers, nonzero  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

SEED = 80
COUNT = max(20, int(200 * SCALE))
COMPLEX_EVERY = 4  # every fourth integrand also in Complex mode


def poly(r, degree):
    coeffs = [r.randint(-4, 4) for _ in range(degree)] + [nonzero(r)]
    text = "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(coeffs))
    return text, sum(k * X ** i for i, k in enumerate(coeffs))


def radicand(r):
    """(text, sympy) of α·x + β or a·x² + b·x + c that is not a square."""
    if r.random() < 0.4:
        a, b = nonzero(r, -3, 3), r.randint(-4, 4)
        return "(%d*x%+d)" % (a, b), a * X + b
    while True:
        a, b, c = nonzero(r, -2, 2), r.randint(-3, 3), r.randint(-4, 4)
        if b * b - 4 * a * c != 0 and (a > 0 or b * b - 4 * a * c > 0):
            return "(%d*x^2%+d*x%+d)" % (a, b, c), a * X ** 2 + b * X + c


def families(r):
    """(text, sympy, cuts) of one integrand."""
    kind = r.randrange(10)
    if kind <= 2:
        qt, qe = radicand(r)
        pt, pe = poly(r, r.randint(0, 3))
        return "(%s)/\u221a(%s)" % (pt, qt), pe / sympy.sqrt(qe), [qe]
    if kind == 3:
        qt, qe = radicand(r)
        p, q, n = nonzero(r, -3, 3), r.randint(-4, 4), nonzero(r, -5, 5)
        return "(%d)/((%d*x%+d)*\u221a(%s))" % (n, p, q, qt), n / ((p * X + q) * sympy.sqrt(qe)), [qe, p * X + q]
    if kind == 4:
        a, b, c = r.choice([1, 2, 3]), r.randint(-3, 3), r.randint(1, 5)
        k = nonzero(r, -3, 3)
        q = a * X ** 2 + b * X + c
        return "(%d)*(%d*x^2%+d*x%+d)^(-3/2)" % (k, a, b, c), k * q ** sympy.Rational(-3, 2), [q]
    if kind == 5:
        k, c = r.randint(0, 2), nonzero(r, -3, 3)
        return ("(%d)*x^%d/\u221a(1-x^%d)" % (c, k, 2 * k + 2), c * X ** k / sympy.sqrt(1 - X ** (2 * k + 2)),
                [1 - X ** (2 * k + 2)])
    if kind == 6:
        a = r.randint(-3, 3)
        b = a + r.randint(1, 4)
        e = 1 / (sympy.sqrt(X + a) + sympy.sqrt(X + b))
        return "1/(\u221a(x%+d)+\u221a(x%+d))" % (a, b), e, [X + a, X + b]
    if kind == 7:
        b = r.randint(1, 4)
        return "ln(x)/\u221a(x+%d)" % b, sympy.log(X) / sympy.sqrt(X + b), [X]
    if kind == 8:
        c, n = nonzero(r, -4, 4), r.choice([-3, -2, 2, 3, 4, sympy.Rational(1, 2), sympy.Rational(3, 2)])
        if r.random() < 0.5:
            ut, ue = r.choice([("sin(x)", sympy.sin(X)), ("cos(x)", sympy.cos(X))])
        else:
            ut, ue = poly(r, 2)
        du = sympy.diff(ue, X)
        dut = str(du).replace("**", "^")
        return "(%d)*(%s)*(%s)^(%s)" % (c, dut, ut, n), c * du * ue ** n, [ue]
    c, n = nonzero(r, -4, 4), r.randint(1, 3)
    return "(%d)*(ln(x))^%d/x" % (c, n), c * sympy.log(X) ** n / X, [X]


def run(probe, cases, extra):
    lines = "".join("\u222b(%s,x)\n" % text for text, _, _ in cases)
    out = subprocess.run([probe, "cas", "--angle", "rad"] + extra, input=lines.encode(), capture_output=True,
                         check=True, timeout=1200)
    return out.stdout.decode().splitlines()


def check(cases, results, mode, answers):
    if len(results) != len(cases):
        print("%s: expected %d results, got %d" % (mode, len(cases), len(results)))
        return len(cases)
    failures = 0
    for (text, f, cuts), printed in zip(cases, results):
        verdict = differentiates_back(answers, mode, text, printed, f, cuts)
        if verdict is None:
            failures += 1
            print("%s: not integrated: \u222b(%s,x) -> %s" % (mode, text, printed))
        elif not verdict:
            failures += 1
            print("%s: wrong: \u222b(%s,x) -> %s" % (mode, text, printed))
    return failures


def main():
    probe = sys.argv[1]
    r = random.Random(SEED)
    cases = [families(r) for _ in range(COUNT)]
    answers = KeptAnswers.beside(__file__)
    failures = check(cases, run(probe, cases, []), "Real", answers)
    complex_cases = cases[::COMPLEX_EVERY]
    failures += check(complex_cases, run(probe, complex_cases, ["--complex"]), "Complex", answers)
    answers.close()
    total = len(cases) + len(complex_cases)
    print("%d of %d integrands differentiate back" % (total - failures, total))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
