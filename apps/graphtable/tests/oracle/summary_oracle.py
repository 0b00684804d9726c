#!/usr/bin/env python3
"""The summary table (`qvprobe graph`'s `summary` line) against sympy.

Random polynomial and rational functions of degree at most 4, drawn from a
fixed seed, over the View Window -7.7 ... 7.7: cubics and quartics whose f'
has rational roots, quadratics, and quotients (x+a)/(x+b) and
c/(x^2-b^2). For each, f' (and f'' for the polynomials) must equal
sympy.diff (the simplified difference is 0); the table's x values must
equal, as a set of numbers within 1E-12, the real roots of f', f'' and the
denominator inside the range together with its ends; every interval row's
signs must agree with f' and f'' at its midpoint. QV_ORACLE_SCALE
(0 < s <= 1) draws that share of the cases. The verdicts are kept in
data/summary_oracle_answers.json by probe line and output (QV_ORACLE_KEEP_ANSWERS=1
writes it anew).

Usage: summary_oracle.py PROBE
"""

import os
import random
import subprocess
import sys
from fractions import Fraction

import sympy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

X = sympy.Symbol("x")
LOW, HIGH = Fraction(-77, 10), Fraction(77, 10)
CASES = 100
answers = KeptAnswers.beside(__file__)


def text_to_sympy(text):
    t = text.replace("\u00b7", "*").replace("^", "**").replace("\u221a", "sqrt").replace("\u2212", "-")
    return sympy.sympify(t, locals={"x": X})


def cubic(rng):
    a, b = rng.randint(-6, 6), rng.randint(-6, 6)
    k = rng.choice([1, 2, 3, -1, -3])
    c = rng.randint(-5, 5)
    # f' = 3k (x - a)(x - b): f = k (x^3 - 3(a+b)/2 x^2 + 3ab x) + c, times 2 for integer coefficients.
    f = 2 * k * (X ** 3) - 3 * k * (a + b) * X ** 2 + 6 * k * a * b * X + c
    return f, True


def quartic(rng):
    a, b, c = rng.randint(-5, 5), rng.randint(-5, 5), rng.randint(-5, 5)
    # Poly's antiderivative: the expanded polynomial sympy.integrate gives, twenty times sooner.
    f = sympy.Poly(12 * (X - a) * (X - b) * (X - c), X).integrate().as_expr() + rng.randint(-3, 3)
    return f, False


def quadratic(rng):
    a, b, c = rng.choice([1, -1, 2, -2, 3]), rng.randint(-9, 9), rng.randint(-9, 9)
    return a * X ** 2 + b * X + c, True


def quotient(rng):
    a, b = rng.randint(-6, 6), rng.randint(-6, 6)
    while a == b:
        b = rng.randint(-6, 6)
    return (X + a) / (X + b), False


def inverse_square(rng):
    b, c = rng.randint(1, 6), rng.choice([1, 2, -3, 5])
    return c / (X ** 2 - b ** 2), False


KINDS = (cubic, quartic, quadratic, quotient, inverse_square)


def probe_text(f):
    return str(f).replace("**", "^").replace(" ", "")


def run(probe, lines):
    out = subprocess.run([probe, "graph"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=900, check=True).stdout
    return out.split("\n")


def judge(f, second, fields, table):
    """The faults of the probe's summary of f, one message each (none when it
    is right)."""
    where = "f=%s: " % f
    if fields["code"] != "0":
        return [where + "code " + fields["code"]]
    faults = []
    d1, d2 = sympy.diff(f, X), sympy.diff(f, X, 2)
    if sympy.simplify(text_to_sympy(fields["d1"]) - d1) != 0:
        faults.append(where + "d1 " + fields["d1"])
    if second and sympy.simplify(text_to_sympy(fields["d2"]) - d2) != 0:
        faults.append(where + "d2 " + fields["d2"])
    expected = {float(LOW), float(HIGH)}
    sources = [sympy.numer(sympy.together(d1)), sympy.denom(sympy.together(f))]
    if second:
        sources.append(sympy.numer(sympy.together(d2)))
    for p in sources:
        if sympy.Poly(p, X).degree() > 0:
            for r in sympy.real_roots(sympy.Poly(p, X)):
                if LOW <= r <= HIGH:
                    expected.add(float(r))
    got = [float(text_to_sympy(row[0])) for row in table[1::2]]
    if sorted(got) != got or len(got) != len(expected) or any(
            min(abs(g - e) for e in expected) > 1e-12 * max(1, abs(g)) for g in got):
        return faults + [where + "points %s expected %s" % (got, sorted(expected))]
    for i in range(len(got) - 1):
        mid = (got[i] + got[i + 1]) / 2
        row = table[2 + 2 * i]
        for column, d in ((1, d1), (2, d2) if second else (None, None)):
            if column is None:
                continue
            v = float(d.subs(X, mid))
            sign = "+" if v > 0 else "-" if v < 0 else ""
            if row[column] != sign:
                faults.append(where + "interval %d column %d: %s, expected %s" % (i, column, row[column], sign))
    return faults


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(143)
    cases = [rng.choice(KINDS)(rng) for _ in range(CASES)]
    cases = cases[:max(5, int(CASES * scale))]
    lines = ["view -7.7 7.7 -5 5 0"]
    for f, second in cases:
        lines.append("summary %s %d" % (probe_text(f), 1 if second else 0))
    out = run(probe, lines)
    failures = 0
    at = 1
    for line, (f, second) in zip(lines[1:], cases):
        head = out[at].split(" ")
        fields = dict(w.split("=", 1) for w in head if "=" in w)
        rows = int(fields["rows"])
        table = [out[at + 1 + r].split(" ", 2)[2].split("|") for r in range(rows)]
        # The verdict on this output of this line: a changed output is judged afresh.
        key = "\n".join([line] + out[at:at + 1 + rows])
        at += 1 + rows
        faults = answers.get(key, lambda: judge(f, second, fields, table))
        for fault in faults:
            print(fault)
        failures += len(faults)
    answers.close()
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
