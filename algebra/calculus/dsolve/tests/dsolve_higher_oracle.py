#!/usr/bin/python3
"""dSolve of second- and third-order equations and of systems, checked by
substituting back with sympy. 150 constant-coefficient and Euler equations
of orders 2 and 3 (characteristic roots rational, repeated and complex,
some with a right side) and 50 linear systems of two first-order equations
are generated with a fixed seed and run through `qvprobe cas --angle rad`
(Real mode). Every printed solution y = f(x, C1, ...) must hold as many
distinct constants as the order (two for a system), and the equation's
residual must vanish (relative 1e-9) at random x and random constant values.

The printed forms are never compared with any other solver's. A solution
that still holds an integral the integrator left unevaluated is counted and
not checked; any other result that is not a list of explicit solutions
fails. The verdict on each printed result is kept in
data/dsolve_higher_oracle_answers.json, keyed by the call and the printed
line; QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks.

Usage: dsolve_higher_oracle.py QVPROBE
"""
import os
import random
import subprocess
import sys
from functools import partial

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printed_text  # noqa: E402
from dsolve_oracle import KeptAnswers, judged, nonzero, split_list  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X = sympy.Symbol("x", positive=True)
CONSTANTS = {n: sympy.Symbol("C%d" % n) for n in range(1, 257)}
SEED = 82
EQUATIONS = max(20, int(150 * SCALE))
SYSTEMS = max(10, int(50 * SCALE))
POINTS = 4
TOLERANCE = 1e-9

SCOPE = {"x": X, "E": sympy.E, "pi": sympy.pi, "I": sympy.I, "sqrt": sympy.sqrt, "ln": sympy.log,
         "abs": sympy.Abs, "signum": sympy.sign, "sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan,
         "asin": sympy.asin, "acos": sympy.acos, "atan": sympy.atan, "sinh": sympy.sinh, "cosh": sympy.cosh,
         "tanh": sympy.tanh, "const": lambda n: CONSTANTS[int(n)]}


def roots(r, order):
    """Characteristic roots: rational, repeated or a complex pair."""
    kind = r.randrange(3)
    if kind == 0:
        pool = [sympy.Rational(k, 2) for k in range(-6, 7)] if r.random() < 0.3 else list(range(-3, 4))
        return [sympy.sympify(v) for v in r.sample(pool, order)]
    if kind == 1:
        a = sympy.Integer(r.randint(-2, 2))
        rest = [sympy.Integer(nonzero(r) + 3)] if order == 3 and r.random() < 0.5 else [a] * (order - 2)
        return [a, a] + rest
    a, b = sympy.Integer(r.randint(-2, 2)), sympy.Integer(r.randint(1, 3))
    return [a + b * sympy.I, a - b * sympy.I] + [sympy.Integer(r.randint(-2, 2))] * (order - 2)


def coefficients(rs):
    """c[k] of m^n + c[n-1] m^(n-1) + ... + c[0] with the roots rs."""
    m = sympy.Symbol("m")
    poly = sympy.Poly(sympy.expand(sympy.prod([m - v for v in rs])), m)
    return [sympy.Integer(c) if c.is_integer else c for c in reversed(poly.all_coeffs())]


def text(v):
    return "(%s)" % str(v).replace("**", "^")


def equation(r):
    """(typed equation, sympy residual operator applied to a function)."""
    order = r.choice([2, 3])
    rs = roots(r, order)
    c = coefficients(rs)
    forcing = [("0", 0), ("x", X), ("1", 1), ("\u2147^(2*x)", sympy.exp(2 * X))]
    if r.random() < 0.5:  # constant coefficients
        f = r.choice(forcing)
        if order == 2:
            typed = "y''+%s*y'+%s*y=%s" % (text(c[1]), text(c[0]), f[0])
            op = lambda u: u.diff(X, 2) + c[1] * u.diff(X) + c[0] * u - f[1]
        else:
            typed = "y'''+%s*y''+%s*y'+%s*y=%s" % (text(c[2]), text(c[1]), text(c[0]), f[0])
            op = lambda u: u.diff(X, 3) + c[2] * u.diff(X, 2) + c[1] * u.diff(X) + c[0] * u - f[1]
        return typed, op, order
    f = r.choice([("0", 0), ("0", 0), ("x", X), ("x^2", X ** 2)])
    if order == 2:  # x^2 y'' + A1 x y' + A0 y: m^2 + (A1 - 1) m + A0
        A1, A0 = c[1] + 1, c[0]
        typed = "x^2*y''+%s*x*y'+%s*y=%s" % (text(A1), text(A0), f[0])
        op = lambda u: X ** 2 * u.diff(X, 2) + A1 * X * u.diff(X) + A0 * u - f[1]
    else:  # m^3 + (A2 - 3) m^2 + (A1 + 2 - A2) m + A0
        A2 = c[2] + 3
        A1, A0 = c[1] - 2 + A2, c[0]
        typed = "x^3*y'''+%s*x^2*y''+%s*x*y'+%s*y=%s" % (text(A2), text(A1), text(A0), f[0])
        op = lambda u: (X ** 3 * u.diff(X, 3) + A2 * X ** 2 * u.diff(X, 2) + A1 * X * u.diff(X) + A0 * u - f[1])
    return typed, op, order


