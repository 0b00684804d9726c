#!/usr/bin/python3
"""Writes algebra/calculus/tests/data/series_reference.tsv: entries of the
taylor, sequence and sumSeq commands with sympy's answers. For taylor the
exact coefficients of (x - a)^k, k = 0..n, of series(f, x, a, n + 1) with the
order term removed; for sequence sympy's interpolating polynomial; for sumSeq
the sum of that polynomial's first n values (summation); taylor-degrees rows
are taylor entries typed in degree mode (angle arguments times pi/180). The
calculus tests
compare the kernel's results with these by meaning (sympy decides that the
difference is zero), never as text.

Usage: gen_series_reference.py [--out FILE] [--check]

--check compares the generated table with FILE and exits 1 when they differ.
Its verdict is kept in tools/gen/data/gen_series_reference_answers.json
(see kept_check.py; QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""
import os
import sys

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kept_check  # noqa: E402
import table_io  # noqa: E402

DEFAULT_OUT = table_io.data_path("algebra", "calculus", "tests", "data", "series_reference.tsv")

X = sympy.Symbol("x")
N = sympy.Symbol("n")
E = "\u2147"

# taylor rows: calculator text of f, sympy f, order, point.
TAYLOR = [
    (E + "^x", sympy.exp(X), 6, 0),
    (E + "^x", sympy.exp(X), 4, 1),
    ("2^x", 2 ** X, 4, 0),
    (E + "^(2*x+1)", sympy.exp(2 * X + 1), 4, 0),
    (E + "^(x^2)", sympy.exp(X ** 2), 8, 0),
    ("sin(x)", sympy.sin(X), 9, 0),
    ("cos(x)", sympy.cos(X), 8, 0),
    ("tan(x)", sympy.tan(X), 9, 0),
    ("sinh(x)", sympy.sinh(X), 7, 0),
    ("cosh(x)", sympy.cosh(X), 6, 0),
    ("tanh(x)", sympy.tanh(X), 7, 0),
    ("sin(2*x)", sympy.sin(2 * X), 5, 0),
    ("cos(x)", sympy.cos(X), 4, 1),
    ("sin(2*x+1)", sympy.sin(2 * X + 1), 3, 0),
    (E + "^x*sin(x)", sympy.exp(X) * sympy.sin(X), 3, 2),
    ("sinh(x)", sympy.sinh(X), 3, 1),
    ("sin(x)^2", sympy.sin(X) ** 2, 8, 0),
    ("ln(1+x)", sympy.log(1 + X), 7, 0),
    ("ln(1-2*x)", sympy.log(1 - 2 * X), 5, 0),
    ("ln(x)", sympy.log(X), 4, 1),
    ("ln(1+x^2)", sympy.log(1 + X ** 2), 8, 0),
    ("1/x", 1 / X, 4, 1),
    ("1/x", 1 / X, 3, 2),
    ("1/(1-x)", 1 / (1 - X), 6, 0),
    ("1/(1+x^2)", 1 / (1 + X ** 2), 8, 0),
    ("(1+x)^(1/2)", sympy.sqrt(1 + X), 5, 0),
    ("(1+x)^(-1/3)", (1 + X) ** sympy.Rational(-1, 3), 4, 0),
    ("(4+x)^(3/2)", (4 + X) ** sympy.Rational(3, 2), 4, 0),
    ("x^(1/2)", sympy.sqrt(X), 3, 1),
    ("x^2*" + E + "^x", X ** 2 * sympy.exp(X), 6, 0),
    (E + "^x*sin(x)", sympy.exp(X) * sympy.sin(X), 7, 0),
    (E + "^x*cos(x)", sympy.exp(X) * sympy.cos(X), 6, 0),
    ("sin(x)/x", sympy.sin(X) / X, 6, 0),
    ("x/(" + E + "^x-1)", X / (sympy.exp(X) - 1), 6, 0),
    (E + "^(sin(x))", sympy.exp(sympy.sin(X)), 6, 0),
    ("cos(x)^(1/2)", sympy.sqrt(sympy.cos(X)), 6, 0),
    ("(1+x)^x", (1 + X) ** X, 5, 0),
    ("x^3+2*x", X ** 3 + 2 * X, 2, 0),
    ("(x+1)^3", (X + 1) ** 3, 2, 0),
    ("x^4-3*x+1", X ** 4 - 3 * X + 1, 4, 2),
    ("tan\u207b\u00b9(x)", sympy.atan(X), 7, 0),
    ("sinh\u207b\u00b9(x)", sympy.asinh(X), 7, 0),
    ("tanh\u207b\u00b9(x)", sympy.atanh(X), 7, 0),
    ("sin\u207b\u00b9(x)", sympy.asin(X), 7, 0),
]

# taylor rows typed in degree mode, where every angle function's argument is
# read in degrees (times pi/180): calculator text of f, sympy f with those
# arguments, order. Their coefficients are polynomials in pi.
DEG = sympy.pi / 180
TAYLOR_DEGREES = [
    ("sin(sin(x))", sympy.sin(DEG * sympy.sin(DEG * X)), 20),
    ("sin(tan(x))", sympy.sin(DEG * sympy.tan(DEG * X)), 25),
    ("sin(tan(x))-tan(sin(x))", sympy.sin(DEG * sympy.tan(DEG * X)) - sympy.tan(DEG * sympy.sin(DEG * X)), 15),
    ("cos(x)^2", sympy.cos(DEG * X) ** 2, 6),
    ("tan(sin(x))", sympy.tan(DEG * sympy.sin(DEG * X)), 26),
    ("tan(sin(x))", sympy.tan(DEG * sympy.sin(DEG * X)), 28),
    ("tan(sin(x))", sympy.tan(DEG * sympy.sin(DEG * X)), 30),
]

# sequence and sumSeq rows: x values (None for 1, 2, ...) and y values.
SEQUENCES = [
    (None, [1, 4, 9]),
    (None, [1, 2, 3]),
    (None, [2, 7, 15, 26]),
    ([1, 2, 3], [2, 4, 6]),
    ([0, 1, 3, 4], [1, -1, 5, 2]),
    ([sympy.Rational(1, 2), 2, 5], [3, sympy.Rational(1, 3), -2]),
    (None, [5]),
]


def calc(value):
    """A sympy rational as calculator text."""
    return str(value).replace("**", "^")


def generate():
    lines = ["kind\tentry\tpoint\tanswer"]
    for text, f, order, point in TAYLOR:
        series = sympy.series(f, X, point, order + 1).removeO()
        t = sympy.Symbol("t")
        shifted = sympy.expand(series.subs(X, t + point))
        coefficients = [sympy.nsimplify(shifted.coeff(t, k)) for k in range(order + 1)]
        entry = "taylor(%s,x,%d,%d)" % (text, order, point)
        lines.append("taylor\t%s\t%d\t%s" % (entry, point, ";".join(sympy.srepr(c) for c in coefficients)))
    for text, f, order in TAYLOR_DEGREES:
        series = sympy.expand(sympy.series(f, X, 0, order + 1).removeO())
        coefficients = [sympy.expand(series.coeff(X, k)) for k in range(order + 1)]
        entry = "taylor(%s,x,%d,0)" % (text, order)
        lines.append("taylor-degrees\t%s\t0\t%s" % (entry, ";".join(sympy.srepr(c) for c in coefficients)))
    for xs, ys in SEQUENCES:
        points = list(zip(xs if xs is not None else range(1, len(ys) + 1), ys))
        poly = sympy.expand(sympy.interpolate(points, X))
        if xs is None:
            data = "{%s}" % ",".join(calc(y) for y in ys)
        else:
            data = "{%s},{%s}" % (",".join(calc(v) for v in xs), ",".join(calc(y) for y in ys))
        lines.append("sequence\tsequence(%s,x)\t0\t%s" % (data, sympy.srepr(poly)))
        k = sympy.Symbol("k")
        total = sympy.expand(sympy.summation(poly.subs(X, k), (k, 1, N)))
        lines.append("sumSeq\tsumSeq(%s,n)\t0\t%s" % (data, sympy.srepr(total)))
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(kept_check.run(generate, DEFAULT_OUT))
