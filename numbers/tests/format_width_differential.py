#!/usr/bin/python3
"""Differential test of numbers fitted to a field width (`qvprobe numtext`'s
`width` line) against Python's decimal module.

Usage: format_width_differential.py QVPROBE [--seed S]

The fitting rules are written here afresh: the number rounded to the ten
digits the display shows is analysed (exponent, significant digits, the
digits whose rounding carries into a new leading digit, an exponent whose
width a carry changes), the format and digit count are adapted to the width,
and the expected text is written with decimal's rounding (halves away from
zero) in the chosen format: Fix with its decimals (at most 9, at most ten
significant digits), Sci with its significant digits (zeros kept), Normal 1
and Normal 2 (ten digits, trailing zeros dropped, positional for exponents
-2 respectively -9 to 9). The value the probe's text reads as and its length
in characters must equal the expected text's.

A few hundred random numbers (short and long mantissas, runs of nines that
round into a new digit, exponents at the width changes -10, -100, 9 and 99,
zero) are written in widths 4 to 12 in each format with random digit counts;
then 2,000 numbers of 1 to 15 digits with exponents -15 to 15, either sign,
in every width from 1 to 20, each in one random format (Normal below 1 up to
width 12). QV_ORACLE_SCALE
scales the counts of numbers.
"""

import argparse
import os
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

WIDE = Context(prec=40, rounding=ROUND_HALF_UP)
NO_CARRY = -1000
FIX, SCI, NORMAL1, NORMAL2 = 0, 1, 2, 3


def rounded(x, digits):
    return Context(prec=digits, rounding=ROUND_HALF_UP).plus(x)


# ---- the analysis and the fitting rules ------------------------------------

def analyse(x):
    y = rounded(x, 10)
    info = dict(negative=False, e=0, edigits=1, s=1, k=NO_CARRY, b=0)
    if y.is_zero():
        info["d"] = 0
        return info
    sign, coefficient, _ = y.as_tuple()
    digits = (list(coefficient) + [0] * 10)[:10]
    e = y.adjusted()
    info["negative"] = sign == 1
    info["e"] = e
    info["edigits"] = 3 if abs(e) > 99 else 2 if abs(e) > 9 else 1
    info["s"] = max(i + 1 for i, v in enumerate(digits) if v != 0)
    nines = 0
    while nines < 10 and digits[nines] == 9:
        nines += 1
    if nines == 10 or (nines > 0 and digits[nines] >= 5):
        info["k"] = nines
    elif nines >= 2:
        info["k"] = nines - 1
    info["d"] = info["s"] - e - 1
    info["b"] = -1 if e in (-10, -100) else 1 if e in (9, 99) else 0
    return info


def sci_digits_that_fit(info, width):
    c = int(info["negative"]) + info["edigits"] + 3
    if width == c:
        return 1
    g = width - c
    if g > info["k"]:
        return g
    if info["b"] == -1 and g == info["k"]:
        return g
    return g - info["b"]


def decimals_that_fit(info, width, fmt):
    e = info["e"]
    integer_digits = max(1, e + 1)
    point = e + 1 < info["s"] or fmt == FIX
    f = width - int(info["negative"]) - int(point) - integer_digits
    return f if f > info["d"] or e < 0 else f - 1


def needs_scientific(info, fmt):
    e = info["e"]
    if fmt == NORMAL1:
        return e < -2 or e > 9
    if fmt == NORMAL2:
        return e < -9 or e > 9
    return e > 9


def fit(info, fmt, digits, width):
    """The format and digits FormatNumberToWidth prints with."""
    if fmt == FIX:
        return fmt, digits
    no_switch = False
    while True:
        if fmt == SCI:
            g = sci_digits_that_fit(info, width)
            if (10 if digits == 0 else digits) > g:
                digits = max(1, g)
            return fmt, digits
        if needs_scientific(info, fmt):
            if no_switch:
                return fmt, digits
            digits = 0 if info["s"] == 10 else info["s"]
        else:
            f = decimals_that_fit(info, width, fmt)
            wanted = digits if fmt == FIX else max(0, info["d"])
            if wanted <= f:
                return fmt, digits
            result = f
            if f < 0:
                e = info["e"]
                if (e < 3 if fmt == FIX else e < 4) and (e > -3 or fmt == FIX):
                    result = 0
                elif no_switch:
                    return fmt, digits
                else:
                    result = None
                    digits = 10
            if result is not None:
                if fmt != FIX and info["e"] + 1 < info["s"]:
                    fmt = FIX
                return fmt, result
        fmt, no_switch = SCI, True


# ---- the texts of the three display routines -------------------------------

def scientific(y, shown, keep_zeros):
    """d.ddd E±x with `shown` digits of y (already rounded to them)."""
    sign, coefficient, _ = y.as_tuple()
    digits = "".join(map(str, (list(coefficient) + [0] * shown)[:shown]))
    if not keep_zeros:
        digits = digits.rstrip("0") or "0"
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    e = y.adjusted()
    return ("-" if sign else "") + mantissa + "E" + ("-" if e < 0 else "+") + str(abs(e))


