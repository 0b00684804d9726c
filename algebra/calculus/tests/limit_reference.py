#!/usr/bin/python3
"""lim against sympy: every entry of tests/data/limit_reference.tsv (written
by tools/gen/gen_limit_reference.py) runs through
`qvprobe cas --angle rad --complex` (complex mode, as sympy's limits are);
the printed result is read back into sympy and compared by meaning with the
table's answer: equal infinities, or a difference that simplifies to 0 or is
below 1e-10. An answer "Undefined" or "unevaluated" (an oscillation) is met
by either of the two. An entry the kernel leaves unevaluated where sympy
finds a value must be listed in tests/data/limit_reference_open.txt (the
methods that would decide it are stand-ins still); a listed entry that is
decided now must be taken off the list.

Usage: limit_reference.py QVPROBE
"""
import os
import subprocess
import sys

import sympy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printed_text  # noqa: E402
from sympy import (E, Add, Integer, Mul, Pow, Rational, Symbol, exp, log, oo, pi, sqrt)  # noqa: F401

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "data", "limit_reference.tsv")
OPEN = os.path.join(HERE, "data", "limit_reference_open.txt")
INF = "\u221e"
NO_NUMBER = ("Undefined", "unevaluated")

SCOPE = {"E": E, "pi": pi, "log": log, "exp": exp, "sqrt": sqrt, "oo": oo, "Integer": Integer,
         "Rational": Rational, "Add": Add, "Mul": Mul, "Pow": Pow, "Symbol": Symbol}


def kind_of(text):
    if text.startswith("ERROR"):
        return "error"
    if "lim(" in text:
        return "unevaluated"
    if text == "Undefined":
        return "Undefined"
    return "value"


def to_sympy(text):
    python = printed_text.to_python(text.replace(INF, "oo"), "pi")
    return None if python is None else sympy.sympify(python.replace("ln(", "log("), locals=SCOPE)


def same(value, answer):
    if value in (oo, -oo) or answer in (oo, -oo):
        return value == answer
    difference = sympy.simplify(value - answer)
    if difference == 0:
        return True
    number = sympy.N(difference)
    return number.is_number and abs(number) < 1e-10


def main():
    probe = sys.argv[1]
    with open(TABLE, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    with open(OPEN, encoding="utf-8") as f:
        known_open = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    entries = "".join(row[0] + "\n" for row in rows)
    out = subprocess.run([probe, "cas", "--angle", "rad", "--complex"], input=entries.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
    if len(out) != len(rows):
        print("expected %d result lines, got %d" % (len(rows), len(out)))
        return 1
    failures = 0
    for (entry, answer), text in zip(rows, out):
        kind = kind_of(text)
        problem = None
        if answer in NO_NUMBER:
            if kind not in NO_NUMBER:
                problem = "sympy: %s" % answer
        elif kind == "unevaluated":
            if entry not in known_open:
                problem = "left unevaluated, sympy gives %s" % answer
        elif entry in known_open:
            problem = "decided now: take it off the open list"
        elif kind != "value":
            problem = "sympy gives %s" % answer
        else:
            value = to_sympy(text)
            expected = sympy.sympify(answer, locals=SCOPE)
            if value is None or not same(value, expected):
                problem = "sympy gives %s" % expected
        if problem is not None:
            failures += 1
            print("%s -> %s: %s" % (entry, text, problem))
    print("%d entries, %d failures, %d open" % (len(rows), failures, len(known_open)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
