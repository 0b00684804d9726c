#!/usr/bin/env python3
"""Decimal to fraction of `qvprobe stat` against a model of the search in
Python's decimal arithmetic (15 digits, halves away from zero, exponents
-999..999), on 500 random decimals: integer part, numerator and denominator
must agree exactly.

Usage: fraction_oracle.py PROBE
"""

import decimal
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

C = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emin=-999, Emax=999)
D = decimal.Decimal


def int_part(x):
    return x.to_integral_value(rounding=decimal.ROUND_DOWN)


def exponent(x):
    return 0 if x == 0 else x.adjusted()


def model(x, p=15):
    """(status, integer part, num, den) of the bracketing search."""
    f = C.subtract(x, int_part(x))
    if f == 0:
        return 0, x, D(0), D(1)
    f = abs(f)
    n = 1 - p
    e = exponent(x)
    if e >= 0:
        n = n + e - exponent(f)
    tolerance = C.multiply(f, D(1).scaleb(n))
    a, b, c, d = D(0), D(1), D(1), D(1)
    if f < D("0.5"):
        d = int_part(C.divide(1, f))
    else:
        b = int_part(C.divide(1, C.subtract(1, f)))
        a = C.subtract(b, 1)

    def choose():
        mid = C.multiply(C.add(C.divide(a, b), C.divide(c, d)), D("0.5"))
        return (c, d) if f > mid else (a, b)

    def close(pq):
        return abs(C.subtract(C.divide(pq[0], pq[1]), f)) <= tolerance

    cand = choose()
    if exponent(cand[1]) >= p:
        return 18, None, None, None
    step = 0
    while not close(cand):
        g = C.divide(C.subtract(a, C.multiply(f, b)), C.subtract(C.multiply(f, d), c))
        if g > 1:
            k = int_part(g)
            a = C.add(a, C.multiply(k, c))
            b = C.add(b, C.multiply(k, d))
            c = C.add(c, a)
            d = C.add(d, b)
        else:
            k = int_part(C.divide(1, g))
            c = C.add(c, C.multiply(k, a))
            d = C.add(d, C.multiply(k, b))
            a = C.add(a, c)
            b = C.add(b, d)
        cand = choose()
        if exponent(cand[1]) >= p:
            return 18, None, None, None
        step += 1
        if step > 50:
            break
    num = -cand[0] if x < 0 else cand[0]
    return 0, int_part(x), num, cand[1]


def random_decimal(rng):
    digits = rng.randint(1, 15)
    mantissa = rng.randint(1, 10 ** digits - 1)
    point = rng.randint(0, digits + 3)
    text = str(mantissa)
    value = D(text).scaleb(-point)
    return -value if rng.random() < 0.3 else value


def main(probe):
    rng = random.Random(62063)
    xs = [C.plus(random_decimal(rng)) for _ in range(500)]
    lines = ["fractionapprox %s 15" % x for x in xs]
    results = statprobe.run(probe, lines)
    failures = []
    for x, result in zip(xs, results):
        status, whole, num, den = model(x)
        if result.get("code") != status:
            failures.append("%s: %s, model status %d" % (x, result, status))
            continue
        if status != 0:
            continue
        got = tuple(statprobe.to_decimal(result[k]) for k in ("x", "num", "den"))
        if got != (whole, num, den):
            failures.append("%s: %s, model %s %s/%s" % (x, result, whole, num, den))
    for failure in failures[:20]:
        print(failure)
    print("%d failures of %d" % (len(failures), len(xs)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
