#!/usr/bin/python3
"""∫ against sympy by differentiating back: 300 integrands of the classes the
symbolic integration handles today (polynomials, powers of linear
expressions and of the variable, sums, constant factors, reverse chain-rule
products, elementary functions of linear arguments, exponentials, 1/sin and
1/cos² of linear arguments, and the step functions heaviside, signum and
abs) are generated with a fixed seed and run through
`qvprobe cas --angle rad` (Real mode). Each printed antiderivative F is
read back into sympy; it passes when diff(F) − f simplifies to 0 or
vanishes (1e-10) at 5 random points away from the jumps of the step
functions. The forms are never compared. An integrand left unevaluated
fails. The verdicts are kept in data/integration_reference_answers.json
(written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: integration_reference.py QVPROBE
"""
import os
import random
import subprocess
import sys

import mpmath
import sympy
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import printed_text  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X = sympy.Symbol("x", real=True)
A = sympy.Symbol("a", real=True)
E_CHAR = "\u2147"
SEED = 78
COUNT = max(20, int(300 * SCALE))
POINTS = 5
TOLERANCE = 1e-10

SCOPE = {"x": X, "a": A, "E": sympy.E, "pi": sympy.pi, "I": sympy.I, "sqrt": sympy.sqrt,
         "ln": sympy.log, "log": lambda u: sympy.log(u, 10), "abs": sympy.Abs, "signum": sympy.sign,
         "heaviside": sympy.Heaviside, "sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan,
         "asin": sympy.asin, "acos": sympy.acos, "atan": sympy.atan, "sinh": sympy.sinh,
         "cosh": sympy.cosh, "tanh": sympy.tanh, "asinh": sympy.asinh, "acosh": sympy.acosh,
         "atanh": sympy.atanh}


def nonzero(r, lo=-4, hi=4):
    while True:
        v = r.randint(lo, hi)
        if v != 0:
            return v


def linear(r):
    """(text, sympy, a, b) of a·x + b."""
    a, b = nonzero(r), r.randint(-4, 4)
    text = "%d*x%+d" % (a, b) if b else "%d*x" % a
    return text, a * X + b


