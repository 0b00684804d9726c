#!/usr/bin/python3
"""The kernel's derivatives against sympy's: every expression of
tests/data/diff_reference.tsv (written by tools/gen/gen_diff_reference.py)
is differentiated through `qvprobe cas --angle rad`, the printed derivative
is evaluated with mpmath at the table's five points and compared with
sympy's values there (relative difference at most 1e-10). Values are
compared, never texts.

Usage: diff_reference.py QVPROBE
"""
import os
import subprocess
import sys
from fractions import Fraction

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printed_text  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "data", "diff_reference.tsv")
TOLERANCE = mpmath.mpf("1e-10")

mpmath.mp.dps = 40

NAMES = {
    "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
    "asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan,
    "sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh,
    "asinh": mpmath.asinh, "acosh": mpmath.acosh, "atanh": mpmath.atanh,
    "ln": mpmath.log, "log": mpmath.log10, "abs": abs, "sqrt": mpmath.sqrt, "signum": mpmath.sign,
    "E": mpmath.e, "PI": mpmath.pi,
}


def to_python(text):
    """The printed derivative as a Python expression over NAMES and x."""
    if "diff(" in text or "ERROR" in text or "Undefined" in text:
        return None
    return printed_text.to_python(text, "PI")


def value(expression, point):
    scope = dict(NAMES)
    scope["x"] = mpmath.mpf(point.numerator) / point.denominator
    try:
        v = eval(expression, {"__builtins__": {}}, scope)  # noqa: S307 - our own translated text
    except (ZeroDivisionError, ValueError, OverflowError):
        return None
    if isinstance(v, mpmath.mpc):
        if abs(v.imag) > TOLERANCE * max(1, abs(v.real)):
            return None
        v = v.real
    return mpmath.mpf(v)


def main():
    probe = sys.argv[1]
    with open(TABLE, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    entries = "".join("diff(%s,x)\n" % row[0] for row in rows)
    out = subprocess.run([probe, "cas", "--angle", "rad"], input=entries.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
    if len(out) != len(rows):
        print("expected %d result lines, got %d" % (len(rows), len(out)))
        return 1
    failures = 0
    for (expression, points, derivatives), printed in zip(rows, out):
        python = to_python(printed)
        if python is None:
            print("diff(%s,x) = %s: not a value" % (expression, printed))
            failures += 1
            continue
        for p, d in zip(points.split(), derivatives.split()):
            got = value(python, Fraction(p))
            want = mpmath.mpf(d)
            if got is None or abs(got - want) > TOLERANCE * max(1, abs(want)):
                print("diff(%s,x) = %s at x=%s: %s, sympy %s" % (expression, printed, p, got, d))
                failures += 1
                break
    print("%d of %d derivatives differ" % (failures, len(rows)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
