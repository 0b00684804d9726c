#!/usr/bin/python3
"""simplify through `qvprobe cas`: fixed rows with the printed answer they
must give, and random rational expressions compared with sympy by meaning.

- Rows: the simplify command, the radical and product rules, each typed as
  on the work line and the printed result compared with the expected text.
- Oracle: 100 random rational expressions in x and y (sums, products,
  quotients and integer powers of small polynomials); the printed result of
  simplify, read back by sympy, minus the input vanishes at 5 random points
  to 1e-10. Trigonometric expressions are left out until the exact values of
  sin, cos and tan are in the kernel. The points are drawn from a generator
  seeded by the entry; sympy's verdicts on the printed lines are kept in
  data/simplify_oracle_answers.json (QV_ORACLE_KEEP_ANSWERS=1 adds those it lacks).

Usage: simplify_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X, Y = sympy.symbols("x y")

ROWS = [
    ("simplify(x*y+x)", "(y+1)·x"),
    ("simplify({x*y+x,x^2-1})", "{(y+1)·x,x^2-1}"),
    ("simplify(x*y+x=x)", "(y+1)·x=x"),
    ("simplify(abs(x))", "abs(x)"),
    # An infinity skips the factorisation attempts.
    ("simplify(x*y+x+∞*z)", "y·x+x+∞·z"),
    ("simplify(√(x/4+1/2))", "(x+2)^(1/2)/2"),
    ("simplify((x/8+1)^(1/3))", "(x+8)^(1/3)/2"),
    ("simplify(√(3+2*√(2)))", "2^(1/2)+1"),
    ("simplify(√(5+2*√(6)))", "3^(1/2)+2^(1/2)"),
    ("simplify((26+15*√(3))^(1/3))", "3^(1/2)+2"),
    ("simplify(1/(1+√(2)))", "2^(1/2)-1"),
    # Merged logarithms whose argument multiplies out to a number take its value.
    ("simplify(ln(2+√(3))+ln(2-√(3)))", "0"),
    ("simplify(ln(√(5)+2)+ln(√(5)-2))", "0"),
    ("simplify((n+2)!/n!)", "(n+1)·(n+2)"),
    ("simplify(n!/(n+1)!)", "1/(n+1)"),
    ("simplify(√(4*x))", "2·x^(1/2)"),
    ("simplify(abs(x)^2)", "x^2"),
]

# Rows in Complex mode.
COMPLEX_ROWS = [
    ("simplify((1+ⅈ)^(-1))", "(1-ⅈ)/2"),
]


def run(qvprobe, lines, *options):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([qvprobe, "cas", *options], input=text, capture_output=True, text=True, timeout=600).stdout
    return out.splitlines()


def to_sympy(text):
    t = text.replace("·", "*").replace("^", "**").replace("√", "sqrt")
    return parse_expr(t, local_dict={"x": X, "y": Y})


def poly(rng):
    terms = []
    for _ in range(rng.randint(1, 3)):
        c = rng.randint(-4, 4) or 1
        terms.append(f"{c}*x^{rng.randint(0, 2)}*y^{rng.randint(0, 1)}")
    return "(" + "+".join(terms) + ")"


def expression(rng):
    kind = rng.randint(0, 3)
    a, b, c = poly(rng), poly(rng), poly(rng)
    if kind == 0:
        return f"{a}*{b}+{a}*{c}"
    if kind == 1:
        return f"{a}/{b}+{c}/{b}"
    if kind == 2:
        return f"({a}*{b})/({a}*{c})"
    return f"{a}^2-{b}^2"


def vanishes(expr, rng):
    for _ in range(5):
        point = {X: sympy.Rational(rng.randint(-50, 50), rng.randint(1, 9)) + sympy.Rational(1, 7),
                 Y: sympy.Rational(rng.randint(-50, 50), rng.randint(1, 9)) + sympy.Rational(1, 11)}
        try:
            value = complex(expr.subs(point).evalf(30))
        except (TypeError, ZeroDivisionError):
            continue
        if value != value:  # a pole of the input: nothing to compare
            continue
        if abs(value) > 1e-10:
            return False
    return True


def main():
    qvprobe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(100 * SCALE))
    bad = 0
    for rows, options in ((ROWS, ()), (COMPLEX_ROWS, ("--complex",))):
        out = run(qvprobe, [line for line, _ in rows], *options)
        for (line, want), got in zip(rows, out):
            if got != want:
                bad += 1
                print(f"{line}: got {got!r}, want {want!r}")
        if len(out) != len(rows):
            bad += 1
            print(f"{len(out)} lines for {len(rows)} rows")

    rng = random.Random(33)
    inputs = [expression(rng) for _ in range(count)]
    out = run(qvprobe, [f"simplify({e})" for e in inputs])
    if len(out) != len(inputs):
        print(f"{len(out)} lines for {len(inputs)} expressions")
        return 1
    # A verdict depends on the entry (which also seeds its points) and the printed line.
    answers = KeptAnswers.beside(__file__)
    for e, got in zip(inputs, out):
        if got.startswith("ERROR"):
            bad += 1
            print(f"simplify({e}): {got}")
            continue
        entry = f"simplify({e})"
        if not answers.get(f"{entry} -> {got}",
                           lambda: vanishes(to_sympy(got) - to_sympy(e), random.Random(entry))):
            bad += 1
            print(f"{entry}: got {got!r}, differs from the input")
    answers.close()
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
