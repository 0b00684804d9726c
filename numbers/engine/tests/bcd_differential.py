#!/usr/bin/python3
"""Differential test of the decimal engine's arithmetic against Python's decimal.

Usage: bcd_differential.py QVPROBE [--pairs N] [--seed S]

For each of add, subtract, multiply and divide, N random pairs of 15-digit
operands (spread over the whole exponent range, with boundary exponents,
exact ties at the 16th digit and results next to the overflow and underflow
limits) are fed to one `qvprobe bcd` process, and every result's 12 bytes are
compared with the model:

- multiply, divide: the exact result;
- add, subtract: the exact sum after the operand of smaller magnitude has been
  truncated toward zero to the larger operand's 23-digit grid;

then a result below 1E-999 in magnitude is zero, otherwise it is rounded half
away from zero to 15 significant digits, and a rounded magnitude of 1E1000 or
more is the infinity of its sign.

The verdict on each operation's batch is kept in
data/bcd_differential_answers.json under digests of its input and of the
probe's output (QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""

import argparse
import os
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_DOWN, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from kept_batches import batch_verdict, run_batches  # noqa: E402

EXACT = Context(prec=120, rounding=ROUND_DOWN, Emax=100000, Emin=-100000)
ROUND15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=100000, Emin=-100000)
OPS = ("add", "subtract", "multiply", "divide")
BOUNDARY_EXPONENTS = (-999, -998, -997, -1, 0, 1, 997, 998, 999)


def operand_text(negative, mantissa, exponent):
    """Text of +-d1.d2...d15 x 10^exponent for a 15-digit integer mantissa."""
    assert 10 ** 14 <= mantissa < 10 ** 15 and -999 <= exponent <= 999
    digits = str(mantissa).rstrip("0") or "0"
    body = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return "%s%sE%d" % ("-" if negative else "", body, exponent)


def value(negative, mantissa, exponent):
    v = Decimal(mantissa).scaleb(exponent - 14, EXACT)
    return -v if negative else v


def adjusted(v):
    return v.adjusted()


def truncate_to_grid(v, grid_exponent):
    """v truncated toward zero to a multiple of 10^grid_exponent."""
    q = Decimal(1).scaleb(grid_exponent)
    return v.quantize(q, rounding=ROUND_DOWN, context=EXACT)


def model(op, a, b, tally):
    """Expected 12 bytes (hex) for a op b, a and b finite and exact."""
    if op == "subtract":
        op, b = "add", -b
    if op == "add":
        if a == 0 or b == 0:
            r = a if b == 0 else b
        else:
            big, small = (a, b) if (adjusted(a), abs(a)) >= (adjusted(b), abs(b)) else (b, a)
            r = EXACT.add(big, truncate_to_grid(small, adjusted(big) - 22))
    elif op == "multiply":
        r = EXACT.multiply(a, b)
    else:
        r = EXACT.divide(a, b)
    expected = encode(r)
    if expected[0:2] == "40":
        tally["inf"] += 1
    elif expected == "0" * 24:
        tally["zero"] += 1
    elif is_tie(r):
        tally["tie"] += 1
    return expected


def encode(r):
    if r == 0 or r.adjusted() < -999:
        return "0" * 24
    rounded = ROUND15.plus(r)
    negative = rounded < 0
    e = rounded.adjusted()
    if e > 999:
        return "40" + "x" * 18 + ("0060" if negative else "0010")
    digits = str(int(abs(rounded).scaleb(14 - e)))
    assert len(digits) == 15, (r, digits)
    word = e + 1000 + (5000 if negative else 0)
    word_hex = "%04d" % word
    return "0" + digits + "0000" + word_hex[2:] + word_hex[:2]


def matches(expected, got):
    """got equals expected, where an "x" of expected (the infinities'
    undefined digits) stands for any digit; expected has 24 characters."""
    if "x" not in expected:
        return got == expected
    return len(got) == 24 and all(e == "x" or e == g for e, g in zip(expected, got))


def random_mantissa(rng):
    r = rng.random()
    if r < 0.05:
        return 999999999999999
    if r < 0.15:  # few significant digits
        n = rng.randint(1, 14)
        return rng.randint(10 ** (n - 1), 10 ** n - 1) * 10 ** (15 - n)
    return rng.randint(10 ** 14, 10 ** 15 - 1)


def random_exponent(rng):
    if rng.random() < 0.25:
        return rng.choice(BOUNDARY_EXPONENTS)
    return rng.randint(-999, 999)


def clamp(e):
    return max(-999, min(999, e))


def random_pair(op, rng):
    """Two operands (negative, mantissa, exponent)."""
    na, nb = rng.random() < 0.5, rng.random() < 0.5
    ma, mb = random_mantissa(rng), random_mantissa(rng)
    ea, eb = random_exponent(rng), random_exponent(rng)
    kind = rng.random()
    odd = ma - ma % 10 + rng.choice((1, 3, 5, 7, 9))
    if op in ("add", "subtract"):
        if kind < 0.5:  # overlapping digits, cancellation, alignment cut
            eb = clamp(ea + rng.randint(-25, 25))
        elif kind < 0.6:  # exact tie at the 16th digit of the larger operand
            ea = rng.randint(-984, 999)
            mb, eb = 5 * 10 ** 14, ea - 15
            nb = na if op == "add" else not na
        elif kind < 0.7:  # next to the overflow limit
            ma, ea, eb = 999999999999999, 999, rng.randint(984, 999)
            nb = na if op == "add" else not na
        elif kind < 0.75:  # cancellation next to the underflow limit
            ea, eb, mb = -999, -999, ma + rng.randint(-3, 3)
            mb = min(max(mb, 10 ** 14), 10 ** 15 - 1)
    elif op == "multiply":
        if kind < 0.2:  # exponent sum at the limits
            ea = rng.randint(-999, 999)
            eb = clamp(rng.choice((-1001, -1000, -999, -998, 998, 999, 1000)) - ea)
        elif kind < 0.35:  # exact tie: an odd last digit times 5, 1.5, ...
            ma = odd
            mb = rng.choice((50, 15, 25, 35, 75)) * 10 ** 13
            eb = clamp(rng.randint(-20, 20))
    else:
        if kind < 0.2:  # exponent difference at the limits
            ea = rng.randint(-999, 999)
            eb = clamp(ea - rng.choice((-1001, -1000, -999, -998, 998, 999, 1000)))
        elif kind < 0.35:  # exact tie: an odd last digit divided by 2, 20, 0.2
            ma = odd
            mb, eb = 2 * 10 ** 14, clamp(rng.randint(-20, 20))
        elif kind < 0.45:  # quotients with a few more digits
            mb = rng.choice((400, 800, 160, 250, 320, 125, 640)) * 10 ** 12
            eb = rng.randint(-5, 5)
    return (na, ma, ea), (nb, mb, eb)


def is_tie(r):
    """True when r has exactly 16 significant digits, the last a 5 (read
    from the digit tuple: joining the digits into a text took a quarter of
    the model's time)."""
    digits = r.normalize().as_tuple().digits
    return len(digits) == 16 and digits[-1] == 5


def run_op(job):
    probe, op, pairs, seed, kept = job
    rng = random.Random("%s-%d" % (op, seed))
    cases = [random_pair(op, rng) for _ in range(pairs)]
    lines = "".join("%s %s %s\n" % (op, operand_text(*a), operand_text(*b)) for a, b in cases)
    out = subprocess.run([probe, "bcd"], input=lines, capture_output=True, text=True, check=True).stdout
    return batch_verdict(kept, op, lines, out, lambda: judge(op, cases, out))


def judge(op, cases, out):
    """[number of failures, lines to print] for the probe's output."""
    results = out.splitlines()
    if len(results) != len(cases):
        return [1, ["%s: %d results for %d lines" % (op, len(results), len(cases))]]
    failures = 0
    printed = []
    tally = {"inf": 0, "zero": 0, "tie": 0}
    for (a, b), line in zip(cases, results):
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        expected = model(op, value(*a), value(*b), tally)
        if fields.get("status") != "0" or not matches(expected, fields.get("obcd", "")):
            failures += 1
            if failures <= 10:
                printed.append("%s %s %s: got %s, expected obcd=%s" %
                               (op, operand_text(*a), operand_text(*b), line, expected))
    printed.append("%s: %d pairs (%d infinite, %d zero, %d ties), %d mismatches" %
                   (op, len(cases), tally["inf"], tally["zero"], tally["tie"], failures))
    return [failures, printed]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--pairs", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()
    failures = run_batches(__file__, run_op, [(args.probe, op, args.pairs, args.seed) for op in OPS])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
