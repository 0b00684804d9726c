#!/usr/bin/python3
"""fMin and fMax of random polynomials of degree up to 4 on closed intervals
against their exact extremes over the ends and the critical points (the
values of sympy's minimum and maximum): the value compared exactly, the
locations as a set (the points of the interval where the polynomial takes
that value). The polynomials are built from integer critical points so that
their extrema are rational.

Usage: extremum_oracle.py QVPROBE
"""
import random
import re
import subprocess
import sys

import sympy

X = sympy.Symbol("x")


def polynomial(rng):
    degree = rng.randint(1, 4)
    if degree == 1:
        derivative = sympy.Integer(rng.choice([-3, -2, -1, 1, 2, 3]))
    else:
        derivative = sympy.Integer(rng.choice([-2, -1, 1, 2]))
        for _ in range(degree - 1):
            derivative *= X - rng.randint(-4, 4)
    return sympy.expand(sympy.integrate(derivative, X) + rng.randint(-5, 5))


def typed(p):
    return str(p).replace("**", "^")


def extremum(p, a, b, f):
    """The least (fMin) or greatest (fMax) value of the polynomial p on
    [a, b]: the extreme of its exact values at the ends and at the real
    roots of p' between them, the value sympy's minimum and maximum give
    (which look for a period of p first, simplifying for most of the
    script's time)."""
    points = [sympy.Integer(a), sympy.Integer(b)]
    points += [r for r in sympy.Poly(sympy.diff(p, X), X).real_roots() if a < r < b]
    values = [p.subs(X, x) for x in points]
    return min(values) if f == "fMin" else max(values)


def parse(answer):
    """{MinValue=v,x=a,x=b} as (v, {a, b}); None when the answer has another form."""
    m = re.fullmatch(r"\{(?:Min|Max)Value=([^,]+)((?:,x=[^,]+)+)\}", answer)
    if m is None:
        return None
    value = sympy.sympify(m.group(1).replace("^", "**").replace("·", "*"))
    points = {sympy.sympify(p) for p in m.group(2).split(",x=")[1:]}
    return value, points


def main(probe):
    rng = random.Random(28)
    cases = []
    for _ in range(50):
        p = polynomial(rng)
        a = rng.randint(-6, 2)
        b = a + rng.randint(1, 8)
        cases.append((p, a, b, rng.choice(["fMin", "fMax"])))
    text = "".join(f"{f}({typed(p)},x,{a},{b})\n" for p, a, b, f in cases)
    out = subprocess.run([probe, "cas"], input=text, capture_output=True, text=True, check=True, timeout=300)
    answers = out.stdout.splitlines()
    if len(answers) != len(cases):
        print(f"expected {len(cases)} answers, got {len(answers)}")
        return 1
    failures = 0
    for (p, a, b, f), answer in zip(cases, answers):
        want = extremum(p, a, b, f)
        where = {r for r in sympy.Poly(p - want, X).real_roots() if a <= r <= b}
        got = parse(answer)
        if got is None or got[0] != want or got[1] != where:
            failures += 1
            print(f"{f}({typed(p)},x,{a},{b}): got {answer}, want value {want} at {sorted(where)}")
    print(f"{len(cases)} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
