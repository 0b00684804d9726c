#!/usr/bin/python3
"""∫ of rational functions, rational trigonometric and hyperbolic functions,
x^n·e^(a·x), x^n·sin(a·x), x^n·cos(a·x) and ln and asin kernels against sympy by
differentiating back: 300 integrands generated with a fixed seed run
through `qvprobe cas --angle rad` (Real mode). A printed antiderivative F
passes when diff(F) − f simplifies to 0 or vanishes (1e-10) at 5 random
points; forms are never compared. Denominators with several distinct
factors need the partial-fraction expansion, which is not built yet: those
may stay unevaluated, but when they are integrated the result must be
right. Any other integrand left unevaluated fails. The verdicts are kept in
data/integration_methods_reference_answers.json (written anew with
QV_ORACLE_KEEP_ANSWERS=1).

Usage: integration_methods_reference.py QVPROBE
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

E_CHAR = "\u2147"
SEED = 79
COUNT = max(20, int(300 * SCALE))


def poly_text(coeffs):
    return "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(coeffs))


def poly(coeffs):
    return sum(k * X ** i for i, k in enumerate(coeffs))


def factor(r):
    """(text, sympy) of a linear or irreducible quadratic factor."""
    if r.random() < 0.5:
        a, b = nonzero(r, 1, 3), r.randint(-4, 4)
        return "(%d*x%+d)" % (a, b), a * X + b
    b = r.randint(-3, 3)
    c = r.randint(b * b // 4 + 1, b * b // 4 + 5)
    return "(x^2%+d*x%+d)" % (b, c), X ** 2 + b * X + c


def families(r):
    """(text, sympy, cuts, pending): pending cases may stay unevaluated."""
    kind = r.randrange(9)
    c = nonzero(r, -5, 5)
    if kind <= 1:
        k = r.randint(1, 3)
        ft, fe = factor(r)
        num = [r.randint(-4, 4) for _ in range(r.randint(1, 3))]
        return ("(%s)/%s^%d" % (poly_text(num), ft, k), poly(num) / fe ** k, [fe], False)
    if kind == 2:
        parts = [factor(r) for _ in range(r.randint(2, 3))]
        powers = [r.randint(1, 2) for _ in parts]
        text = "*".join("%s^%d" % (t, p) for (t, _), p in zip(parts, powers))
        den = sympy.Mul(*[e ** p for (_, e), p in zip(parts, powers)])
        num = [r.randint(-3, 3) for _ in range(r.randint(1, 2))]
        return "(%s)/(%s)" % (poly_text(num), text), poly(num) / den, [den], True
    if kind == 3:
        a = r.randint(2, 4)
        b = nonzero(r, -1, 1)
        name, fn = r.choice([("cos", sympy.cos), ("sin", sympy.sin)])
        return "(%d)/(%d%+d*%s(x))" % (c, a, b, name), c / (a + b * fn(X)), [a + b * fn(X)], False
    if kind == 4:
        name, fn = r.choice([("cosh", sympy.cosh), ("sinh", sympy.sinh)])
        a = r.randint(2, 4)
        return "(%d)/(%d+%s(x))" % (c, a, name), c / (a + fn(X)), [], True
    if kind == 5:
        n, a = r.randint(0, 4), nonzero(r, -3, 3)
        return "(%d)*x^%d*%s^(%d*x)" % (c, n, E_CHAR, a), c * X ** n * sympy.exp(a * X), [], False
    if kind == 6:
        n, a = r.randint(0, 3), nonzero(r, -3, 3)
        name, fn = r.choice([("sin", sympy.sin), ("cos", sympy.cos)])
        return "(%d)*x^%d*%s(%d*x)" % (c, n, name, a), c * X ** n * fn(a * X), [], False
    if kind == 7:
        n, m = r.randint(0, 3), r.randint(1, 2)
        return "(%d)*x^%d*(ln(x))^%d" % (c, n, m), c * X ** n * sympy.log(X) ** m, [X], False
    return "(%d)*sin\u207b\u00b9(x)" % c, c * sympy.asin(X), [X - 1, X + 1], False


def main():
    probe = sys.argv[1]
    r = random.Random(SEED)
    cases = [families(r) for _ in range(COUNT)]
    lines = "".join("\u222b(%s,x)\n" % text for text, _, _, _ in cases)
    out = subprocess.run([probe, "cas", "--angle", "rad"], input=lines.encode(), capture_output=True, check=True,
                         timeout=1200)
    results = out.stdout.decode().splitlines()
    if len(results) != len(cases):
        print("expected %d results, got %d" % (len(cases), len(results)))
        return 1
    failures = pending = 0
    answers = KeptAnswers.beside(__file__)
    for (text, f, cuts, may_stay), printed in zip(cases, results):
        verdict = differentiates_back(answers, "Real", text, printed, f, cuts)
        if verdict is None:
            if may_stay and printed.startswith("\u222b("):
                pending += 1
                continue
            failures += 1
            print("not integrated: \u222b(%s,x) -> %s" % (text, printed))
        elif not verdict:
            failures += 1
            print("wrong: \u222b(%s,x) -> %s" % (text, printed))
    answers.close()
    print("%d of %d integrands differentiate back, %d pending" % (len(cases) - failures - pending, len(cases),
                                                                 pending))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
