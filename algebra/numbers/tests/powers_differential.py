#!/usr/bin/python3
"""Differential test of exact rational powers and toFrac against Python.

Usage: powers_differential.py QVPROBE [--seed N] [--cases N]

For random integers n <= 10^6 and exponents p/q with q <= 12, the kernel's
exact n^(p/q) (typed through `qvprobe cas`) must agree with n**(p/q)
computed by mpmath to 1e-12 relative, and every radical b^(u/v) it leaves
must have a v-th-power-free radicand b^|u| (checked with sympy.factorint).
toFrac of random terminating decimals of 1 to 15 significant digits must
equal Fraction(Decimal(text)); a decimal that fills all 15 digits may instead
give the shorter fraction that the fraction search finds: a denominator
below 10^15 and the same value to 1e-13.
"""
import argparse
import random
import re
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

import mpmath
import sympy

mpmath.mp.dps = 40
RADICAL = re.compile(r"(\d+)\^\((-?\d+)/(\d+)\)")


def run(probe, lines):
    out = subprocess.run([probe, "cas"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), "one result a line"
    return out


def value(shown):
    text = shown.replace("\u00b7", "*").replace("^", "**")
    text = re.sub(r"(\d+)", r"mpf(\1)", text)
    return eval(text, {"mpf": mpmath.mpf})


def q_free(b, u, v):
    return all(e * abs(u) < v for e in sympy.factorint(b).values())


def close_fraction(got, text):
    """A short fraction in place of a decimal of 15 significant digits:
    denominator below 10^15, the same value to 1e-13 (the search's
    precision)."""
    d = Decimal(text)
    if len(d.normalize().as_tuple().digits) < 15:
        return False
    return got.denominator < 10 ** 15 and abs(got - Fraction(d)) <= abs(Fraction(d)) * Fraction(1, 10 ** 13)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("probe")
    ap.add_argument("--seed", type=int, default=24)
    ap.add_argument("--cases", type=int, default=300)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    failures = []

    cases = []
    for _ in range(args.cases):
        q = rng.randint(1, 12)
        p = rng.choice([i for i in range(-12, 13) if i != 0])
        cases.append((rng.randint(1, 10 ** 6), p, q))
    lines = [f"{n}^({p}/{q})" for n, p, q in cases]
    for (n, p, q), line, shown in zip(cases, lines, run(args.probe, lines)):
        want = mpmath.mpf(n) ** (mpmath.mpf(p) / q)
        try:
            got = value(shown)
        except Exception as e:  # a form the converter cannot read is a failure too
            failures.append(f"{line}: unreadable {shown!r} ({e})")
            continue
        if abs(got - want) > mpmath.mpf("1e-12") * abs(want):
            failures.append(f"{line}: {shown} = {got}, want {want}")
        for b, u, v in RADICAL.findall(shown):
            if not q_free(int(b), int(u), int(v)):
                failures.append(f"{line}: radicand of {b}^({u}/{v}) holds a {v}-th power")

    texts = []
    for _ in range(args.cases):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 15))).lstrip("0") or "0"
        point = rng.randint(-8, 20)
        d = Decimal(digits).scaleb(-point)
        text = format(d, "f")
        if rng.random() < 0.3:
            text = "-" + text
        texts.append(text)
    lines = [f"toFrac({t})" for t in texts]
    for text, line, shown in zip(texts, lines, run(args.probe, lines)):
        want = Fraction(Decimal(text))
        try:
            got = Fraction(shown.replace("\u2212", "-"))
        except ValueError:
            failures.append(f"{line}: unreadable {shown!r}")
            continue
        if got != want and not close_fraction(got, text):
            failures.append(f"{line}: {shown}, want {want}")

    for f in failures[:40]:
        print(f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
