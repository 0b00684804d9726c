#!/usr/bin/python3
"""Differential test of the integer gcd and the exact fractions of big
integers against Python's math.gcd and fractions.Fraction.

Usage: rational_differential.py QVPROBE [--seed N] [--cases N]

Feeds random operands (1 to 120 magnitude bytes, small values and powers of
two among them) through `qvprobe bigint` (gcd, xgcd, ratnorm, ratadd, ratmul,
ratcmp) and checks every answer: gcd against math.gcd; the extended gcd by
g = gcd(|a|, |b|) and u*A/2^k + v*B/2^k = g/2^k (2^k the largest power of
two dividing both); the fraction operations against Fraction, with the
denominator positive and the numerator carrying the sign.
"""
import argparse
import math
import random
import subprocess
import sys
from fractions import Fraction


def operand(rng, max_bytes=120, nonzero=False):
    kind = rng.random()
    if kind < 0.05 and not nonzero:
        return 0
    if kind < 0.2:
        x = rng.choice([1, 2, 3, 4, 6, 12, 18, 240, 46, 255, 256, 1 << 64, 3 << 100])
    elif kind < 0.3:
        x = rng.randrange(1, 1 << 40) << rng.randrange(0, 200)
    else:
        n = rng.randint(1, max_bytes)
        x = rng.randrange(256 ** (n - 1) if n > 1 else 1, 256 ** n)
    return -x if rng.random() < 0.5 else x


def with_common(rng, a, b):
    # Gives the pair a common factor now and then, so that gcds are not all 1.
    if rng.random() < 0.5 and a and b:
        f = rng.randrange(1, 1 << rng.choice([8, 32, 100]))
        return a * f, b * f
    return a, b


def twos(x):
    return (x & -x).bit_length() - 1


def check(op, args, got):
    if op == "gcd":
        return got == str(math.gcd(args[0], args[1]))
    if op == "xgcd":
        a, b = abs(args[0]), abs(args[1])
        g, u, v = (int(t) for t in got.split())
        k = min(twos(a), twos(b))
        return g == math.gcd(a, b) and u * (a >> k) + v * (b >> k) == g >> k
    if op == "ratcmp":
        a, b, c, d = args
        left, right = a * d, c * b
        return got == str(0 if left == right else 1 if left > right else 2)
    n, d = (int(t) for t in got.split())
    if op == "ratnorm":
        want = Fraction(args[0], args[1])
    elif op == "ratadd":
        want = Fraction(args[0], args[1]) + Fraction(args[2], args[3])
    else:
        want = Fraction(args[0], args[1]) * Fraction(args[2], args[3])
    return d > 0 and n == want.numerator and d == want.denominator


def normalised(rng):
    f = Fraction(operand(rng, 60), operand(rng, 60, nonzero=True))
    return [f.numerator, f.denominator]


def cases(rng, count):
    out = []
    for _ in range(count):
        op = rng.choice(["gcd", "xgcd", "ratnorm", "ratadd", "ratmul", "ratcmp"])
        if op == "gcd":
            args = list(with_common(rng, operand(rng), operand(rng)))
        elif op == "xgcd":
            args = list(with_common(rng, operand(rng, 60, True), operand(rng, 60, True)))
        elif op == "ratnorm":
            args = list(with_common(rng, operand(rng, 100), operand(rng, 100, nonzero=True)))
        elif op == "ratcmp":
            args = [operand(rng, 100), abs(operand(rng, 100, True)), operand(rng, 100), abs(operand(rng, 100, True))]
        else:
            args = normalised(rng) + normalised(rng)
            if rng.random() < 0.2:
                # equal denominators (both fractions stay in lowest terms)
                args[2] = args[2] * args[1] + 1
                args[3] = args[1]
            if rng.random() < 0.2:
                args[1] = 1  # an integer operand
        out.append((op, args))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qvprobe")
    parser.add_argument("--seed", type=int, default=20261217)
    parser.add_argument("--cases", type=int, default=3000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    edge = [("gcd", [0, 0]), ("gcd", [0, -7]), ("gcd", [-12, 18]), ("gcd", [1, 5 ** 80]), ("xgcd", [7, 3]),
            ("xgcd", [240, 46]), ("xgcd", [1, 9]), ("xgcd", [2 ** 300, 2 ** 200 * 3]), ("ratnorm", [6, -4]),
            ("ratnorm", [0, 5]), ("ratnorm", [-9, -3]), ("ratadd", [1, 2, 1, 3]), ("ratadd", [1, 2, 1, 2]),
            ("ratadd", [5, 1, 1, 3]), ("ratadd", [1, 3, -2, 1]), ("ratmul", [2, 3, 3, 4]), ("ratcmp", [1, 2, 2, 4])]
    all_cases = edge + cases(rng, args.cases)
    lines = ["%s %s" % (op, " ".join(str(a) for a in argv)) for op, argv in all_cases]
    run = subprocess.run([args.qvprobe, "bigint"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=600)
    got = run.stdout.split("\n")
    failures = 0
    for i, (op, argv) in enumerate(all_cases):
        have = got[i] if i < len(got) else "<missing>"
        try:
            ok = check(op, argv, have)
        except ValueError:
            ok = False
        if not ok:
            failures += 1
            if failures <= 10:
                print("MISMATCH %s\n  have %s" % (lines[i][:200], have[:200]))
    print("%d cases, %d mismatches" % (len(all_cases), failures))
    return 1 if failures or run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
