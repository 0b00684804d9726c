"""Polar texts of `qvprobe numtext` against mpmath.

Fifty random complex numbers (12 significant digits in each part) are written
in polar form in degrees and in radians in the Normal display (10 digits);
the modulus and the argument read back from the text must equal mpmath's
|z| and arg z rounded to 10 significant digits, halves away from zero.
Usage: numtext_polar_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

import mpmath

mpmath.mp.dps = 40
TEN = Context(prec=10, rounding=ROUND_HALF_UP)


def random_part(rng):
    digits = "".join(rng.choice("0123456789") for _ in range(12))
    value = Decimal(("-" if rng.random() < 0.5 else "") + "0." + digits).scaleb(rng.randint(-1, 3))
    return value.normalize()


def rounded(x):
    return TEN.plus(Decimal(mpmath.nstr(x, 30, strip_zeros=False)))


def main():
    probe = sys.argv[1]
    rng = random.Random(99)
    cases = []
    for _ in range(50):
        re, im = random_part(rng), random_part(rng)
        for unit in (0, 1):
            cases.append((re, im, unit))
    request = "".join("polar %s %s 30 2 0 %d\n" % (re, im, unit) for re, im, unit in cases)
    out = subprocess.run([probe, "numtext"], input=request, capture_output=True, text=True, check=True)
    lines = out.stdout.splitlines()
    failures = 0
    for (re, im, unit), line in zip(cases, lines, strict=True):
        z = mpmath.mpc(mpmath.mpf(str(re)), mpmath.mpf(str(im)))
        angle = mpmath.arg(z) * (180 / mpmath.pi if unit == 0 else 1)
        text = line.replace("\u1d31", "E")
        modulus_text, _, rest = text.partition("\u2147")
        angle_text = rest.rstrip("\u2148")
        ok = rest.endswith("\u2148") and Decimal(modulus_text) == rounded(abs(z)) and \
            Decimal(angle_text) == rounded(angle)
        if not ok:
            failures += 1
            print("polar %s %s unit %d: got %s, expected %s and %s" % (re, im, unit, line, rounded(abs(z)),
                                                                       rounded(angle)))
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