def families(r):
    """One generated integrand: (text, sympy expression, step arguments)."""
    kind = r.randrange(14)
    lt, le = linear(r)
    c = nonzero(r, -5, 5)
    if kind == 0:
        coeffs = [r.randint(-5, 5) for _ in range(r.randint(2, 5))]
        text = "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(coeffs))
        return text, sum(k * X ** i for i, k in enumerate(coeffs)), []
    if kind == 1:
        n = sympy.sympify(r.choice(["-3", "-2", "-1", "2", "3", "4", "1/2", "-1/2", "3/2"]))
        return "(%s)^(%s)" % (lt, n), le ** n, [le] if n < 0 or not n.is_integer else []
    if kind == 2:
        p, q = r.choice([(1, 2), (3, 2), (1, 3), (-1, 2), (2, 3)])
        k, m = nonzero(r), r.randint(-3, 3)
        return ("(%d)*x^(%d/%d)+(%d)/x+(%d)" % (c, p, q, k, m), c * X ** sympy.Rational(p, q) + k / X + m, [X])
    if kind == 3:
        name, fn = r.choice([("sin", sympy.sin), ("cos", sympy.cos), ("tan", sympy.tan),
                             (E_CHAR + "^", sympy.exp), ("sinh", sympy.sinh), ("cosh", sympy.cosh),
                             ("tanh", sympy.tanh), ("asinh", sympy.asinh), ("atan", sympy.atan)])
        if name == "asinh":
            return "(%d)*sinh\u207b\u00b9(%s)" % (c, lt), c * sympy.asinh(le), []
        if name == "atan":
            return "(%d)*tan\u207b\u00b9(%s)" % (c, lt), c * sympy.atan(le), []
        return "(%d)*%s(%s)" % (c, name, lt), c * fn(le), [sympy.cos(le)] if name == "tan" else []
    if kind == 4:
        name, fn = r.choice([("ln", sympy.log), ("log", lambda u: sympy.log(u, 10)),
                             ("sin\u207b\u00b9", sympy.asin), ("cos\u207b\u00b9", sympy.acos),
                             ("tanh\u207b\u00b9", sympy.atanh), ("cosh\u207b\u00b9", sympy.acosh)])
        return "%s(%s)" % (name, lt), fn(le), [le, le - 1, le + 1]
    if kind == 5:
        b = r.choice([2, 3, 5, sympy.Rational(1, 2)])
        k, m = nonzero(r, -3, 3), r.randint(-2, 2)
        return "(%s)^(%d*x%+d)" % (b, k, m), b ** (k * X + m), []
    if kind == 6:
        n = r.choice([1, 2, 3, 4, -2, -3])
        u, du = r.choice([("sin(x)", sympy.sin(X)), ("cos(x)", sympy.cos(X))])
        other, dother = ("cos(x)", sympy.cos(X)) if u == "sin(x)" else ("sin(x)", sympy.sin(X))
        return "(%d)*%s*(%s)^(%d)" % (c, other, u, n), c * dother * du ** n, [du]
    if kind == 7:
        k = r.randint(1, 5)
        n = r.choice([-1, -2, 2, 3, sympy.Rational(1, 2), sympy.Rational(-1, 2)])
        return "x*(x^2+%d)^(%s)" % (k, n), X * (X ** 2 + k) ** n, []
    if kind == 8:
        p = [r.randint(-3, 3) for _ in range(r.randint(1, 3))]
        poly_t = "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(p))
        poly = sum(k * X ** i for i, k in enumerate(p))
        return "(%s)*heaviside(%s)" % (poly_t, lt), poly * sympy.Heaviside(le), [le]
    if kind == 9:
        name, fn = r.choice([("heaviside", sympy.Heaviside), ("signum", sympy.sign), ("abs", sympy.Abs)])
        return "(%d)*%s(%s)" % (c, name, lt), c * fn(le), [le]
    if kind == 10:
        name, fn, cut = r.choice([("1/sin(%s)", lambda u: 1 / sympy.sin(u), sympy.sin),
                                  ("1/(cos(%s))^2", lambda u: sympy.cos(u) ** -2, sympy.cos),
                                  ("1/(sin(%s))^2", lambda u: sympy.sin(u) ** -2, sympy.sin),
                                  ("1/abs(%s)", lambda u: 1 / sympy.Abs(u), lambda u: u)])
        return name % lt, fn(le), [cut(le)]
    if kind == 11:
        k, n = r.randint(1, 4), r.choice([2, 3, -2])
        return "(%d)*(2*x+1)*(x^2+x+%d)^(%d)" % (c, k, n), c * (2 * X + 1) * (X ** 2 + X + k) ** n, []
    if kind == 12:
        b = r.randint(-3, 3)
        return ("(%d)*a*cos(%s)+heaviside(a*x%+d)" % (c, lt, b), c * A * sympy.cos(le) + sympy.Heaviside(A * X + b),
                [A * X + b])
    t1, e1, j1 = families(r)
    t2, e2, j2 = families(r)
    return "(%s)+(%s)" % (t1, t2), e1 + e2, j1 + j2


def to_sympy(text):
    python = printed_text.to_python(text, "pi")
    if python is None:
        return None
    try:
        return sympy.sympify(python, locals=SCOPE)
    except (sympy.SympifyError, SyntaxError, TypeError):
        return None


def at(expr, point):
    """expr with the point's numbers put in for its symbols. xreplace does it
    in one walk; subs (with its search for patterns) took most of the time of
    the tests, and gives the same for numbers in place of symbols, unless
    the expression holds an unevaluated derivative."""
    if expr.has(sympy.Derivative, sympy.Subs):
        return expr.subs(point)
    return expr.xreplace(point)


def dirac(u, order=0):
    """DiracDelta away from its argument's zero (where sympy leaves it
    unevaluated: that point takes the sympy road below)."""
    if u == 0:
        raise ValueError("DiracDelta at 0")
    return mpmath.mpf(0)


