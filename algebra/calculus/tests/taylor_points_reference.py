#!/usr/bin/python3
"""taylor at points other than 0 against sympy, in radians (Real and Complex)
and in degrees: the series whose answer through the series method is too
large to be a result (tan at a point, its coefficients in sin a and cos a)
and their neighbours of odd order. Each printed answer is read back into
sympy (in degree mode the angle functions of the answer take degrees) and
every coefficient of (x - a)^k, k = 0..n, must agree with sympy's (from
its derivatives, at 60 digits) to 40 digits; no higher power may appear. An error (Insufficient Memory) or an
unevaluated taylor fails.

Usage: taylor_points_reference.py QVPROBE
"""
import os
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printed_text  # noqa: E402

X = sympy.Symbol("x")
T = sympy.Symbol("t")
E = "\u2147"
HALF = sympy.Rational(1, 2)

# calculator text of f, f of the angle map a (radians or degrees), order, point.
ROWS = [
    ("tan(x)", lambda a: sympy.tan(a(X)), 10, 1),
    ("tan(x)", lambda a: sympy.tan(a(X)), 11, 1),
    ("tan(x)", lambda a: sympy.tan(a(X)), 9, HALF),
    (E + "^x*tan(x)", lambda a: sympy.exp(X) * sympy.tan(a(X)), 10, 3),
    (E + "^x*tan(x)", lambda a: sympy.exp(X) * sympy.tan(a(X)), 11, 2),
    (E + "^x*tan(x)", lambda a: sympy.exp(X) * sympy.tan(a(X)), 10, HALF),
    ("tan(x)^2", lambda a: sympy.tan(a(X)) ** 2, 8, -1),
    ("x*tan(x)", lambda a: X * sympy.tan(a(X)), 10, 2),
    ("tan(2*x)", lambda a: sympy.tan(a(2 * X)), 10, HALF),
    ("sin(x)*tan(x)", lambda a: sympy.sin(a(X)) * sympy.tan(a(X)), 10, 1),
    ("tan(x)/x", lambda a: sympy.tan(a(X)) / X, 10, -1),
    ("1/cos(x)", lambda a: 1 / sympy.cos(a(X)), 11, 1),
]

MODES = [("rad", [], lambda u: u), ("rad", ["--complex"], lambda u: u),
         ("deg", [], lambda u: u * sympy.pi / 180)]



def read(text, angle):
    """The printed answer as a sympy expression, the angle functions taking
    their argument in the mode's unit; None for an error or a held command."""
    if text.startswith("ERROR") or "taylor(" in text or "Undefined" in text:
        return None
    python = printed_text.to_python(text, "pi")
    if python is None:
        return None
    scope = {"x": X, "E": sympy.E, "I": sympy.I, "pi": sympy.pi, "sqrt": sympy.sqrt, "ln": sympy.log}
    for name in ("sin", "cos", "tan"):
        scope[name] = (lambda f: lambda u: f(angle(u)))(getattr(sympy, name))
    return sympy.sympify(python, locals=scope)


def coefficients(f, order, point):
    """sympy's Taylor coefficients of f at the point to 60 digits, from its
    derivatives."""
    out, d = [], f
    for k in range(order + 1):
        out.append(sympy.N(d.subs(X, point) / sympy.factorial(k), 60))
        d = sympy.diff(d, X)
    return out


def check(printed, f, order, point):
    got = sympy.expand(sympy.N(printed.subs(X, T + point), 70))
    if got.free_symbols - {T}:
        return "holds other symbols"
    if sympy.Poly(got, T).degree() > order:
        return "a power above %d" % order
    for k, b in enumerate(coefficients(f, order, point)):
        a = got.coeff(T, k)
        if abs(a - b) > sympy.Float("1e-40", 60) * max(1, abs(b)):
            return "coefficient %d is %s, sympy gives %s" % (k, sympy.N(a, 20), sympy.N(b, 20))
    return None


def main():
    probe = sys.argv[1]
    failures = total = 0
    for angle, flags, unit in MODES:
        entries = "".join("taylor(%s,x,%d,%s)\n" % (text, order, p) for text, _, order, p in ROWS)
        lines = subprocess.run([probe, "cas", "--angle", angle] + flags, input=entries.encode("utf-8"),
                               stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
        for (text, f, order, p), line in zip(ROWS, lines):
            total += 1
            entry = "taylor(%s,x,%d,%s) %s %s" % (text, order, p, angle, " ".join(flags))
            printed = read(line, unit)
            problem = "not an expression: " + line[:60] if printed is None else check(printed, f(unit), order, p)
            if problem is not None:
                print("%s: %s" % (entry, problem))
                failures += 1
    print("%d of %d entries agree with sympy" % (total - failures, total))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
