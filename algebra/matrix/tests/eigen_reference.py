#!/usr/bin/python3
"""eigVl and eigVc through `qvprobe cas --complex` against mpmath.eig for
random integer matrices of 2 to 8 rows (the solver road below 7 rows, the
QR iteration from 7 up). The eigenvalues must come in the command's order
(decreasing real part, a real value before a complex one with the same real
part, then decreasing imaginary part) and each must match the reference
within 1e-9; the probe prints ten digits, so each entry asks for the
difference to the reference typed with 20 digits. Every eigVc column v
must satisfy ||M·v − λ·v|| <= 1e-8 and ||v|| = 1 (its ten printed
digits are close enough for both). mpmath's eigenvalues are kept in
data/eigen_reference_answers.json (written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: eigen_reference.py QVPROBE
"""
import os
import random
import sys

import mpmath

from cas_probe import run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

mpmath.mp.dps = 40


def typed(m):
    return "[" + "".join("[" + ",".join(str(x) for x in row) + "]" for row in m) + "]"


def number(text):
    t = text.replace("·", "*").replace("−", "-").replace("ᴱ", "e")
    t = t.replace("*ⅈ", "*1j").replace("ⅈ", "1j")
    return complex(eval(t, {"__builtins__": {}}))


def items(text):
    """The entries of a printed list or the rows of a printed matrix."""
    if not text.startswith(("{", "[")):
        raise ValueError(text)
    if text.startswith("{"):
        return [number(x) for x in text[1:-1].split(",")]
    return [[number(x) for x in row.split(",")] for row in text[2:-2].split("],[")]


def ordered(values):
    """The command's order, with real parts equal within 1e-9 taken as equal."""
    key = lambda z: (-round(float(z.real), 9), abs(z.imag) > 1e-12, -float(z.imag))
    return sorted(values, key=key)


def main():
    probe = sys.argv[1]
    rng = random.Random(104)
    answers = KeptAnswers.beside(__file__)
    cases = []
    for case in range(max(20, int(100 * SCALE))):
        n = 2 + case % 7
        rows = [[rng.randint(-5, 5) for _ in range(n)] for _ in range(n)]
        # mpmath's eigenvalues in the command's order, as [real, imaginary] pairs.
        ref = answers.get(typed(rows), lambda: [[z.real, z.imag] for z in ordered(
            [complex(z) for z in mpmath.eig(mpmath.matrix(rows), left=False, right=False)])])
        cases.append((rows, [complex(re, im) for re, im in ref]))
    answers.close()
    value_lines = []
    for rows, ref in cases:
        typed_ref = "{" + ",".join("(%.20f)+(%.20f)ⅈ" % (z.real, z.imag) for z in ref) + "}"
        value_lines.append("eigVl(%s)-%s" % (typed(rows), typed_ref))
    differences = run(probe, value_lines, ("--complex",))
    vectors = run(probe, ["eigVc(%s)" % typed(rows) for rows, _ in cases], ("--complex",))
    failures = 0
    for (rows, ref), diff, vec in zip(cases, differences, vectors):
        problem = None
        try:
            d = items(diff)
            if len(d) != len(ref) or max(abs(x) for x in d) > 1e-9:
                problem = "eigenvalues differ by %s" % diff
            v = items(vec)
            n = len(rows)
            for k, lam in enumerate(ref):
                col = [v[i][k] for i in range(n)]
                res = max(abs(sum(rows[i][j] * col[j] for j in range(n)) - lam * col[i]) for i in range(n))
                length = sum(abs(c) ** 2 for c in col) ** 0.5
                if res > 1e-8 or abs(length - 1) > 1e-9:
                    problem = "column %d: residual %.3g, length %.12g" % (k + 1, res, length)
        except (ValueError, SyntaxError, NameError, TypeError, IndexError) as e:
            problem = "unreadable %r (%s / %s)" % (e, diff, vec)
        if problem:
            failures += 1
            print("MISMATCH", typed(rows), problem)
    print("%d matrices, %d mismatches" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
