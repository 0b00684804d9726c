#!/usr/bin/python3
"""Differential test of fRound and sRound against Python's decimal module.

Usage: rounding_differential.py QVPROBE [--seed N] [--cases N]

Random decimals of both signs (halves among them) and digit counts 0 to 9 go
through `qvprobe cas`; fRound must equal Decimal.quantize and sRound the
rounding to significant digits, both ROUND_HALF_UP (half away from zero),
printed as exact fractions. sRound(x, 0) leaves x as it is.
"""
import argparse
import random
import sys

from probe_cases import check
from decimal import ROUND_HALF_UP, Decimal, localcontext
from fractions import Fraction


def shown(d):
    x = Fraction(d)
    return str(x.numerator) if x.denominator == 1 else f"{x.numerator}/{x.denominator}"


def operand(rng):
    digits = rng.randrange(1, 13)
    places = rng.randrange(0, digits + 1)
    n = rng.randrange(1, 10 ** digits)
    if rng.randrange(4) == 0:
        n = n - n % 10 + 5  # a half at the last place
    text = str(n).rjust(places + 1, "0")
    text = text[: len(text) - places] + ("." + text[len(text) - places:] if places else "")
    return ("-" if rng.randrange(2) else "") + text


def significant(d, n):
    if n == 0 or d == 0:
        return d
    with localcontext() as ctx:
        ctx.prec = 40
        step = Decimal(1).scaleb(d.adjusted() + 1 - n)
        return d.quantize(step, rounding=ROUND_HALF_UP)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=44)
    parser.add_argument("--cases", type=int, default=400)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    todo = []
    for _ in range(args.cases):
        text = operand(rng)
        d = Decimal(text)
        n = rng.randrange(0, 10)
        with localcontext() as ctx:
            ctx.prec = 40
            todo.append((f"fRound({text},{n})", shown(d.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))))
        todo.append((f"sRound({text},{n})", shown(significant(d, n))))
    todo.append(("sRound(-0.25,1)", "-3/10"))
    return check(args.probe, "cas", todo)


if __name__ == "__main__":
    sys.exit(main())
