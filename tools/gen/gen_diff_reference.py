#!/usr/bin/python3
"""Writes algebra/calculus/tests/data/diff_reference.tsv: 200 random
compositions of elementary functions in x, typed as calculator input, with
five points where the function and its derivative are real and finite and
the derivative's value there, computed by sympy to 20 digits. The calculus
tests compare the kernel's derivatives with these values.

Usage: gen_diff_reference.py [--out FILE] [--check]

--check compares the generated table with FILE and exits 1 when they differ.
Its verdict is kept in tools/gen/data/gen_diff_reference_answers.json
(see kept_check.py; QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""
import os
import random
import sys

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kept_check  # noqa: E402
import table_io  # noqa: E402

DEFAULT_OUT = table_io.data_path("algebra", "calculus", "tests", "data", "diff_reference.tsv")
COUNT = 200
POINTS = 5
SEED = 72

X = sympy.Symbol("x")

# One-argument functions: calculator spelling and the sympy function.
UNARY = [
    ("sin", sympy.sin),
    ("cos", sympy.cos),
    ("tan", sympy.tan),
    ("ln", sympy.log),
    ("tan\u207b\u00b9", sympy.atan),
    ("sinh", sympy.sinh),
    ("cosh", sympy.cosh),
    ("tanh", sympy.tanh),
    ("\u221a", sympy.sqrt),
    ("exp", sympy.exp),
]


def leaf(rng):
    """A leaf: x, a small integer or a small multiple of x."""
    kind = rng.randrange(3)
    if kind == 0:
        return "x", X
    if kind == 1:
        n = rng.randint(1, 5)
        return str(n), sympy.Integer(n)
    n = rng.randint(2, 4)
    return "%d*x" % n, n * X


def expression(rng, depth):
    """A random expression: its calculator text and its sympy form."""
    if depth == 0:
        return leaf(rng)
    kind = rng.randrange(6)
    if kind <= 1:
        name, fn = rng.choice(UNARY)
        text, e = expression(rng, depth - 1)
        if name == "exp":
            return "\u2147^(%s)" % text, sympy.exp(e)
        return "%s(%s)" % (name, text), fn(e)
    a_text, a = expression(rng, depth - 1)
    b_text, b = expression(rng, depth - 1)
    if kind == 2:
        return "(%s)+(%s)" % (a_text, b_text), a + b
    if kind == 3:
        return "(%s)*(%s)" % (a_text, b_text), a * b
    if kind == 4:
        return "(%s)/(%s)" % (a_text, b_text), a / b
    n = rng.randint(2, 3)
    return "(%s)^%d" % (a_text, n), a**n


def real_value(e, point):
    """The value of e at point as a 20-digit real, or None."""
    try:
        # xreplace puts the exact point in with one walk: the same expression
        # as subs, without its search for patterns.
        v = sympy.N(e.xreplace({X: point}), 25)
    except (ZeroDivisionError, ValueError, TypeError):
        return None
    if not v.is_number or v.has(sympy.zoo, sympy.oo, -sympy.oo, sympy.nan):
        return None
    re, im = v.as_real_imag()
    if abs(im) > sympy.Float("1e-20") or abs(re) > 1e12:
        return None
    return re


def generate():
    rng = random.Random(SEED)
    rows = ["expression\tpoints\tderivatives"]
    texts = set()
    while len(rows) <= COUNT:
        text, e = expression(rng, rng.randint(1, 3))
        if text in texts or not e.has(X):
            continue
        d = sympy.diff(e, X)
        points, values = [], []
        for _ in range(20):
            p = sympy.Rational(rng.randint(1, 300), 100)
            fv = real_value(e, p)
            dv = real_value(d, p)
            if fv is None or dv is None or p in points:
                continue
            points.append(p)
            values.append(dv)
            if len(points) == POINTS:
                break
        if len(points) < POINTS:
            continue
        texts.add(text)
        rows.append(
            "%s\t%s\t%s"
            % (text, " ".join(str(p) for p in points), " ".join(sympy.sstr(sympy.N(v, 20)) for v in values))
        )
    return "\n".join(rows) + "\n"


def main():
    return kept_check.run(generate, DEFAULT_OUT)


if __name__ == "__main__":
    sys.exit(main())
