#!/usr/bin/python3
"""Sorts and sequences of `qvprobe sheet` against Python.

Usage: sort_sequence_oracle.py QVPROBE [--seed S]

Sorts: 200 random columns of numbers (integers and decimals), texts and
empty cells, with a second column tagging each row, sorted ascending or
descending by the first column and compared with Python's stable `sorted`:
numbers by value, then texts by their bytes, empties last in both
directions (descending reverses numbers and texts but keeps equal keys in
their order). Sequences: 50 random polynomials written down a column with
seq over random bounds and steps, compared with sympy's values: exact texts
exactly, decimals (should any come back) to 15 significant digits.
"""

import argparse
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

import sympy

TEXTS = ["apple", "Apple", "b", "zz", "Zeta", "m2", "q", "ab"]


def run(probe, lines):
    out = subprocess.run([probe, "sheet"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return out


def number_text(rng):
    if rng.random() < 0.5:
        return str(rng.randint(-50, 50))
    return str(Decimal(rng.randint(-5000, 5000)) / 100)


def sort_case(rng):
    rows = rng.randint(2, 15)
    column = []
    for _ in range(rows):
        kind = rng.random()
        column.append(None if kind < 0.15 else rng.choice(TEXTS) if kind < 0.4 else number_text(rng))
    return column, rng.random() < 0.5


def expected_sort(column, ascending):
    rows = list(enumerate(column, 1))
    empties = [r for r in rows if r[1] is None]
    numbers = [r for r in rows if r[1] is not None and r[1] not in TEXTS]
    texts = [r for r in rows if r[1] in TEXTS]
    by_number = sorted(numbers, key=lambda r: Fraction(r[1]), reverse=not ascending)
    by_text = sorted(texts, key=lambda r: r[1].encode(), reverse=not ascending)
    return (by_number + by_text if ascending else by_text + by_number) + empties


def check_sorts(probe, rng):
    failures = []
    cases = [sort_case(rng) for _ in range(200)]
    lines = []
    for column, ascending in cases:
        lines.append("new")
        for row, value in enumerate(column, 1):
            if value is not None:
                lines.append("set A%d %s" % (row, value))
            lines.append("set B%d %d" % (row, row))
        lines.append("recalc")
        lines.append("sort A1:B%d %s 1" % (len(column), "asc" if ascending else "desc"))
        lines += ["show A%d" % r for r in range(1, len(column) + 1)]
        lines += ["show B%d" % r for r in range(1, len(column) + 1)]
    out = iter(run(probe, lines))
    for column, ascending in cases:
        next(out)
        for value in column:
            if value is not None:
                next(out)
            next(out)
        next(out)
        sort_line = next(out)
        shown_a = [next(out).split(" ") for _ in column]
        shown_b = [next(out).split(" ") for _ in column]
        got = [(int(b[4]), None if a[2] == "none" else a[4]) for a, b in zip(shown_a, shown_b)]
        want = expected_sort(column, ascending)
        if sort_line != "code=0" or got != want:
            failures.append("sort %s %s: %s %s, expected %s" % (column, ascending, sort_line, got, want))
    return failures


def same(shown, exact):
    """Exact texts equal exactly; decimal ones to 15 significant digits."""
    if shown is None:
        return False
    if "." not in shown and "E" not in shown:
        try:
            return Fraction(shown) == exact
        except ValueError:
            return False
    try:
        value = Decimal(shown.replace("E", "e"))
    except ArithmeticError:
        return False
    if exact == 0:
        return value == 0
    return abs(Fraction(value) - exact) <= abs(exact) * Fraction(1, 10 ** 14)


def check_sequences(probe, rng):
    failures = []
    x = sympy.Symbol("x")
    cases = []
    for _ in range(50):
        coefficients = [rng.randint(-9, 9) for _ in range(rng.randint(1, 4))]
        text = "+".join("(%d)*x^%d" % (c, i) for i, c in enumerate(coefficients))
        low = rng.randint(-10, 10)
        step = rng.choice(["1", "2", "3", "1/2", "1/3", "0.5", "-1"])
        count = rng.randint(1, 12)
        high = Fraction(low) + Fraction(step) * (count - 1)
        high_text = str(high.numerator) if high.denominator == 1 else "%d/%d" % (high.numerator, high.denominator)
        cases.append((text, low, high_text, step, count))
    lines = []
    for text, low, high, step, count in cases:
        lines += ["new", "seq %s x %d %s %s C1" % (text, low, high, step)]
        lines += ["show C%d" % r for r in range(1, count + 2)]
    out = iter(run(probe, lines))
    for text, low, high, step, count in cases:
        next(out)
        code = next(out)
        shown = [next(out).split(" ") for _ in range(count + 1)]
        f = sympy.sympify(text.replace("^", "**"))
        values = [Fraction(low) + Fraction(step) * i for i in range(count)]
        exact = [Fraction(str(f.subs(x, sympy.Rational(v.numerator, v.denominator)))) for v in values]
        got = [s[4] if len(s) > 4 else None for s in shown[:count]]
        ok = code == "code=0" and all(same(g, e) for g, e in zip(got, exact))
        # The cell after the list is made but holds nothing.
        ok = ok and len(shown[count]) > 2 and shown[count][2] == "0"
        if not ok:
            failures.append("seq %s %s..%s step %s: %s %s, exact %s" % (text, low, high, step, code, got, exact))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=20261229)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = check_sorts(args.probe, rng) + check_sequences(args.probe, rng)
    for failure in failures[:20]:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
