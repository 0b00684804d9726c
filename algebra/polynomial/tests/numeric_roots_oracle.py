#!/usr/bin/python3
"""Numeric polynomial roots of solve through `qvprobe cas`, against mpmath.

Random integer polynomials of degree 5 to 8 (most without rational roots, so
solve takes the numeric route) are solved in Real mode and in Complex mode
(`--complex`). Every printed root must lie within 1e-8 (relative) of a root
of mpmath.polyroots, and every root mpmath finds (the real ones alone in Real
mode) must be printed.

Usage: numeric_roots_oracle.py QVPROBE [COUNT]
"""
import random
import re
import subprocess
import sys

import mpmath

mpmath.mp.dps = 40


def poly_text(coefficients):
    n = len(coefficients) - 1
    parts = []
    for i, c in enumerate(coefficients):
        if c == 0:
            continue
        d = n - i
        term = str(c) if d == 0 else f"{c}*x^{d}" if d > 1 else f"{c}*x"
        parts.append(term)
    return "+".join(parts).replace("+-", "-")


def parse_number(text):
    text = (text.replace("ⅈ", "I").replace("·", "*").replace("ᴱ", "e").replace("E", "e").replace("^", "**")
            .replace("−", "-"))
    text = re.sub(r"(\d)I", r"\1*I", text)
    return complex(eval(text, {"__builtins__": {}}, {"I": 1j}))


def parse_solutions(line):
    if line in ("No Solution", "{}"):
        return []
    if not (line.startswith("{") and line.endswith("}")):
        return None
    values = []
    for part in line[1:-1].split(","):
        if not part.startswith("x="):
            return None
        values.append(parse_number(part[2:]))
    return values


def close(a, b):
    return abs(a - b) <= 1e-8 * max(1.0, abs(b))


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    rng = random.Random(141)
    cases = []
    for _ in range(count):
        n = rng.randint(5, 8)
        coefficients = [rng.choice([1, 2, -1, 3])] + [rng.randint(-9, 9) for _ in range(n)]
        if coefficients[-1] == 0:
            coefficients[-1] = 1
        cases.append(coefficients)
    failures = 0
    for options, real_only in (([], True), (["--complex"], False)):
        lines = [f"solve({poly_text(c)}=0,x)" for c in cases]
        out = subprocess.run([probe, "cas", *options], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, timeout=600)
        answers = out.stdout.splitlines()
        if len(answers) != len(lines):
            print(f"expected {len(lines)} answers, got {len(answers)}")
            return 1
        for coefficients, line, answer in zip(cases, lines, answers):
            expected = [complex(r) for r in mpmath.polyroots(coefficients, maxsteps=200, extraprec=200)]
            if real_only:
                expected = [z.real for z in expected if abs(z.imag) < 1e-12]
            got = parse_solutions(answer)
            ok = got is not None and all(any(close(g, e) for e in expected) for g in got) and all(
                any(close(g, e) for g in got) for e in expected)
            if not ok:
                failures += 1
                print(f"{options} {line}: {answer} vs {expected}")
    total = 2 * len(cases)
    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
