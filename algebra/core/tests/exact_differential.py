#!/usr/bin/python3
"""Exact sums, products, quotients and integer powers of integers and
fractions, evaluated by `qvprobe evaltree`, against Python's fractions.

Usage: exact_differential.py QVPROBE [COUNT]
"""
import random
import subprocess
import sys
from fractions import Fraction


def leaf(rng):
    kind = rng.random()
    if kind < 0.4:
        n = rng.randint(-50, 50)
        return str(n), Fraction(n)
    if kind < 0.6:
        n = rng.randint(-10**30, 10**30)
        return str(n), Fraction(n)
    n = rng.randint(-99, 99)
    d = rng.randint(1, 99) * rng.choice([1, -1])
    # Written unreduced, with the sign wherever it falls.
    return f"{n}/{d}", Fraction(n, d)


def expression(rng, depth):
    if depth == 0 or rng.random() < 0.3:
        return leaf(rng)
    op = rng.choice(["+", "*", "-", "/", "^", "+", "*"])
    if op == "^":
        base_text, base = expression(rng, depth - 1)
        e = rng.randint(-4, 6)
        if base == 0 and e <= 0:
            e = 2
        return f"(^ {base_text} {e})", base ** e
    if op in "+*":
        parts = [expression(rng, depth - 1) for _ in range(rng.randint(2, 4))]
        value = Fraction(0) if op == "+" else Fraction(1)
        for _, v in parts:
            value = value + v if op == "+" else value * v
        return f"({op} {' '.join(t for t, _ in parts)})", value
    (a_text, a), (b_text, b) = expression(rng, depth - 1), expression(rng, depth - 1)
    if op == "/" and b == 0:
        return f"(- {a_text} {b_text})", a - b
    return f"({op} {a_text} {b_text})", (a - b if op == "-" else a / b)


def text_of(value):
    return str(value.numerator) if value.denominator == 1 else f"{value.numerator}/{value.denominator}"


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    rng = random.Random(20240615)
    cases = []
    while len(cases) < count:
        text, value = expression(rng, 3)
        # Stay inside the big integer's range (254 bytes), where results are exact.
        if max(abs(value.numerator), value.denominator).bit_length() < 1500:
            cases.append((text, value))
    result = subprocess.run([probe, "evaltree"], input="\n".join(t for t, _ in cases) + "\n",
                            capture_output=True, text=True, check=True)
    lines = result.stdout.splitlines()
    if len(lines) != len(cases):
        print(f"expected {len(cases)} lines, got {len(lines)}")
        return 1
    failures = 0
    for (text, value), line in zip(cases, lines):
        if line != text_of(value):
            failures += 1
            if failures <= 10:
                print(f"{text}\n  probe:  {line}\n  python: {text_of(value)}")
    print(f"{len(cases) - failures}/{len(cases)} agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
