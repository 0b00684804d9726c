#!/usr/bin/env python3
"""Two oracles through `qvprobe cas`: random polynomials evaluated with the
with-operator (expr|x=a and expr|{x=a,y=b}) against sympy's subs, compared
as exact values; and judge of random relations between rational constants
against Python's fractions.

Usage: with_judge_oracle.py QVPROBE
"""
import random
import subprocess
import sys
from fractions import Fraction

import sympy

X, Y = sympy.symbols("x y")


def random_polynomial(rng):
    terms = []
    for _ in range(rng.randint(1, 4)):
        c = rng.randint(-9, 9) or 1
        terms.append(c * X ** rng.randint(0, 4) * Y ** rng.randint(0, 2))
    return sympy.Add(*terms)


def typed(expr):
    return sympy.sstr(expr).replace("**", "^")


def with_cases(rng):
    cases = []
    for _ in range(60):
        p = random_polynomial(rng)
        a = sympy.Rational(rng.randint(-9, 9), rng.randint(1, 4))
        b = sympy.Rational(rng.randint(-9, 9), rng.randint(1, 4))
        line = "%s|{x=%s,y=%s}" % (typed(p), a, b)
        cases.append((line, p.subs({X: a, Y: b})))
        q = p.subs(Y, 2)
        cases.append(("%s|x=%s" % (typed(q), a), q.subs(X, a)))
    return cases


def judge_cases(rng):
    ops = {"=": lambda a, b: a == b, "<": lambda a, b: a < b, ">": lambda a, b: a > b,
           "<=": lambda a, b: a <= b, ">=": lambda a, b: a >= b, "<>": lambda a, b: a != b}
    typed_op = {"=": "=", "<": "<", ">": ">", "<=": "\u2264", ">=": "\u2265", "<>": "\u2260"}
    cases = []
    for _ in range(80):
        a = Fraction(rng.randint(-20, 20), rng.randint(1, 6))
        b = Fraction(rng.randint(-20, 20), rng.randint(1, 6)) if rng.random() < 0.8 else a
        op = rng.choice(sorted(ops))
        line = "judge((%s)%s(%s))" % (a, typed_op[op], b)
        cases.append((line, "TRUE" if ops[op](a, b) else "FALSE"))
    return cases


def run(probe, lines):
    text = "".join(line + "\n" for line in lines)
    return subprocess.run([probe, "cas"], input=text, capture_output=True, text=True,
                          check=True).stdout.splitlines()


def main():
    rng = random.Random(27)
    failures = 0
    cases = with_cases(rng)
    out = run(sys.argv[1], [line for line, _ in cases])
    for (line, expected), got in zip(cases, out):
        try:
            value = sympy.Rational(got.replace("\u2212", "-"))
        except (TypeError, ValueError, sympy.SympifyError):
            value = None
        if value != expected:
            failures += 1
            print("with: %s gave %s, expected %s" % (line, got, expected))
    cases = judge_cases(rng)
    out = run(sys.argv[1], [line for line, _ in cases])
    for (line, expected), got in zip(cases, out):
        if got != expected:
            failures += 1
            print("judge: %s gave %s, expected %s" % (line, got, expected))
    if failures:
        print("%d failures" % failures)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
