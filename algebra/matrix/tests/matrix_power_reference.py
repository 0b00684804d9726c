#!/usr/bin/python3
"""Integer powers of square matrices with exponents far past 32767 (and
negative ones) through `qvprobe cas`, compared exactly with sympy's
Matrix power: the work follows the exponent's bits, so that the unipotent
and nilpotent matrices, whose powers stay small, answer whatever the
exponent's size.

Usage: matrix_power_reference.py QVPROBE
"""
import subprocess
import sys

import sympy

CASES = [
    ([[1, 1], [0, 1]], 100000),
    ([[1, 1], [0, 1]], -100000),
    ([[1, 1], [0, 1]], 10 ** 20),
    ([[1, 2], [0, 1]], 40000),
    ([[1, 1, 0], [0, 1, 1], [0, 0, 1]], 65537),
    ([[0, 1], [0, 0]], 123456),
    ([[-1, 0], [0, 1]], 99999),
    ([[0, 1], [1, 0]], 2 ** 40 + 1),
    ([[1, 3], [0, -1]], 50001),
    ([[2, 1], [1, 1]], 45),
    ([[1, 2], [3, 4]], -3),
]


def typed(rows):
    return "[" + "".join("[" + ",".join(str(x) for x in row) + "]" for row in rows) + "]"


def main():
    probe = sys.argv[1]
    entries = ["%s^(%d)" % (typed(rows), n) for rows, n in CASES]
    out = subprocess.run([probe, "cas"], input="".join(e + "\n" for e in entries).encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
    failures = 0
    for (rows, n), entry, printed in zip(CASES, entries, out):
        want = sympy.Matrix(rows) ** n
        try:
            got = sympy.Matrix(sympy.sympify(printed, rational=True))
        except (sympy.SympifyError, TypeError, ValueError):
            got = None
        if got != want:
            failures += 1
            print("FAIL %s: printed %s, sympy %s" % (entry, printed, want.tolist()))
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
