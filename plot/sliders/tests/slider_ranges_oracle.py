#!/usr/bin/env python3
"""The default ranges of a new slider against a model in Python's decimal.

A slider for a variable holding v takes, with a = |v|: for a whole a up to
5 the range -10..10 step 1, up to 20 the half 0..20 or -20..0 step 1; for a
fractional a below 1 -1..1 step 0.1, up to 10 the half 0..10 or -10..0 step
0.5, up to 20 10..20 or -20..-10 step 0.5; from 20 to below 100 the half
0..100 or -100..0 step 5; from 100 on the half 0..10^(n+1) step 5*10^(n-1),
n the integer part of log10 a. The probe's answers for fixed edge cases and
300 random values (integers and decimals of every size, both signs) must
equal the model's.

Usage: slider_ranges_oracle.py QVPROBE
"""
import random
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 40


def model(v):
    a = abs(v)
    whole = a == a.to_integral_value()
    pos = v > 0

    def half(lo, hi, step):
        return (Decimal(lo), Decimal(hi), Decimal(step)) if pos else (-Decimal(hi), -Decimal(lo), Decimal(step))

    if whole and a <= 5:
        return Decimal(-10), Decimal(10), Decimal(1)
    if whole and a <= 20:
        return half(0, 20, 1)
    if not whole and a < 1:
        return Decimal(-1), Decimal(1), Decimal("0.1")
    if not whole and a <= 10:
        return half(0, 10, "0.5")
    if not whole and a <= 20:
        return half(10, 20, "0.5")
    if a < 100:
        return half(0, 100, 5)
    n = a.adjusted()
    scale = Decimal(10) ** (n - 1)
    return half(0, 100 * scale, 5 * scale)


EDGES = ["0", "3.7", "-0.25", "20", "20.5", "100", "150", "-2500", "5", "6", "-6", "1", "-1", "0.5", "10", "10.5",
         "-10.5", "-20", "99.99", "1000", "12345.6", "-0.999"]


def random_values(rng):
    values = []
    for _ in range(300):
        exponent = rng.randint(-3, 7)
        digits = rng.randint(1, 8)
        mantissa = rng.randint(1, 10 ** digits - 1)
        v = Decimal(mantissa).scaleb(exponent - digits + 1)
        if rng.random() < 0.3:
            v = v.to_integral_value()
        if rng.random() < 0.5:
            v = -v
        values.append(format(v.normalize(), "f"))
    return values


def main():
    probe = sys.argv[1]
    values = EDGES + random_values(random.Random(122))
    request = "".join("range %s\n" % v for v in values)
    out = subprocess.run([probe, "slider"], input=request, capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    failures = 0
    for value, line in zip(values, lines):
        words = line.split()
        got = tuple(Decimal(w) for w in words[2:5])
        want = model(Decimal(value))
        if len(words) != 5 or got != want:
            failures += 1
            print("range %s: probe %s, model %s" % (value, " ".join(words[2:]), want))
    if len(lines) != len(values):
        failures += 1
        print("%d answers for %d values" % (len(lines), len(values)))
    print("%d passed, %d failed" % (len(values) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