def positional(y, decimals):
    """y with that many decimals; a whole number shown ends with the point."""
    text = "{:f}".format(y.quantize(Decimal(1).scaleb(-decimals)))
    return text + ("." if decimals == 0 else "")


def normal_text(x, low):
    y = rounded(x, 10)
    if y.is_zero():
        return "0"
    e = y.adjusted()
    if low <= e <= 9:
        text = "{:f}".format(y)
        if "." in text:
            text = text.rstrip("0").rstrip(".")
        return text
    return scientific(y, 10, False)


def fix_text(x, decimals):
    decimals = max(0, min(9, decimals))
    if x.is_zero():
        return "0." + "0" * decimals
    e = x.adjusted()
    if e + decimals + 1 > 10:
        y = rounded(x, 10)
    elif e + decimals + 1 >= 0:
        y = x.quantize(Decimal(1).scaleb(-decimals), context=WIDE)
    else:
        y = Decimal(0)
    if y.is_zero():
        return "0." + "0" * decimals
    e = y.adjusted()
    if e >= 10:
        return scientific(y, 10, False)
    shown = decimals if e < 0 else max(0, min(decimals, 9 - e))
    return positional(y, shown)


def sci_text(x, digits):
    digits = 10 if digits <= 0 or digits > 10 else digits
    if x.is_zero():
        return ("0." + "0" * (digits - 1) if digits > 1 else "0") + "E+0"
    return scientific(rounded(x, digits), digits, True)


def expected_text(x, fmt, digits):
    if fmt == FIX:
        return fix_text(x, digits)
    if fmt == SCI:
        return sci_text(x, digits)
    return normal_text(x, -2 if fmt == NORMAL1 else -9)


# ---- cases -----------------------------------------------------------------

def random_number(rng):
    kind = rng.random()
    sign = "-" if rng.random() < 0.4 else ""
    if kind < 0.05:
        return Decimal(0)
    if kind < 0.25:  # a run of nines that rounds into a new leading digit
        run = rng.randint(1, 11)
        tail = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 3)))
        mantissa = "9" * run + tail
        exponent = rng.choice([-101, -100, -11, -10, -4, -3, -1, 0, 3, 8, 9, 10, 98, 99])
    elif kind < 0.35:  # exponents where the exponent's width changes
        mantissa = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 12)))
        mantissa = rng.choice("123456789") + mantissa
        exponent = rng.choice([-101, -100, -99, -11, -10, -9, 8, 9, 10, 98, 99, 100])
    else:
        length = rng.choice([1, 2, 3, 4, 6, 8, 10, 11, 12, 14])
        mantissa = rng.choice("123456789") + "".join(rng.choice("0123456789") for _ in range(length - 1))
        exponent = rng.randint(-13, 13)
    return Decimal(sign + mantissa[0] + "." + mantissa[1:] + "E" + str(exponent)).normalize()


def wide_number(rng):
    length = rng.randint(1, 15)
    mantissa = rng.choice("123456789") + "".join(rng.choice("0123456789") for _ in range(length - 1))
    sign = "-" if rng.random() < 0.5 else ""
    return Decimal(sign + mantissa[0] + "." + mantissa[1:] + "E" + str(rng.randint(-15, 15))).normalize()


def digits_for(rng, fmt):
    if fmt == FIX:
        return rng.randint(0, 9)
    if fmt == SCI:
        return rng.randint(0, 10)
    return 1 if fmt == NORMAL1 else 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=107)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = max(60, int(300 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    cases = []
    for _ in range(count):
        x = random_number(rng)
        for width in range(4, 13):
            for fmt in (FIX, SCI, NORMAL1, NORMAL2):
                cases.append((x, width, fmt, digits_for(rng, fmt)))
    for _ in range(max(200, int(2000 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))):
        x = wide_number(rng)
        for width in range(1, 21):
            fmt = rng.choice((FIX, SCI, NORMAL1, NORMAL2))
            # Positional Normal text below 1 keeps eleven places, which
            # fields of 13 characters and more show and the model here
            # does not write: those fields are left to Fix and Sci.
            if width > 12 and fmt in (NORMAL1, NORMAL2) and x.adjusted() < 0:
                fmt = rng.choice((FIX, SCI))
            cases.append((x, width, fmt, digits_for(rng, fmt)))
    request = "".join("width %s %d %d %d\n" % (x, w, f, d) for x, w, f, d in cases)
    out = subprocess.run([args.probe, "numtext"], input=request, capture_output=True, text=True, check=True)
    lines = out.stdout.splitlines()
    if len(lines) != len(cases):
        print("expected %d lines, got %d" % (len(cases), len(lines)))
        return 1
    failures = 0
    for (x, width, fmt, digits), line in zip(cases, lines):
        shown_fmt, shown_digits = fit(analyse(x), fmt, digits, width)
        expected = expected_text(x, shown_fmt, shown_digits)
        got = line.replace("\u1d31", "E")
        try:
            same_value = Decimal(got) == Decimal(expected)
        except ArithmeticError:
            same_value = False
        if not same_value or len(got) != len(expected):
            failures += 1
            if failures <= 20:
                print("width %s %d %d %d: got %s, expected %s (format %d, digits %d)" %
                      (x, width, fmt, digits, line, expected, shown_fmt, shown_digits))
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
