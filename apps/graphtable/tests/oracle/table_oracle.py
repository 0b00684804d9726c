#!/usr/bin/env python3
"""The function table (`qvprobe graph`'s `table build`) against Python's decimal.

Ranges drawn from a fixed seed: a start, a step (a short decimal or a
third, a seventh) and a row count. The x of row i is step * i then plus
start, each rounded to 15 significant digits and normalised as the decimal
layer does (a carry out of a tail of 9s), and a value whose exponent is
more than 8 below the step's is 0 (rows past the first): the table's x
column must equal it digit for digit. The y column of a random polynomial
of degree at most 3 with small integer coefficients must equal the
polynomial at that x within 1E-13 relative (the kernel rounds each
operation to 15 digits). QV_ORACLE_SCALE (0 < s <= 1) draws that share of
the cases.

Usage: table_oracle.py PROBE
"""

import decimal
import os
import random
import subprocess
import sys
from decimal import Decimal

CASES = 60
D15 = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP)


def probe_number(text):
    return Decimal(text)


def normalised(x):
    """The decimal layer's normalisation of a 15-digit value: when its last
    four digits are 9991 or more they carry into the eleventh (rounding
    noise such as 0.999999999999999 becomes 1); when the 12th to 14th are 0
    the 15th is dropped."""
    if x == 0:
        return x
    sign, digits, _ = x.as_tuple()
    digits = (digits + (0,) * 15)[:15]
    unit = Decimal((0, (1,), x.adjusted() - 10))
    head = Decimal((sign, digits[:11], x.adjusted() - 10))
    if int("".join(map(str, digits[11:15]))) >= 9991:
        return D15.add(head, -unit if sign else unit)
    if digits[11:14] == (0, 0, 0):
        return Decimal((sign, digits[:14], x.adjusted() - 13))
    return x


def expected_x(start, step, i):
    x = normalised(D15.multiply(step, Decimal(i)))
    x = normalised(D15.add(x, start))
    if i > 0 and x != 0 and x.adjusted() < step.adjusted() - 8:
        x = Decimal(0)
    return x


def polynomial(rng):
    return [rng.randint(-5, 5) for _ in range(rng.randint(1, 4))]


def poly_text(coefficients):
    terms = []
    for power, c in enumerate(coefficients):
        if c == 0:
            continue
        terms.append(f"({c})*x^{power}" if power > 0 else f"({c})")
    return "+".join(terms) if terms else "0"


def poly_value(coefficients, x):
    with decimal.localcontext() as ctx:
        ctx.prec = 40
        return sum(Decimal(c) * (x ** p if p > 0 else 1) for p, c in enumerate(coefficients))


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(134)
    lines, cases = [], []
    for k in range(max(1, int(CASES * scale))):
        start = Decimal(rng.choice(["-1", "0", "2.5", "-3.75", "10", "-0.1"]))
        step_text = rng.choice(["1/3", "1/7", "0.1", "0.25", "-1/3", "2/3", "0.01"])
        num, _, den = step_text.partition("/")
        step = D15.divide(Decimal(num), Decimal(den or "1"))
        rows = rng.randint(2, 12)
        end = D15.add(start, D15.multiply(step, Decimal(rows - 1)))
        coefficients = polynomial(rng)
        lines += ["fn delete all", f"fn store 1 3123 1 0 633F {poly_text(coefficients)}",
                  f"table range {start} {end} {step}", "table build"]
        cases.append((start, step, end, coefficients))
    out = subprocess.run([probe, "graph"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    builds, current = [], None
    for line in out:
        if line.startswith("code=") and "rows=" in line:
            current = []
            builds.append(current)
        elif line.startswith("code=") and line != "code=0":
            builds.append(None)
            current = None
        elif line.startswith("row ") and current is not None:
            current.append(line.split(" ", 2)[2].split("|"))
    failures = 0
    if len(builds) != len(cases):
        print(f"expected {len(cases)} tables, got {len(builds)}")
        return 1
    for (start, step, end, coefficients), rows in zip(cases, builds):
        if rows is None:
            print(f"range {start} {end} {step}: no table")
            failures += 1
            continue
        for i, (x_text, y_text) in enumerate(rows):
            x = probe_number(x_text)
            want = expected_x(start, step, i)
            if x != want:
                print(f"range {start} {end} {step} row {i + 1}: x {x_text}, expected {want}")
                failures += 1
            y = poly_value(coefficients, want)
            got = probe_number(y_text)
            tolerance = max(abs(y), Decimal(1)) * Decimal("1E-13")
            if abs(got - y) > tolerance:
                print(f"{poly_text(coefficients)} at {want}: {y_text}, expected {y}")
                failures += 1
    print(f"{len(cases)} tables, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
