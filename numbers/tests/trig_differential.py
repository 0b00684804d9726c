#!/usr/bin/python3
"""Differential test of the circular, inverse circular and hyperbolic
functions through `qvprobe bcd` against mpmath.

Usage: trig_differential.py QVPROBE [--cases N] [--seed S] [--ops a,b,...]

The reference is the true function at 50 digits, rounded half away from
zero to 15 digits; a value within 1e-5 of a rounding tie (in units of the
15th digit) is skipped, as 23 working digits cannot decide it. Two rules of
the calculator replace the true function where they apply:

- residue zeroing: the remainder r = |x| - n * Q1 of the reduction to a
  quadrant is zero when it lies 13 or more decimal orders below the larger
  operand; the result is then the function at the whole quadrant (0, +-1 or
  undefined).
- small angles: the sine of an angle below 1e-7 grads is x times the
  15-digit factor 0.0174532925199433 (degrees) or 0.0157079632679490
  (grads).

sin, cos and tan run in degrees and grads (radian arguments are reduced
against the 15-digit pi the calculator uses, so they are not the true
functions); asin, acos and atan run in all three units; the hyperbolic
functions and their inverses run as well.

Where the formulas themselves cancel, 23 working digits leave the 15th
digit open, and agreement to the last digit is not reached everywhere
(LIMITED below: the arccosine as 100 grads minus the arcsine next to x = 1,
the closed hyperbolic forms just above the series threshold 1e-7, arcosh
next to 1). Mismatches there are counted and printed as a rate; one beyond
the stated number of units of the 15th digit fails like any other.

The verdict on each operation's batch is kept in
data/trig_differential_answers.json under digests of its input and of the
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
UNITS = {"deg": 0, "rad": 1, "grad": 2}
OPS = ("sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh")
SMALL_FACTOR = {"deg": Decimal("0.0174532925199433"), "grad": Decimal("0.0157079632679490")}


def mantissa(rng):
    if rng.random() < 0.1:  # few significant digits
        n = rng.randint(1, 6)
        return rng.randint(10 ** (n - 1), 10 ** n - 1) * 10 ** (15 - n)
    return rng.randint(10 ** 14, 10 ** 15 - 1)


def value(rng, low_exp, high_exp, negative=None):
    neg = rng.random() < 0.5 if negative is None else negative
    digits = str(mantissa(rng))
    e = rng.randint(low_exp, high_exp)
    return ROUND15.plus(Decimal("%s%s.%sE%d" % ("-" if neg else "", digits[0], digits[1:], e)))


def near(rng, center, low_exp=-14, high_exp=-1):
    """center plus or minus a small offset, to 15 digits."""
    d = Decimal(rng.randint(1, 10 ** 6)).scaleb(rng.randint(low_exp - 5, high_exp - 5))
    return ROUND15.plus(center + d if rng.random() < 0.5 else center - d)


def random_case(op, rng):
    """(argument text list) for one probe line."""
    kind = rng.random()
    if op in ("sin", "cos", "tan"):
        unit = rng.choice(("deg", "grad"))
        q = Decimal(90 if unit == "deg" else 100)
        if kind < 0.4:
            x = value(rng, -2, 3)
        elif kind < 0.6:
            x = value(rng, 3, 9)
        elif kind < 0.8:
            x = near(rng, q * rng.randint(-40, 40), -13, 1)
        else:
            x = value(rng, -998, -3)
        limit = Decimal("9E9") if unit == "deg" else Decimal("1E10")
        if abs(x) >= limit:
            x = ROUND15.divide(x, Decimal(10))
        return [str(x), unit]
    unit = rng.choice(("deg", "rad", "grad"))
    if op in ("asin", "acos"):
        if kind < 0.5:
            x = ROUND15.plus(Decimal(rng.uniform(-1, 1)))
        elif kind < 0.7:
            x = near(rng, Decimal(rng.choice((-1, 1))), -14, -1)
            x = max(min(x, Decimal(1)), Decimal(-1))
        else:
            x = value(rng, -999, -1)
        return [str(x), unit]
    if op == "atan":
        return [str(value(rng, -999, 999) if kind < 0.5 else value(rng, -5, 5)), unit]
    if op in ("sinh", "tanh", "asinh", "atanh"):
        if op == "atanh":
            x = value(rng, -40, -1) if kind < 0.5 else value(rng, -7, -4) if kind < 0.8 else near(rng, Decimal(rng.choice((-1, 1))), -12, -1)
            if abs(x) >= 1:
                x = ROUND15.plus(x / 2)
            return [str(x)]
        if kind < 0.2:
            return [str(value(rng, -999, -7))]
        if kind < 0.4:
            return [str(value(rng, -7, -4))]
        if op == "asinh":
            return [str(value(rng, -6, 999))]
        return [str(ROUND15.plus(Decimal(rng.uniform(-2300, 2300)) if kind < 0.6 else value(rng, -6, 1)))]
    if op == "cosh":
        return [str(ROUND15.plus(Decimal(rng.uniform(-2300, 2300))) if kind < 0.5 else value(rng, -20, 1))]
    # acosh
    if kind < 0.4:
        return [str(near(rng, Decimal(1), -14, -1).copy_abs().max(Decimal(1)))]
    return [str(abs(value(rng, 0, 999, False)))]


# (op, test on the argument, units of the 15th digit allowed).
LIMITED = (
    ("acos", lambda x: 1 - x < Decimal("1E-7"), 2),
    ("sinh", lambda x: Decimal("1E-7") < abs(x) < Decimal("1E-3"), 1),
    ("tanh", lambda x: Decimal("1E-7") < abs(x) < Decimal("1E-3"), 1),
    ("asinh", lambda x: Decimal("1E-7") < abs(x) < Decimal("1E-3"), 1),
    ("atanh", lambda x: Decimal("1E-7") < abs(x) < Decimal("1E-3"), 1),
    ("acosh", lambda x: x - 1 < Decimal("1E-7"), 1),
)


def allowed_ulps(op, x):
    for name, test, ulps in LIMITED:
        if name == op and test(x):
            return ulps
    return 0


def to_radians(x, unit):
    if unit == "deg":
        return x * mpmath.pi / 180
    if unit == "grad":
        return x * mpmath.pi / 200
    return x


def from_radians(a, unit):
    if unit == "deg":
        return a * 180 / mpmath.pi
    if unit == "grad":
        return a * 200 / mpmath.pi
    return a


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


def as_decimal(v):
    return Decimal(mpmath.nstr(v, 50, strip_zeros=False, min_fixed=1, max_fixed=0))


def circular_rule(op, x, unit):
    """The calculator's own result where residue zeroing or the small-angle
    sine applies (a Decimal or "undef"), else None."""
    q = Decimal(90 if unit == "deg" else 100)
    grads = abs(x) * (Decimal(10) / 9 if unit == "deg" else 1)
    if op == "sin" and grads < Decimal("1E-7"):
        return x * SMALL_FACTOR[unit]
    n = (abs(x) / q).to_integral_value(rounding=ROUND_HALF_UP) if grads >= Decimal("1E-998") else Decimal(0)
    product = n * q
    r = abs(x) - product
    if r == 0 or n == 0:
        return None if r != 0 else whole_quadrant(op, x, n)
    larger = max(abs(x), product)
    if larger.adjusted() - r.adjusted() >= 13:
        return whole_quadrant(op, x, n)
    return None


def whole_quadrant(op, x, n):
    m = int(n) % 4
    s = -1 if x < 0 else 1
    if op == "sin":
        return Decimal((0, s, 0, -s)[m]) if m != 0 and m != 2 else Decimal(0)
    if op == "cos":
        return Decimal((1, 0, -1, 0)[m])
    return "undef" if m % 2 else Decimal(0)


def expected_of(op, args):
    """(expected Decimal, or the text of a special result, and near_tie)."""
    mpmath.mp.dps = 50
    x = Decimal(args[0])
    if op in ("sin", "cos", "tan"):
        unit = args[1]
        rule = circular_rule(op, x, unit)
        if rule is not None:
            return (rule, False) if rule == "undef" else in_range(rule)
        a = to_radians(mpmath.mpf(args[0]), unit)
        return in_range(as_decimal({"sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan}[op](a)))
    if op in ("asinh", "acosh") and abs(x) >= Decimal("5E999"):
        return "err16", False
    xm = mpmath.mpf(args[0])
    if op in ("asin", "acos", "atan"):
        f = {"asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan}[op]
        return in_range(as_decimal(from_radians(f(xm), args[1])))
    f = {"sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh,
         "asinh": mpmath.asinh, "acosh": mpmath.acosh, "atanh": mpmath.atanh}[op]
    v = f(xm)
    if abs(v) >= mpmath.mpf("9.999999999999995e999"):
        return Decimal("Infinity") * (1 if v > 0 else -1), False
    return in_range(as_decimal(v))


def in_range(v):
    """rounded15 of v, with a value below 1e-999 flushed to zero (one at
    the very edge, which 23 digits cannot place, counts as a tie)."""
    if v != 0 and abs(v) < Decimal("1E-999"):
        return Decimal(0), abs(v) > Decimal("9.99999999999999E-1000")
    return rounded15(v)


def run_op(job):
    probe, op, count, seed, verbose, kept = job
    rng = random.Random("%s-%d" % (op, seed))
    cases = [random_case(op, rng) for _ in range(count)]
    lines = "".join("%s %s\n" % (op, " ".join(args)) for args in cases)
    out = subprocess.run([probe, "bcd"], input=lines, capture_output=True, text=True, check=True).stdout
    # --verbose sets how many failures the verdict's text shows.
    name = "%s verbose=%d" % (op, verbose)
    return batch_verdict(kept, name, lines, out, lambda: judge(op, cases, out, verbose))


def judge(op, cases, out, verbose):
    """[number of failures, lines to print] for the probe's output."""
    results = out.splitlines()
    if len(results) != len(cases):
        return [1, ["%s: %d results for %d lines" % (op, len(results), len(cases))]]
    failures = skipped = limited = limited_off = 0
    printed = []
    for args, line in zip(cases, results):
        expected, near_tie = expected_of(op, args)
        if near_tie:
            skipped += 1
            continue
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        got = fields.get("value", "")
        ok = fields.get("status") == "0"
        ulps = allowed_ulps(op, Decimal(args[0]))
        limited += ulps > 0
        try:
            if isinstance(expected, str):
                ok = got == expected
            elif expected.is_infinite():
                ok = ok and got == ("inf" if expected > 0 else "-inf")
            elif ok and Decimal(got) != expected and ulps > 0 and expected != 0:
                off = abs(Decimal(got) - expected) / Decimal(1).scaleb(expected.adjusted() - 14)
                ok = off <= ulps
                limited_off += 1
            else:
                ok = ok and Decimal(got) == expected
        except Exception:
            ok = False
        if not ok:
            failures += 1
            if failures <= verbose:
                printed.append("%s %s: got %s, expected %s" % (op, " ".join(args), line, expected))
    printed.append("%s: %d cases (%d skipped next to a tie), %d mismatches" % (op, len(cases), skipped, failures))
    if limited:
        printed.append("  %s: %d of %d cases where the formulas cancel differ in the 15th digit (%.1f%%)"
                       % (op, limited_off, limited, 100.0 * limited_off / limited))
    return [failures, printed]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--cases", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20240613)
    parser.add_argument("--ops", default=",".join(OPS))
    parser.add_argument("--verbose", type=int, default=10)
    args = parser.parse_args()
    jobs = [(args.probe, op, args.cases, args.seed, args.verbose) for op in args.ops.split(",")]
    failures = run_batches(__file__, run_op, jobs)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
