#!/usr/bin/env python3
"""The recursion table and the Σ sums (`qvprobe graph`'s `seq` lines)
against exact arithmetic with Python's fractions.

Cases drawn from a fixed seed: a first-order linear recursion
a(n+1) = p·a(n) + q·n + r from a0, a second-order one
a(n+2) = p·a(n+1) + q·a(n) + r from a0, a1, and an explicit polynomial of
degree at most 3, each with small integer coefficients, over a random range
with Σ display on and a random comparison column (Dfrn, Quot, Sum). Every
cell (terms, running sums, comparison values) must equal the exact value
within 1E-12 relative (the kernel rounds to 15 digits); the Σ of a random
stepped run must too. QV_ORACLE_SCALE (0 < s <= 1) draws that share of the
cases.

Usage: sequence_oracle.py PROBE
"""

import os
import random
import subprocess
import sys
from fractions import Fraction

CASES = 40
SUB_N, PLUS, SUB = "\\xec\\xfe", "\\xec\\xfa", ["\\xec\\xf0", "\\xec\\xf1", "\\xec\\xf2"]
A, A1 = "a" + SUB_N, "a" + SUB_N + PLUS + SUB[1]


def term(c):
    return f"({c})"


def case(rng):
    kind = rng.choice(["first", "second", "explicit"])
    start, end = sorted(rng.sample(range(0, 9), 2))
    display = rng.choice([0, 1, 2, 4])
    lines = [f"seq range {start} {end}", "seq sigma 1", f"seq display {display}"]
    n_max = 12
    if kind == "first":
        p, q, r, a0 = (rng.randint(-3, 3) for _ in range(4))
        lines += ["seq kind 0", "seq page 0", f"seq start 1 1 {a0}",
                  f"seq def 1 3136 {term(p)}*{A}+{term(q)}*n+{term(r)}", "seq select 1 3136 1"]
        terms = [Fraction(a0)]
        for n in range(n_max):
            terms.append(p * terms[-1] + q * n + r)
    elif kind == "second":
        p, q, r, a0, a1 = (rng.randint(-3, 3) for _ in range(5))
        lines += ["seq kind 2", "seq page 0", f"seq start 1 1 {a0}", f"seq start 1 2 {a1}",
                  f"seq def 1 3138 {term(p)}*{A1}+{term(q)}*{A}+{term(r)}", "seq select 1 3138 1"]
        terms = [Fraction(a0), Fraction(a1)]
        for n in range(n_max):
            terms.append(p * terms[-1] + q * terms[-2] + r)
    else:
        cs = [rng.randint(-5, 5) for _ in range(rng.randint(1, 4))]
        text = "+".join(term(c) if i == 0 else f"{term(c)}*n^{i}" for i, c in enumerate(cs))
        lines += ["seq page 1", f"seq def 1 3140 {text}", "seq select 1 3140 1"]
        terms = [sum(Fraction(c) * n ** i for i, c in enumerate(cs)) for n in range(n_max + 1)]
    # Explicit sums count from SqStart, recursive ones from the first term.
    first = start if kind == "explicit" else 0
    rows = []
    for n in range(start, end + 1):
        row = [Fraction(n), terms[n], sum(terms[first:n + 1])]
        if display:
            if n == start:
                row.append(None)
            else:
                t, b = terms[n], terms[n - 1]
                if display == 1:
                    row.append(t - b)
                elif display == 2:
                    row.append(None if b == 0 else t / b)
                else:
                    row.append(t + b)
        rows.append(row)
    step = rng.randint(1, 3)
    lo = rng.randint(0, 4)
    hi = lo + rng.randint(0, 5)
    expected_sum = sum(terms[n] for n in range(lo, hi + 1, step))
    lines.append("seq table")
    lines.append(f"seq sum {4 if kind == 'explicit' else 1} {lo} {hi} {step}")
    return "\n".join(lines) + "\n", rows, expected_sum


def close(got, want):
    if want is None:
        return got == "undef"
    if got == "undef":
        return False
    g = Fraction(got.replace("E", "e")) if "E" in got else Fraction(got)
    if want == 0:
        return abs(g) < Fraction(1, 10 ** 12)
    return abs(g - want) <= abs(want) * Fraction(1, 10 ** 12)


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(135)
    failures = 0
    count = max(1, int(CASES * scale))
    for index in range(count):
        script, rows, expected_sum = case(rng)
        out = subprocess.run([probe, "graph"], input=script, capture_output=True, text=True, check=True).stdout
        lines = out.splitlines()
        header = next((i for i, l in enumerate(lines) if l.startswith("code=") and "rows=" in l), None)
        if header is None:
            print(f"case {index}: no table\n{script}{out}")
            failures += 1
            continue
        got_rows = [l.split(" ", 2)[2].split("|") for l in lines[header + 1:header + 1 + len(rows)]]
        for want, got in zip(rows, got_rows):
            if len(want) != len(got) or not all(close(g, w) for g, w in zip(got, want)):
                print(f"case {index}: row {got} != {want}\n{script}")
                failures += 1
                break
        last = lines[-1]
        value = last.split("value=")[1] if "value=" in last else None
        if value is None or not close(value, expected_sum):
            print(f"case {index}: sum {last} != {expected_sum}\n{script}")
            failures += 1
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
