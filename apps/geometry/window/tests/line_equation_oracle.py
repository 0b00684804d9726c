#!/usr/bin/env python3
"""Typed line equations through `qvprobe geodoc`, checked with sympy: a
line through two points, a segment or a ray takes a random typed equation;
the line its defining points then span (sympy `Line(p, q).equation()` over
the coordinates the drawing reports) and the equation the box reads back
must both mean the typed line (their coefficients proportional, to 1E-9
for the points, to the read-back text's 4 decimals for the text). And the
exact equation of a segment between whole-number points (its math object)
must equal sympy's line through them up to a factor, exactly.
Usage: line_equation_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys

import sympy

COUNT = 120
rng = random.Random(2067)
x, y = sympy.symbols("x y")


def coord():
    return "%.2f" % rng.uniform(-8, 8)


def typed_equation():
    """A random line as the calculator text typed and as (a, b, c) of
    a*x + b*y + c = 0."""
    form = rng.randrange(3)
    if form == 0:
        m, k = rng.randint(-9, 9) / 2, rng.randint(-12, 12) / 4
        return "y=%gx%+g" % (m, k), (sympy.Rational(m), sympy.Integer(-1), sympy.Rational(k))
    if form == 1:
        k = rng.randint(-16, 16) / 4
        return "x=%g" % k, (sympy.Integer(1), sympy.Integer(0), -sympy.Rational(k))
    while True:
        a, b, c = rng.randint(-9, 9), rng.randint(-9, 9), rng.randint(-20, 20)
        if a != 0 and b != 0:
            break
    return "%dx%+dy%+d=0" % (a, b, c), (sympy.Integer(a), sympy.Integer(b), sympy.Integer(c))


def coefficients(expr):
    p = sympy.Poly(sympy.expand(expr), x, y)
    return (p.coeff_monomial(x), p.coeff_monomial(y), p.coeff_monomial(1))


def proportional(u, v, tol):
    """Whether (a, b, c) vectors u and v are nonzero multiples of each other
    within tol after both are scaled to a unit normal."""
    def unit(w):
        n = sympy.sqrt(w[0] ** 2 + w[1] ** 2)
        return [sympy.N(t / n, 30) for t in w]
    a, b = unit(u), unit(v)
    same = max(abs(p - q) for p, q in zip(a, b))
    opposite = max(abs(p + q) for p, q in zip(a, b))
    return min(same, opposite) <= tol


def calculator_to_sympy(text):
    left, right = text.replace("\u00b7", "*").replace("^", "**").split("=")
    return sympy.sympify(left) - sympy.sympify(right)


def main(probe):
    lines, cases = [], []
    for i in range(COUNT):
        kind = ("line", "segment", "ray")[i % 3]
        while True:
            x1, y1, x2, y2 = coord(), coord(), coord(), coord()
            if abs(float(x2) - float(x1)) + abs(float(y2) - float(y1)) > 1:
                break
        text, line = typed_equation()
        lines += ["clear", "%s %s %s %s %s" % (kind, x1, y1, x2, y2), "select #3", "edit 2067 " + text,
                  "value 2067", "dump"]
        cases.append(("typed", text, line))
    for _ in range(60):
        while True:
            x1, y1, x2, y2 = (rng.randint(-9, 9) for _ in range(4))
            if (x1, y1) != (x2, y2):
                break
        lines += ["clear", "segment %d %d %d %d" % (x1, y1, x2, y2), "select #3", "math 2067"]
        cases.append(("exact", (x1, y1, x2, y2), None))
    out = subprocess.run([probe, "geodoc"], input=("\n".join(lines) + "\n").encode("latin-1"),
                         capture_output=True, check=True).stdout.decode("utf-8").splitlines()
    failures = 0
    at = 0

    def next_line(prefix):
        nonlocal at
        while at < len(out) and not out[at].startswith(prefix):
            at += 1
        if at == len(out):
            raise SystemExit("missing output " + prefix)
        at += 1
        return out[at - 1]

    for what, given, line in cases:
        if what == "typed":
            applied = next_line("applied=")
            read = next_line("text=")[5:]
            dumped = next_line("object - ")
            words = dumped.split()
            p = sympy.Point(sympy.Rational(words[4]), sympy.Rational(words[5]))
            q = sympy.Point(sympy.Rational(words[6]), sympy.Rational(words[7]))
            spanned = coefficients(sympy.Line(p, q).equation(x, y))
            ok = (applied == "applied=1 locked=1" and proportional(spanned, line, sympy.Float("1e-9"))
                  and proportional(coefficients(calculator_to_sympy(read)), line, sympy.Float("1e-4")))
            if not ok:
                failures += 1
                print("typed %s: %s, read %s, object %s" % (given, applied, read, dumped))
        else:
            exact = next_line("math=")[5:]
            x1, y1, x2, y2 = given
            reference = sympy.Line(sympy.Point(x1, y1), sympy.Point(x2, y2)).equation(x, y)
            got = calculator_to_sympy(exact)
            u, v = coefficients(got), coefficients(reference)
            # Proportional exactly: every 2 x 2 minor of the two rows is 0.
            if any(sympy.simplify(u[i] * v[j] - u[j] * v[i]) != 0 for i in range(3) for j in range(3)):
                failures += 1
                print("exact %s: %s against %s" % (given, exact, reference))
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