def system(r):
    """(typed system, residual operators of the two equations)."""
    a, b, c, d = (r.randint(-3, 3) for _ in range(4))
    if r.random() < 0.2:
        b = 0
    f1, f2 = r.choice([(0, 0), (0, 0), (1, 0), (0, 2)])
    typed = "{u'=(%d)*u+(%d)*v+%s,v'=(%d)*u+(%d)*v+%s}" % (a, b, f1, c, d, f2)
    g1, g2 = sympy.sympify(f1, locals={"x": X}), sympy.sympify(f2, locals={"x": X})
    ops = [lambda u, v: u.diff(X) - (a * u + b * v + g1), lambda u, v: v.diff(X) - (c * u + d * v + g2)]
    return typed, ops


def to_sympy(printed):
    python = printed_text.to_python(printed, "pi")
    if python is None:
        return None
    try:
        return sympy.sympify(python, locals=SCOPE)
    except (sympy.SympifyError, SyntaxError, TypeError, KeyError):
        return None


def vanishes(residuals, values, constants, r):
    """Every residual vanishes relative to the values at random points."""
    fn = sympy.lambdify([X] + constants, residuals + values, "mpmath")
    good = 0
    for _ in range(40):
        args = [r.uniform(0.3, 2.5)] + [r.uniform(0.3, 2.0) for _ in constants]
        try:
            out = [complex(v) for v in fn(*args)]
        except (TypeError, ValueError, ZeroDivisionError, OverflowError):
            continue
        n = len(residuals)
        scale = max([1.0] + [abs(v) for v in out[n:]])
        if any(v != v for v in out) or scale > 1e8:
            continue
        if any(abs(d) > TOLERANCE * scale for d in out[:n]):
            return False
        good += 1
        if good == POINTS:
            return True
    return good > 0


def solutions(printed, names):
    """name -> sympy value of an explicit printed list, or None."""
    sides = split_list(printed)
    if not sides:
        return None
    out = {}
    for left, right in sides:
        value = to_sympy(right)
        if left not in names or value is None or left in out:
            return None
        out[left] = value
    return out


def check_equation(printed, op, order, r):
    found = solutions(printed, ["y"])
    if not found:
        return False
    f = found["y"]
    constants = sorted(f.free_symbols - {X}, key=str)
    if len(constants) != order:
        return False
    return vanishes([sympy.expand(op(f))], [f], constants, r)


def check_system(printed, ops, r):
    found = solutions(printed, ["u", "v"])
    if not found or len(found) != 2:
        return False
    u, v = found["u"], found["v"]
    constants = sorted((u.free_symbols | v.free_symbols) - {X}, key=str)
    if len(constants) != 2:
        return False
    return vanishes([op(u, v) for op in ops], [u, v], constants, r)


def main():
    probe = sys.argv[1]
    r = random.Random(SEED)
    equations = [equation(r) for _ in range(EQUATIONS)]
    systems = [system(r) for _ in range(SYSTEMS)]
    lines = "".join("dSolve(%s,x,y)\n" % typed for typed, _, _ in equations)
    lines += "".join("dSolve(%s,x,{u,v})\n" % typed for typed, _ in systems)
    out = subprocess.run([probe, "cas", "--angle", "rad"], input=lines.encode(), capture_output=True, check=True)
    results = out.stdout.decode().splitlines()
    calls = lines.splitlines()
    if len(results) != len(calls):
        print("expected %d results, got %d" % (len(calls), len(results)))
        return 1
    answers = KeptAnswers.beside(__file__)
    failures = unchecked = 0
    for i, printed in enumerate(results):
        if "∫" in printed:
            unchecked += 1
            continue
        if i < EQUATIONS:
            _, op, order = equations[i]
            judge = partial(check_equation, printed, op, order)
        else:
            judge = partial(check_system, printed, systems[i - EQUATIONS][1])
        if not judged(answers, calls[i], printed, judge):
            failures += 1
            print("wrong: %s -> %s" % (calls[i], printed))
    answers.close()
    print("%d passed, %d failed, %d holding an integral not checked" %
          (len(calls) - failures - unchecked, failures, unchecked))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
