#!/usr/bin/python3
"""Differential test of the square root, logarithms, exponentials and powers
through `qvprobe bcd` against outside references.

Usage: elementary_differential.py QVPROBE [--cases N] [--seed S]

- sqrt: Python's decimal module; the exact square root rounded half away
  from zero to 15 digits, on every input.
- ln, log10, exp, pow10, power: mpmath at 50 digits, then rounded half away
  from zero to 15 digits. A value within 1e-5 of a 15-digit rounding tie (in
  units of the 15th digit) is skipped: 23 working digits cannot decide it.

Operands are random 15-digit numbers: spread over the exponent range, close
to 1 and close to 0 for the logarithms and exponentials, and with integer
exponents for negative bases. Results stay inside the number range; the
limits are the unit tests' business.

The verdict on each operation's batch is kept in
data/elementary_differential_answers.json under digests of its input and of the
probe's output (QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""

import argparse
import os
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_HALF_UP, ROUND_FLOOR

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kept_batches import batch_verdict, run_batches  # noqa: E402

ROUND15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=100000, Emin=-100000)
WIDE = Context(prec=80, Emax=100000, Emin=-100000)
TIE_MARGIN = Decimal("1e-5")
OPS = ("sqrt", "ln", "log10", "exp", "pow10", "power")


def text(negative, mantissa, exponent):
    """+-d1.d2...d15 x 10^exponent for a 15-digit integer mantissa."""
    digits = str(mantissa)
    return "%s%s.%sE%d" % ("-" if negative else "", digits[0], digits[1:], exponent)


def decimal_of(t):
    return Decimal(t)


def mantissa(rng):
    if rng.random() < 0.1:  # few significant digits
        n = rng.randint(1, 6)
        return rng.randint(10 ** (n - 1), 10 ** n - 1) * 10 ** (15 - n)
    return rng.randint(10 ** 14, 10 ** 15 - 1)


def near_one(rng):
    """1 + d or 1 - d with d from 1e-14 to 0.1, as 15-digit text."""
    d = Decimal(rng.randint(1, 10 ** 6)).scaleb(-rng.randint(6, 20))
    v = ROUND15.plus(Decimal(1) + d if rng.random() < 0.5 else Decimal(1) - d)
    return v


def as_text(v):
    """A Decimal with at most 15 significant digits as probe text."""
    return "%s" % v


def random_value(rng, low_exp, high_exp, negative=None):
    neg = rng.random() < 0.5 if negative is None else negative
    return as_text(decimal_of(text(neg, mantissa(rng), rng.randint(low_exp, high_exp))))


def random_case(op, rng):
    """(probe line, reference function of mpmath arguments, argument texts)."""
    kind = rng.random()
    if op == "sqrt":
        return [random_value(rng, -999, 999, False)]
    if op in ("ln", "log10"):
        if kind < 0.3:
            return [as_text(near_one(rng))]
        return [random_value(rng, -999, 999, False)]
    if op == "exp":
        if kind < 0.3:
            return [random_value(rng, -30, 0)]
        return [as_text(ROUND15.plus(Decimal(rng.uniform(-2300, 2300))))]
    if op == "pow10":
        if kind < 0.3:
            return [random_value(rng, -30, 0)]
        return [as_text(ROUND15.plus(Decimal(rng.uniform(-998, 998))))]
    # power: the result's decimal exponent stays within about +-900.
    if kind < 0.2:
        x = random_value(rng, -20, 20, True)
        y = str(rng.randint(-40, 40) or 3)
        return [x, y]
    x = random_value(rng, -200, 200, False) if kind < 0.7 else as_text(near_one(rng))
    # At a fixed precision: a worker that has judged another operation works
    # at 50 digits, and the cases must not depend on which worker draws them.
    with mpmath.workdps(15):
        lx = abs(float(mpmath.log10(mpmath.mpf(x)))) or 1e-9
    limit = 900 / lx
    y = ROUND15.plus(Decimal(rng.uniform(-1, 1)) * Decimal(min(limit, 1e6)))
    return [x, as_text(y)]


def reference(op, args):
    a = [mpmath.mpf(s) for s in args]
    if op == "ln":
        return mpmath.log(a[0])
    if op == "log10":
        return mpmath.log10(a[0])
    if op == "exp":
        return mpmath.exp(a[0])
    if op == "pow10":
        return mpmath.power(10, a[0])
    return mpmath.power(a[0], a[1])


def rounded15(v):
    """v rounded half away from zero to 15 digits, and whether it lies
    within the margin of a rounding tie."""
    if v == 0:
        return Decimal(0), False
    scale = v.adjusted() - 14
    scaled = abs(v).scaleb(-scale, WIDE)
    fraction = scaled - scaled.to_integral_value(rounding=ROUND_FLOOR)
    near_tie = abs(fraction - Decimal("0.5")) < TIE_MARGIN
    return ROUND15.plus(v), near_tie


def expected_of(op, args):
    if op == "sqrt":
        return rounded15(WIDE.sqrt(Decimal(args[0])))
    mpmath.mp.dps = 50
    v = reference(op, args)
    return rounded15(Decimal(mpmath.nstr(v, 50, strip_zeros=False, min_fixed=1, max_fixed=0)))


def run_op(job):
    probe, op, count, seed, kept = job
    rng = random.Random("%s-%d" % (op, seed))
    cases = [random_case(op, rng) for _ in range(count)]
    lines = "".join("%s %s\n" % (op, " ".join(args)) for args in cases)
    out = subprocess.run([probe, "bcd"], input=lines, capture_output=True, text=True, check=True).stdout
    return batch_verdict(kept, op, lines, out, lambda: judge(op, cases, out))


def judge(op, cases, out):
    """[number of failures, lines to print] for the probe's output."""
    results = out.splitlines()
    if len(results) != len(cases):
        return [1, ["%s: %d results for %d lines" % (op, len(results), len(cases))]]
    failures = skipped = 0
    printed = []
    for args, line in zip(cases, results):
        expected, near_tie = expected_of(op, args)
        if near_tie:
            skipped += 1
            continue
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        got = fields.get("value", "")
        ok = fields.get("status") == "0"
        try:
            ok = ok and Decimal(got) == expected
        except Exception:
            ok = False
        if not ok:
            failures += 1
            if failures <= 10:
                printed.append("%s %s: got %s, expected %s" % (op, " ".join(args), line, expected))
    printed.append("%s: %d cases (%d skipped next to a tie), %d mismatches" % (op, len(cases), skipped, failures))
    return [failures, printed]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--cases", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=20240612)
    args = parser.parse_args()
    jobs = [(args.probe, op, args.cases * (4 if op == "sqrt" else 1), args.seed) for op in OPS]
    failures = run_batches(__file__, run_op, jobs)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
