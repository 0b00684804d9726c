#!/usr/bin/python3
"""LU and QR through `qvprobe cas` against sympy: for random integer
matrices, L is unit lower triangular, U upper triangular and L·U holds the
rows of M (LU exchanges rows); Q·R = M, R is upper triangular and Qᴴ·Q = I,
all checked exactly.

Usage: decomposition_reference.py QVPROBE
"""
import random
import sys

import sympy

from cas_probe import run


def matrix(text):
    t = text.replace("√", "sqrt").replace("·", "*").replace("ⅈ", "I").replace("^", "**")
    return sympy.Matrix(sympy.sympify(t, rational=True))


def typed(m):
    return "[" + "".join("[" + ",".join(str(x) for x in row) + "]" for row in m) + "]"


def main():
    probe = sys.argv[1]
    rng = random.Random(103)
    lines, cases = [], []
    for case in range(40):
        n = rng.randint(2, 4)
        m = n if case % 2 == 0 else rng.randint(1, 4)
        rows = [[rng.randint(-5, 5) if rng.random() < 0.8 else 0 for _ in range(m)] for _ in range(n)]
        if case % 2 == 0:
            lines += ["LU(%s,l,u)" % typed(rows), "l", "u"]
        else:
            lines += ["QR(%s,q,r)" % typed(rows), "q", "r"]
        cases.append((case % 2 == 0, sympy.Matrix(rows)))
    out = run(probe, lines)
    failures = 0
    for k, (is_lu, mat) in enumerate(cases):
        done, a, b = out[3 * k: 3 * k + 3]
        ok = done == "done"
        if ok:
            try:
                a, b = matrix(a), matrix(b)
            except (sympy.SympifyError, TypeError, ValueError):
                ok = False
        if ok and is_lu:
            ok = (a.is_lower and all(a[i, i] == 1 for i in range(a.rows)) and b.is_upper and
                  sorted(map(tuple, (a * b).tolist())) == sorted(map(tuple, mat.tolist())))
        elif ok:
            n = mat.rows
            ok = (a.shape == (n, n) and b.shape == mat.shape and b.is_upper and
                  sympy.simplify(a * b - mat) == sympy.zeros(*mat.shape) and
                  sympy.simplify(a.H * a - sympy.eye(n)) == sympy.zeros(n, n))
        if not ok:
            failures += 1
            print("MISMATCH", lines[3 * k], "->", out[3 * k: 3 * k + 3])
    print("%d decompositions, %d mismatches" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
