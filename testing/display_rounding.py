"""The number layer's display rounding (ObcdRoundForDisplay) restated with
Python's decimal, for the reference scripts that check texts shown through
it: the whole part is kept and the fraction rounded so that about n digits
show (3.14159 with 3 gives 3.142, 123.456 gives 123, 0.0314159 gives
0.03142, 0.96 with 1 carries to 1).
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
    k = n - exponent(i)
    sign = -1 if f < 0 else 1
    f = abs(f)

    def carry():
        return i + sign * Decimal(int(round_significant(f, 1)))

    if k <= 0:
        return carry()
    if i != 0:
        k += exponent(f)
    if k == 0:
        return carry()
    if k < 0:
        return i
    return i + sign * round_significant(f, k + 1)
