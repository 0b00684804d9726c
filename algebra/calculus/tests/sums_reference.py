#!/usr/bin/python3
"""Sums and products over k = 1 .. n of 200 generated summands (polynomials,
geometric terms, and factors k + m and c^k), and sums of 100 hypergeometric
terms (factorial ratios, rational terms that telescope, polynomials times
geometric terms), through `qvprobe cas` against sympy's summation and
product, compared by value at n = 5 .. 15. sympy's answers and the verdicts
are kept in data/sums_reference_answers.json (written anew with
QV_ORACLE_KEEP_ANSWERS=1).

Usage: sums_reference.py QVPROBE
"""
import random
import re
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import (implicit_multiplication_application, parse_expr,
                                        standard_transformations)

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from printed_text import to_python  # noqa: E402

sys.path.insert(0, __file__.rsplit("/", 1)[0] + "/../../../testing")
from kept_answers import KeptAnswers  # noqa: E402

K, N = sympy.symbols("k n")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def summands():
    rng = random.Random(105)
    cases = []
    while len(cases) < 200:
        kind = rng.randrange(4)
        if kind == 0:
            coefficients = [rng.randint(-5, 5) for _ in range(rng.randint(1, 4))]
            text = "+".join("(%d)*k^%d" % (c, i) for i, c in enumerate(coefficients))
            cases.append(("sum", text))
        elif kind == 1:
            c, r = rng.randint(1, 9), rng.choice(["2", "3", "(1/2)", "(2/3)", "5"])
            cases.append(("sum", "%d*%s^k" % (c, r)))
        elif kind == 2:
            cases.append(("product", "k+%d" % rng.randint(0, 6)))
        else:
            cases.append(("product", "%d^k" % rng.randint(2, 5)))
    return cases


def hypergeometric():
    rng = random.Random(106)
    cases = []
    while len(cases) < 100:
        kind = rng.randrange(4)
        c = rng.randint(1, 6)
        m = rng.randint(1, 4)
        if kind == 0:
            cases.append(("sum", "%d*k*k!" % c if m < 3 else "%d*(k^2+1)*k!" % c))
        elif kind == 1:
            cases.append(("sum", "%d/(k*(k+%d))" % (c, m)))
        elif kind == 2:
            r = rng.choice(["2", "3", "(1/2)", "(1/3)"])
            cases.append(("sum", "(%d*k+%d)*%s^k" % (c, rng.randint(-3, 3), r)))
        else:
            cases.append(("sum", "%d*(k+%d)/(k+%d)!" % (c, m - 1, m)))
    return cases


def from_printed(text):
    text = re.sub(r"\(([^()]*)\)!", r"factorial(\1)", text)
    text = re.sub(r"(\w+)!", r"factorial(\1)", text)
    python = to_python(text, "pi")
    if python is None:
        return None
    return parse_expr(python, local_dict={"k": K, "n": N, "factorial": sympy.factorial, "E": sympy.E},
                      transformations=TRANSFORMS)


def differs(answers, kind, f, line):
    """True when the printed line differs from sympy's sum or product of f at
    some n of 5 .. 15 (or reads as no expression)."""
    got = from_printed(line)
    term = parse_expr(f.replace("^", "**"), local_dict={"k": K}, transformations=TRANSFORMS)
    want = sympy.sympify(answers.get("%s %s" % (kind, f), lambda: sympy.srepr(
        sympy.summation(term, (K, 1, N)) if kind == "sum" else sympy.product(term, (K, 1, N)))))
    return got is None or any(sympy.nsimplify(got.subs(N, m) - want.subs(N, m)) != 0 for m in range(5, 16))


def main():
    cases = summands() + hypergeometric()
    sign = {"sum": "\u2211", "product": "\u220f"}
    entries = "".join("%s(%s,k,1,n)\n" % (sign[kind], f) for kind, f in cases)
    out = subprocess.run([sys.argv[1], "cas"], input=entries.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    bad = []
    answers = KeptAnswers.beside(__file__)
    for i, (kind, f) in enumerate(cases):
        line = out[i] if i < len(out) else "(missing)"
        # The verdict is kept under the entry and the printed line.
        if answers.get("%s %s -> %s" % (kind, f, line), lambda: differs(answers, kind, f, line)):
            bad.append((kind, f, line))
    answers.close()
    for kind, f, line in bad[:5]:
        print("%s(%s) = %s" % (kind, f, line))
    print("%d of %d differ" % (len(bad), len(cases)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
