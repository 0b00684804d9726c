#!/usr/bin/python3
"""Differential test of mod, int, intg and frac against Python's fractions.

Usage: modulo_differential.py QVPROBE [--seed N] [--cases N]

Random rationals (integers, fractions, decimals with up to four places,
both signs) go through `qvprobe cas`; mod(a, b) must equal Python's
a % b (the remainder takes the divisor's sign, mod(a, 0) = a), int the
truncation toward zero, intg the floor and frac the rest with a's sign.
"""
import argparse
import math
import random
import sys

from probe_cases import check
from fractions import Fraction


def operand(rng):
    kind = rng.randrange(3)
    sign = rng.choice([1, -1])
    if kind == 0:
        value = Fraction(rng.randrange(0, 10 ** rng.randrange(1, 25)))
        return sign * value, str(sign * value.numerator)
    if kind == 1:
        n, d = rng.randrange(1, 10 ** 6), rng.randrange(1, 10 ** 4)
        return sign * Fraction(n, d), f"({sign * n}/{d})"
    places = rng.randrange(1, 5)
    n = rng.randrange(1, 10 ** 7)
    value = sign * Fraction(n, 10 ** places)
    text = f"{n // 10 ** places}.{n % 10 ** places:0{places}d}"
    return value, ("-" if sign < 0 else "") + text


def shown(x):
    x = Fraction(x)
    return str(x.numerator) if x.denominator == 1 else f"{x.numerator}/{x.denominator}"


def cases(rng, count):
    for _ in range(count):
        (a, ta), (b, tb) = operand(rng), operand(rng)
        yield f"mod({ta},{tb})", shown(a % b if b != 0 else a)
        yield f"int({ta})", shown(math.trunc(a))
        yield f"intg({ta})", shown(math.floor(a))
        yield f"frac({ta})", shown(a - math.trunc(a))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=43)
    parser.add_argument("--cases", type=int, default=300)
    args = parser.parse_args()
    todo = list(cases(random.Random(args.seed), args.cases))
    return check(args.probe, "cas", todo)


if __name__ == "__main__":
    sys.exit(main())
