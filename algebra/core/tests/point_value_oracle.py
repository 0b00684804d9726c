#!/usr/bin/env python3
"""Random rational expressions and exponentials in x evaluated at points through
`qvprobe cas --at x=P` (the application interface's point evaluation, as
graphs, tables and statistics call it) against mpmath at 30 digits. The
expressions stay inside their real domain, so every value is a real number;
the kernel's decimal value must agree to 11 significant digits.

Usage: point_value_oracle.py QVPROBE
"""
import random
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30
POINTS = ["-1.5", "0.25", "2", "3.75"]
COUNT = 60


def leaf(rng):
    if rng.random() < 0.6:
        return "x", lambda x: x
    n = rng.randint(-9, 9)
    return "(%d)" % n, lambda x, n=n: mpmath.mpf(n)


def expression(rng, depth=0):
    """A text the tokeniser reads and the function that mpmath evaluates."""
    if depth >= 3 or rng.random() < 0.25:
        return leaf(rng)
    kind = rng.choice(["+", "-", "*", "/", "^", "exp"])
    a_text, a = expression(rng, depth + 1)
    if kind in "+-*":
        b_text, b = expression(rng, depth + 1)
        f = {"+": lambda x: a(x) + b(x), "-": lambda x: a(x) - b(x), "*": lambda x: a(x) * b(x)}[kind]
        return "(%s%s%s)" % (a_text, kind, b_text), f
    if kind == "/":
        # A denominator that never vanishes.
        b_text, b = expression(rng, depth + 1)
        return "(%s/((%s)^2+1))" % (a_text, b_text), lambda x: a(x) / (b(x) ** 2 + 1)
    if kind == "^":
        k = rng.randint(0, 3)
        return "(%s)^%d" % (a_text, k), lambda x: a(x) ** k
    # Bounded exponents keep the values inside the decimal range.
    return "\u2147^((%s)/((%s)^2+1))" % (a_text, a_text), lambda x: mpmath.exp(a(x) / (a(x) ** 2 + 1))


def close(got, want):
    if want == 0:
        return abs(got) < mpmath.mpf("1e-12")
    return abs(got - want) <= abs(want) * mpmath.mpf("1e-11") + mpmath.mpf("1e-13")


def main():
    rng = random.Random(142)
    cases = [expression(rng) for _ in range(COUNT)]
    text = "".join(expr + "\n" for expr, _ in cases)
    failures = 0
    for point in POINTS:
        out = subprocess.run([sys.argv[1], "cas", "--angle", "rad", "--at", "x=" + point], input=text,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        if len(out) != len(cases):
            print("x=%s: %d lines for %d cases" % (point, len(out), len(cases)))
            failures += 1
            continue
        for (expr, f), line in zip(cases, out):
            want = f(mpmath.mpf(point))
            parts = line.split()
            ok = len(parts) == 2 and parts[1] in ("0E+0", "0")
            if ok:
                try:
                    ok = close(mpmath.mpf(parts[0]), want)
                except (ValueError, TypeError):
                    ok = False
            if not ok:
                failures += 1
                print("%s at x=%s: got %r, expected %s" % (expr, point, line, mpmath.nstr(want, 15)))
    print("%d of %d differ" % (failures, len(cases) * len(POINTS)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
