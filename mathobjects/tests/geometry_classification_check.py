"""Algebra results classified as geometric objects, through `qvprobe math`.

First a table of typed texts with the kind and numbers each must give; then
generated linear and quadratic equations whose line and conic coefficients
must match sympy's Poly(...).coeff_monomial, and equations of degree 1 in y
whose function must match sympy's solve for y (at a few points), all to
1e-12 relative. QV_ORACLE_SCALE scales the generated count.
Usage: geometry_classification_check.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import (implicit_multiplication_application, parse_expr,
                                        standard_transformations)

X, Y = sympy.symbols("x y")

# Text, expected kind, expected numbers (None: not compared).
TABLE = [
    ("3", 1, [0, -1, 3]),
    ("2x+1", 1, [2, -1, 1]),
    ("2x+1=0", 1, [2, 0, 1]),
    ("y=x^2", 4, None),
    ("x^2+y^2=4", 3, [1, 1, 0, 0, 0, -4]),
    ("x+y=1", 1, [1, 1, -1]),
    ("r=2\\xED\\x6E", 5, None),
    ("[[cos(t)],[sin(t)]]", 6, None),
    ("[[1,2]]", 7, [1, 2]),
    ("[[1],[2]]", 7, [1, 2]),
    ("[[1,2],[3,4],[5,6]]", 10, None),
    ("[[1,2,3],[4,5,6]]", 9, None),
    ("[[1,2],[3,4]]", 0, None),
    ("x<1", 0, None),
    ("{1,2}", 0, None),
    ('"ab"', 0, None),
    ("y=x^2 noy", 3, [-1, 0, 0, 0, 1, 0]),
    ("2x+1 functions", 4, None),
    ("x+z", 0, None),
]


def run(probe, texts):
    lines = "".join("classify %s\n" % t for t in texts)
    out = subprocess.run([probe, "math"], input=lines, capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def parse(line):
    words = line.split(" ")
    kind = int(words[1]) if words[0] == "kind" else -1
    fields = {}
    for w in words[2:]:
        name, _, value = w.partition("=")
        fields[name] = value
    return kind, fields


def close(a, b):
    return abs(a - b) <= 1e-12 * max(1.0, abs(a), abs(b))


def numbers(fields, names):
    return [float(fields[n]) for n in names]


LINE = ["a", "b", "c"]
CONIC = ["A", "B", "C", "D", "E", "F"]


def term(c, mono):
    return "%+d%s" % (c, ("*" + mono) if mono else "")


def main():
    probe = sys.argv[1]
    failures = []
    outs = run(probe, [t for t, _, _ in TABLE])
    for (text, kind, want), line in zip(TABLE, outs):
        got, fields = parse(line)
        if got != kind:
            failures.append("%s: %s, want kind %d" % (text, line, kind))
        elif want is not None:
            names = LINE if kind == 1 else CONIC if kind == 3 else ["x", "y"]
            if not all(close(g, w) for g, w in zip(numbers(fields, names), want)):
                failures.append("%s: %s, want %s" % (text, line, want))

    rng = random.Random(57)
    n = max(20, int(40 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    cases = []
    monos = [("x^2", X**2), ("y^2", Y**2), ("x*y", X * Y), ("x", X), ("y", Y), ("", sympy.Integer(1))]
    for i in range(n):
        shape = i % 3
        if shape == 0:  # a conic: both squares present
            coeffs = [rng.choice([-1, 1]) * rng.randint(1, 9), rng.choice([-1, 1]) * rng.randint(1, 9)] + \
                     [rng.randint(-9, 9) for _ in range(4)]
            terms = list(zip(coeffs, monos))
        elif shape == 1:  # a line with x and y
            coeffs = [rng.choice([-1, 1]) * rng.randint(1, 9), rng.choice([-1, 1]) * rng.randint(1, 9),
                      rng.randint(-9, 9)]
            terms = list(zip(coeffs, monos[3:]))
        else:  # degree 1 in y, degree 3 in x: a function of x
            coeffs = [rng.choice([-1, 1]) * rng.randint(1, 9), rng.choice([-1, 1]) * rng.randint(1, 9),
                      rng.randint(-9, 9), rng.randint(-9, 9)]
            terms = list(zip(coeffs, [("y", Y), ("x^3", X**3), ("x", X), ("", sympy.Integer(1))]))
        left, right, expr = "", "", sympy.Integer(0)
        for c, (mono, sym) in terms:
            if c == 0:
                continue
            if left and rng.random() < 0.3:
                right += term(-c, mono)
            else:
                left += term(c, mono)
            expr += c * sym
        text = left.lstrip("+") + "=" + (right.lstrip("+") or "0")
        cases.append((text, shape, expr))
    outs = run(probe, [c[0] for c in cases])
    transforms = standard_transformations + (implicit_multiplication_application,)
    for (text, shape, expr), line in zip(cases, outs):
        got, fields = parse(line)
        poly = sympy.Poly(expr, X, Y)
        if shape == 0:
            want = [poly.coeff_monomial(m) for m in (X**2, Y**2, X * Y, X, Y, 1)]
            ok = got == 3 and all(close(g, float(w)) for g, w in zip(numbers(fields, CONIC), want))
        elif shape == 1:
            want = [poly.coeff_monomial(m) for m in (X, Y, 1)]
            ok = got == 1 and all(close(g, float(w)) for g, w in zip(numbers(fields, LINE), want))
        else:
            f = sympy.solve(expr, Y)[0]
            ok = got == 4
            if ok:
                # The kernel prints the product dot 0xEE92.
                printed = fields["f"].replace("\\xEE\\x92", "*").replace("^", "**")
                try:
                    g = parse_expr(printed, local_dict={"x": X}, transformations=transforms)
                    ok = all(close(float(g.subs(X, v)), float(f.subs(X, v))) for v in (-2, 0.5, 3))
                except Exception:  # an unreadable print is a failure
                    ok = False
        if not ok:
            failures.append("%s: %s" % (text, line))
    for f in failures:
        print(f)
    print("%d table rows, %d generated equations, %d failures" % (len(TABLE), len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
