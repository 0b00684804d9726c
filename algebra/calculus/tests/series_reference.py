#!/usr/bin/python3
"""taylor, sequence and sumSeq against sympy: every entry of
tests/data/series_reference.tsv (written by tools/gen/gen_series_reference.py)
runs through `qvprobe cas --angle rad` (the taylor-degrees rows through
`--angle deg`); the printed result is read back into
sympy and compared by meaning with the table's answer: for taylor every
coefficient of (x - a)^k, k = 0..n, must equal sympy's exactly (their
difference simplifies to 0) and no higher power may appear; for sequence and
sumSeq the difference of the polynomials must simplify to 0.

Usage: series_reference.py QVPROBE
"""
import os
import subprocess
import sys

import sympy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printed_text  # noqa: E402
from sympy import (E, I, Integer, Mul, Pow, Rational, Symbol, acos, acosh, asin, asinh, atan,  # noqa: F401
                   atanh, cos, cosh, log, pi, sin, sinh, sqrt, tan, tanh, Add)

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "data", "series_reference.tsv")

X = Symbol("x")
N = Symbol("n")
T = Symbol("t")

SCOPE = {
    "x": X, "n": N, "E": E, "I": I, "pi": pi, "log": log, "sqrt": sqrt,
    "sin": sin, "cos": cos, "tan": tan, "sinh": sinh, "cosh": cosh, "tanh": tanh,
    "asin": asin, "acos": acos, "atan": atan, "asinh": asinh, "acosh": acosh, "atanh": atanh,
    "Integer": Integer, "Rational": Rational, "Mul": Mul, "Pow": Pow, "Add": Add, "Symbol": Symbol,
}


def to_sympy(text):
    """The printed result as a sympy expression, or None when it is not one."""
    if text.startswith("ERROR") or "taylor(" in text or "Undefined" in text:
        return None
    python = printed_text.to_python(text, "pi")
    return None if python is None else sympy.sympify(python.replace("ln(", "log("), locals=SCOPE)


def same(a, b):
    return sympy.simplify(sympy.expand(a - b)) == 0


def check_taylor(entry, point, answer, printed):
    expected = [sympy.sympify(c, locals=SCOPE) for c in answer.split(";")]
    shifted = sympy.expand(printed.subs(X, T + sympy.Integer(point)))
    poly = sympy.Poly(shifted, T) if shifted.free_symbols <= {T} else None
    if poly is None or poly.degree() >= len(expected):
        return "not a polynomial of degree below %d in x - %s" % (len(expected), point)
    for k, c in enumerate(expected):
        if not same(shifted.coeff(T, k), c):
            return "coefficient %d is %s, sympy gives %s" % (k, shifted.coeff(T, k), c)
    return None


def main():
    probe = sys.argv[1]
    with open(TABLE, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    # Rows of kind taylor-degrees are typed in degree mode, the rest in radians.
    out = {}
    for angle, degrees in (("rad", False), ("deg", True)):
        part = [row for row in rows if (row[0] == "taylor-degrees") == degrees]
        entries = "".join(row[1] + "\n" for row in part)
        lines = subprocess.run([probe, "cas", "--angle", angle], input=entries.encode("utf-8"),
                               stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
        if len(lines) != len(part):
            print("expected %d result lines, got %d" % (len(part), len(lines)))
            return 1
        out.update((id(row), line) for row, line in zip(part, lines))
    failures = 0
    for row in rows:
        kind, entry, point, answer = row
        text = out[id(row)]
        printed = to_sympy(text)
        if printed is None:
            problem = "not an expression"
        elif kind in ("taylor", "taylor-degrees"):
            problem = check_taylor(entry, point, answer, printed)
        else:
            problem = None if same(printed, sympy.sympify(answer, locals=SCOPE)) else "sympy gives %s" % answer
        if problem is not None:
            print("%s = %s: %s" % (entry, text, problem))
            failures += 1
    print("%d of %d entries agree with sympy" % (len(rows) - failures, len(rows)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
