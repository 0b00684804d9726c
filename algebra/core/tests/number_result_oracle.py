#!/usr/bin/env python3
"""Random rational expressions through `qvprobe cas --number` (the
application interface's text-to-number entry) against Python's exact
fractions, rounded to 15 significant digits, halves away from zero.

Usage: number_result_oracle.py QVPROBE
"""
import random
import subprocess
import sys
from fractions import Fraction

DIGITS = 15


def bcd_text(value):
    """The decimal library's text of a value rounded to DIGITS digits."""
    if value == 0:
        return "0E+0"
    sign = "-" if value < 0 else ""
    v = abs(value)
    exponent = 0
    while v >= 10:
        v /= 10
        exponent += 1
    while v < 1:
        v *= 10
        exponent -= 1
    scaled = v * 10 ** (DIGITS - 1)
    digits = int(scaled)
    if scaled - digits >= Fraction(1, 2):
        digits += 1
    if digits >= 10 ** DIGITS:
        digits //= 10
        exponent += 1
    text = str(digits).rstrip("0") or "0"
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return "%s%sE%s%d" % (sign, mantissa, "+" if exponent >= 0 else "-", abs(exponent))


def random_expression(rng, depth=0):
    if depth >= 2 or rng.random() < 0.3:
        n, d = rng.randint(-99, 99), rng.randint(1, 99)
        return "(%d/%d)" % (n, d), Fraction(n, d)
    a_text, a = random_expression(rng, depth + 1)
    b_text, b = random_expression(rng, depth + 1)
    op = rng.choice("+-*/")
    if op == "/" and b == 0:
        op = "*"
    value = {"+": a + b, "-": a - b, "*": a * b, "/": a / b if b != 0 else None}[op]
    return "(%s%s%s)" % (a_text, op, b_text), value


def main():
    rng = random.Random(22)
    cases = [random_expression(rng) for _ in range(200)]
    text = "".join(expr + "\n" for expr, _ in cases)
    out = subprocess.run([sys.argv[1], "cas", "--number"], input=text, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = 0
    for (expr, value), line in zip(cases, out):
        expected = bcd_text(value) + " 0E+0"
        if line != expected:
            failures += 1
            print("%s: got %r, expected %r" % (expr, line, expected))
    if len(out) != len(cases):
        print("%d lines for %d cases" % (len(out), len(cases)))
        failures += 1
    print("%d of %d differ" % (failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