COMPILED = {}


def compiled(expr):
    """expr as an mpmath function of x and a, compiled once per expression;
    False when it holds an unevaluated derivative or lambdify can't write it."""
    f = COMPILED.get(expr)
    if f is None:
        f = False
        if not expr.has(sympy.Derivative, sympy.Subs):
            try:
                f = sympy.lambdify([X, A], expr, modules=[{"DiracDelta": dirac}, "mpmath"])
            except (NameError, TypeError, ValueError, KeyError, AttributeError, SyntaxError):
                pass
        COMPILED[expr] = f
    return f


def value_at(expr, point, digits):
    """expr at the point as a complex number, computed by mpmath with the
    given digits: the same numbers (to within the last digits) as putting
    the point in with sympy and evaluating, at a fraction of the cost.
    Anything mpmath can't do (an unknown function, a division by zero, an
    unevaluated derivative) takes the sympy road."""
    f = compiled(expr)
    if f is not False:
        try:
            with mpmath.workdps(digits):
                return complex(f(mpmath.mpf(float(point[X])), mpmath.mpf(float(point[A]))))
        except (ArithmeticError, ValueError, TypeError, NameError, AttributeError):
            pass
    return complex(sympy.N(at(expr, point), digits))


def vanishes(difference, integrand, cuts, r):
    """True when the difference vanishes at 5 random points away from the
    zeros of the cut expressions (jumps, poles, branch points), where the
    integrand is real and finite (or, when it is real nowhere in the range,
    finite); False when it does not; None when no such point was found."""
    for real_only in (True, False):
        found = 0
        for _ in range(1000):
            point = {X: sympy.Float(r.uniform(-6, 6), 30), A: sympy.Float(r.uniform(0.5, 3), 30)}
            if any(abs(value_at(cut, point, 15)) < 1e-3 for cut in cuts):
                continue
            value = value_at(integrand, point, 30)
            if (real_only and value.imag != 0) or abs(value) > 1e8 or value != value:
                continue
            d = value_at(difference, point, 30)
            if not abs(d) <= TOLERANCE * max(1.0, abs(value)):
                return False
            found += 1
            if found == POINTS:
                return True
        if found:
            return True
    return None


def differentiates_back(answers, mode, text, printed, f, cuts):
    """The verdict on the printed antiderivative of f (the integrand text)
    in the mode: True when diff(F) − f vanishes at the random points or
    simplifies to 0, False when not, None when the line does not read as
    an expression. Kept under the mode, the entry and the printed line; the
    points come from a generator seeded by that key, so that a kept verdict
    moves no other case's points."""
    key = "%s \u222b(%s,x) -> %s" % (mode, text, printed)

    def judge():
        F = to_sympy(printed)
        if F is None:
            return None
        difference = sympy.diff(F, X) - f
        verdict = vanishes(difference, f, cuts, random.Random(key))
        return verdict or (verdict is None and sympy.simplify(difference) == 0)
    return answers.get(key, judge)


def main():
    probe = sys.argv[1]
    r = random.Random(SEED)
    cases = []
    while len(cases) < COUNT:
        cases.append(families(r))
    lines = "".join("\u222b(%s,x)\n" % text for text, _, _ in cases)
    out = subprocess.run([probe, "cas", "--angle", "rad"], input=lines.encode(), capture_output=True, check=True)
    results = out.stdout.decode().splitlines()
    if len(results) != len(cases):
        print("expected %d results, got %d" % (len(cases), len(results)))
        return 1
    failures = 0
    answers = KeptAnswers.beside(__file__)
    for (text, f, cuts), printed in zip(cases, results):
        verdict = differentiates_back(answers, "Real", text, printed, f, cuts)
        if verdict is None:
            failures += 1
            print("not integrated: \u222b(%s,x) -> %s" % (text, printed))
        elif not verdict:
            failures += 1
            print("wrong: \u222b(%s,x) -> %s" % (text, printed))
    answers.close()
    print("%d of %d integrands differentiate back" % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
