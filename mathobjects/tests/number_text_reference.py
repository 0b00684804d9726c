#!/usr/bin/env python3
"""Reference for the linear text of a number field: the value with all 15
significant digits, from Python's decimal module.

The value is rounded to 15 significant digits, halves away from zero (a
magnitude below 1E-999 is 0). Exponents -2 to 9 are written positionally,
others as mantissa, E, sign and exponent; trailing zeros and a bare point
are dropped. The table writes the calculator's exponent mark as E and its
exponent signs as + and -.

  number_text_reference.py --check CASES.tsv   exit 1 when a row differs
  number_text_reference.py --print CASES.tsv   print the table with computed texts
"""
import sys
from decimal import ROUND_HALF_UP, Context, Decimal


def strip(digits):
    if "." in digits:
        digits = digits.rstrip("0").rstrip(".")
    return digits


def full_text(text):
    value = Context(prec=15, rounding=ROUND_HALF_UP, Emin=-9999, Emax=9999).plus(Decimal(text))
    if value == 0 or abs(value) < Decimal("1E-999"):
        return "0"
    sign = "-" if value < 0 else ""
    value = abs(value)
    e = value.adjusted()
    if -2 <= e <= 9:
        return sign + strip(format(value, "f"))
    mantissa = value.scaleb(-e)
    return sign + strip(format(mantissa, "f")) + "E" + ("+" if e >= 0 else "-") + str(abs(e))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--check", "--print"):
        print(__doc__)
        return 2
    bad = 0
    with open(sys.argv[2], encoding="ascii") as f:
        header = f.readline()
        if sys.argv[1] == "--print":
            sys.stdout.write(header)
        for row in f:
            row = row.rstrip("\n")
            if not row:
                continue
            value, expected = row.split("\t")[:2]
            got = full_text(value)
            if sys.argv[1] == "--print":
                print("%s\t%s" % (value, got))
            elif got != expected:
                print("value %s: table %r, reference %r" % (value, expected, got))
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
