#!/usr/bin/python3
"""Differential test of decimals times quotients of integers against Python's
decimal module.

Usage: quotients_differential.py QVPROBE [--seed N] [--cases N]

A random decimal a (up to 12 significant digits, so that a·p is exact) times
p/q, written as a/q, a·(p/q) and (p/q)·a, goes through `qvprobe evaltree`;
each answer must be a·p/q rounded once to 15 significant digits, half away
from zero, as the calculator prints a decimal (mantissa without trailing
zeros, E and the exponent).
"""
import argparse
import random
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext

from probe_cases import check


def shown(d):
    if d == 0:
        return "0E+0"
    sign, digits, _ = d.as_tuple()
    text = "".join(map(str, digits)).rstrip("0") or "0"
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    exponent = d.adjusted()
    return ("-" if sign else "") + mantissa + "E" + ("+" if exponent >= 0 else "-") + str(abs(exponent))


def operand(rng):
    digits = rng.randrange(1, 13)
    n = rng.randrange(10 ** (digits - 1), 10 ** digits)
    return Decimal(("-" if rng.randrange(4) == 0 else "") + str(n)).scaleb(rng.randrange(-20, 20))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=45)
    parser.add_argument("--cases", type=int, default=300)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    todo = []
    for _ in range(args.cases):
        a = operand(rng)
        text = format(a, "E")
        p, q = rng.randrange(1, 1000), rng.choice([3, 7, 9, 11, 13, 17, 21, 97, 101, 999, rng.randrange(2, 1000)])
        with localcontext() as ctx:
            ctx.prec = 15
            ctx.rounding = ROUND_HALF_UP
            over_q = shown(+(a / q))
            exact = a * p  # exact: at most 15 digits
            times = shown(+(exact / q))
        todo.append((f"(/ {text} {q})", over_q))
        todo.append((f"(* {text} (/ {p} {q}))", times))
        todo.append((f"(* (/ {p} {q}) {text})", times))
    todo.append(("(/ 1.1 3)", "3.66666666666667E-1"))
    return check(args.probe, "evaltree", todo)


if __name__ == "__main__":
    sys.exit(main())
