#!/usr/bin/env python3
"""Checks the table of step pairs in verify_check_test.cpp against sympy: for
each pair (first line, step, mode, expected verdict) sympy's
simplify(first - step) == 0 must agree with the verdict the test expects
from the kernel (in the positive-real mode the symbols are positive)."""
import re
import sys
from pathlib import Path

import sympy

ROW = re.compile(r'\{"([^"]*)", "([^"]*)", (\d), (true|false)\}')


def main() -> int:
    source = Path(__file__).with_name("verify_check_test.cpp").read_text(encoding="utf-8")
    table = source[source.index("const Pair kPairs[]"):]
    table = table[:table.index("};")]
    rows = ROW.findall(table)
    if not rows:
        print("no pairs found")
        return 1
    failures = 0
    for first, step, mode, verdict in rows:
        positive = mode == "2"
        x = sympy.Symbol("x", positive=True) if positive else sympy.Symbol("x")
        names = {"x": x}
        a = sympy.sympify(first.replace("^", "**"), locals=names, rational=True)
        b = sympy.sympify(step.replace("^", "**"), locals=names, rational=True)
        equal = sympy.simplify(a - b) == 0
        if equal != (verdict == "true"):
            print(f"{first} / {step} mode {mode}: sympy says {equal}, the table {verdict}")
            failures += 1
    print(f"{len(rows)} pairs, {failures} disagreeing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
