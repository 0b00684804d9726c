#!/usr/bin/python3
"""signum, abs and arg of random Gaussian rationals and integer powers of
random integer matrices, computed by `qvprobe cas --complex --angle rad` and
compared with sympy: sign, Abs and arg numerically to 1e-12, Matrix**k
exactly (k from -3 to 40; singular matrices give Undefined for negative k).
The verdicts on the printed lines are kept in data/sign_matrix_oracle_answers.json
(written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: sign_matrix_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402


def read_back(text):
    mapped = (text.replace("\u00b7", "*").replace("^", "**").replace("\u2148", "I")
              .replace("\u03c0", "pi").replace("tan\u207b\u00b9", "atan"))
    return sympy.sympify(mapped)


def read_matrix(text):
    if not text.startswith("[["):
        return None
    rows = text[2:-2].split("],[")
    return sympy.Matrix([[read_back(e) for e in row.split(",")] for row in rows])


def gaussian(rng):
    def part():
        return sympy.Rational(rng.randint(-40, 40), rng.randint(1, 12))
    while True:
        z = part() + sympy.I * part()
        if z != 0:
            return z


def typed(z):
    re, im = sympy.re(z), sympy.im(z)
    return f"({re})+({im})\u2148"


def run(probe, lines):
    out = subprocess.run([probe, "cas", "--complex", "--angle", "rad"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, timeout=240, check=True)
    return out.stdout.splitlines()


def number_right(expected, line):
    try:
        return abs(complex(sympy.N(read_back(line) - expected, 30))) <= 1e-12
    except (sympy.SympifyError, SyntaxError, TypeError, ValueError):
        return False


def power_right(m, k, line):
    if k < 0 and m.det() == 0:
        return line == "Undefined"
    if k == 0:
        return line == ("Undefined" if m.det() == 0 else
                        "[" + ",".join("[" + ",".join("1" if r == c else "0" for c in range(m.rows)) + "]"
                                       for r in range(m.rows)) + "]")
    got = read_matrix(line)
    return got is not None and got == m**k


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    rng = random.Random(20261217)
    cases = []
    for _ in range(count):
        z = gaussian(rng)
        # sympy's value is worked out only for a verdict the file lacks.
        cases.append((f"signum({typed(z)})", lambda z=z: sympy.sign(z)))
        cases.append((f"abs({typed(z)})", lambda z=z: sympy.Abs(z)))
        cases.append((f"arg({typed(z)})", lambda z=z: sympy.arg(z)))
    matrices = []
    for i in range(count):
        n = 2 + i % 2
        m = sympy.Matrix(n, n, lambda *_: rng.randint(-5, 5))
        k = rng.randint(-3, 40)
        text = "[" + "".join("[" + ",".join(str(x) for x in m.row(r)) + "]" for r in range(n)) + "]"
        matrices.append((f"{text}^({k})", m, k))
    lines = run(probe, [t for t, _ in cases] + [t for t, _, _ in matrices])
    if len(lines) != len(cases) + len(matrices):
        print(f"expected {len(cases) + len(matrices)} result lines, got {len(lines)}")
        return 1
    failures = 0
    # The verdicts are kept under the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    for (text, expected), line in zip(cases, lines):
        if not answers.get(f"{text} -> {line}", lambda: number_right(expected(), line)):
            print(f"{text}: got {line}, expected {expected()}")
            failures += 1
    for (text, m, k), line in zip(matrices, lines[len(cases):]):
        if not answers.get(f"{text} -> {line}", lambda: power_right(m, k, line)):
            print(f"{text}: got {line}")
            failures += 1
    answers.close()
    total = len(cases) + len(matrices)
    print(f"{total - failures} of {total} results agree with sympy")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
