"""The number layer's display rounding (ObcdRoundForDisplay) restated with
Python's decimal, for the reference scripts that check texts shown through
it: n + 1 significant digits, halves away from zero, the whole part kept
whole (3.14159 with 3 gives 3.142, 123.456 gives 123.5, 1234.5 gives 1235,
0.0314159 gives 0.03142, 0.96 with 1 gives 0.96, 9.96 with 1 gives 10).
Import it with sys.path.insert(0, ROOT + "/testing")."""
from decimal import ROUND_HALF_UP, Decimal


def exponent(x):
    """The decimal exponent of a nonzero value (0 for zero)."""
    return 0 if x == 0 else x.adjusted()


def round_significant(x, keep):
    """x rounded to keep significant digits, halves away from zero."""
    if x == 0:
        return x
    return x.quantize(Decimal(1).scaleb(x.adjusted() - keep + 1), rounding=ROUND_HALF_UP)


def display_round(x, n):
    """The value the display rounding with n digits keeps of the Decimal x."""
    i = Decimal(int(x))
    f = x - i
    if f == 0:
        return i
    if i == 0:
        return round_significant(f, n + 1)
    decimals = max(0, min(15, n - exponent(i)))
    return x.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
