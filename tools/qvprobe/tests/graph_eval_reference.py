"""Typed numbers of `qvprobe graph` (`eval TEXT`) against Python's decimal.

Sums and products of fractions, roots and multiples of pi, each rounded to
15 significant digits; pi is the calculator's 15-digit constant
3.14159265358979. Random fractions are drawn from a fixed seed
(QV_ORACLE_SCALE scales their count).
Usage: graph_eval_reference.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction

C = Context(prec=15, rounding=ROUND_HALF_UP)
PI = Decimal("3.14159265358979")

FIXED = [
    ("2+3", Decimal(5)),
    ("2π", C.multiply(2, PI)),
    ("2π/3", C.divide(C.multiply(2, PI), 3)),
    ("π^2", C.multiply(PI, PI)),
    ("√(2)", C.sqrt(Decimal(2))),
    ("1/3", C.divide(1, 3)),
    ("-7/8", Decimal("-0.875")),
]


def main():
    probe = sys.argv[1]
    rng = random.Random(129)
    count = max(1, int(200 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    cases = list(FIXED)
    for _ in range(count):
        a, b, c, d = (rng.randint(-999, 999), rng.randint(1, 999), rng.randint(-999, 999), rng.randint(1, 999))
        f = Fraction(a, b) + Fraction(c, d)
        exact = C.divide(Decimal(f.numerator), Decimal(f.denominator))
        cases.append(("%d/%d+%d/%d" % (a, b, c, d), exact))
    text = "".join("eval %s\n" % t for t, _ in cases)
    out = subprocess.run([probe, "graph"], input=text.encode("utf-8"), capture_output=True, check=True)
    lines = out.stdout.decode("utf-8").splitlines()
    if len(lines) != len(cases):
        print("expected %d lines, got %d" % (len(cases), len(lines)))
        return 1
    bad = 0
    for (typed, want), line in zip(cases, lines):
        if not line.startswith("code=0 value="):
            print("%s: %s" % (typed, line))
            bad += 1
            continue
        got = Decimal(line.split("value=", 1)[1])
        if got != want:
            print("%s: got %s, want %s" % (typed, got, want))
            bad += 1
    print("%d of %d typed numbers differ" % (bad, len(cases)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
