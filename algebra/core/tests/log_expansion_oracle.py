#!/usr/bin/python3
"""Logarithms of random integers and fractions up to 10^6, expanded by
`qvprobe cas` and compared with sympy's expand_log numerically: the printed
sum of logarithms must equal ln(n) to 1e-12, every logarithm left in it must
hold a prime up to 251 or a number above 251, and a prime up to 251 may
appear only once. The verdicts on the printed lines are kept in
data/log_expansion_oracle_answers.json (written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: log_expansion_oracle.py QVPROBE [COUNT]
"""
import os
import random
import re
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

LN = re.compile(r"ln\((\d+)\)")


def read_back(text):
    mapped = text.replace("\u00b7", "*").replace("^", "**").replace("\u2212", "-")
    return sympy.sympify(mapped, locals={"ln": sympy.log})


def judge(text, value, line):
    """None when the printed expansion is right, else what to print."""
    expected = sympy.expand_log(sympy.log(value), force=True)
    try:
        got = read_back(line)
    except (sympy.SympifyError, SyntaxError, TypeError) as error:
        return f"{text}: unreadable result {line!r} ({error})"
    args = [int(a) for a in LN.findall(line)]
    small = [a for a in args if a <= 251]
    bad = [a for a in small if not sympy.isprime(a)]
    if abs(sympy.N(got - expected, 30)) > 1e-12 or bad or len(small) != len(set(small)):
        return f"{text}: got {line}"
    return None


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(20261217)
    cases = []
    for i in range(count):
        p = rng.randint(2, 10**6)
        if i % 3 == 2:
            q = rng.randint(2, 10**6)
            if sympy.gcd(p, q) == 1 and q != 1:
                cases.append((f"ln({p}/{q})", sympy.Rational(p, q)))
                continue
        cases.append((f"ln({p})", sympy.Integer(p)))
    run = subprocess.run([probe, "cas"], input="\n".join(t for t, _ in cases) + "\n",
                         capture_output=True, text=True, timeout=120, check=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(cases):
        print(f"expected {len(cases)} result lines, got {len(lines)}")
        return 1
    failures = 0
    # The verdicts are kept under the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    for (text, value), line in zip(cases, lines):
        failure = answers.get(f"{text} -> {line}", lambda: judge(text, value, line))
        if failure:
            print(failure)
            failures += 1
    answers.close()
    print(f"{len(cases) - failures} of {len(cases)} logarithms agree with sympy")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
