#!/usr/bin/python3
"""Periodic inequalities solved through `qvprobe cas`, checked by sampling.

Each inequality in sin, cos and tan is solved for x in Real mode, in
degrees and in radians. The printed set (intervals whose ends hold the
integer constant constn(1), or rays and points) is tested at sample points
over three periods: at every sample away from the critical points the
inequality, evaluated in floating point, must hold exactly where some k in -6..6
puts the sample inside the printed set. Where the answer must stay
unsolved (sign changes that are not periodic) the printed answer must be
the inequality again. Some rows are also compared with sympy's solveset over
one period in radians; sympy's sets and their points there are kept in
data/periodic_inequality_oracle_answers.json (QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: periodic_inequality_oracle.py QVPROBE
"""
import math
import re
import sys

import sympy

from probe_text import KeptAnswers, run, split_top

# (inequality as typed, Python test of the relation with trig in radians)
ROWS = [
    ("tan(x)>1", lambda s, c, t: t > 1),
    ("tan(x)≤1", lambda s, c, t: t <= 1),
    ("tan(x)<0", lambda s, c, t: t < 0),
    ("sin(x)>1/2", lambda s, c, t: s > 0.5),
    ("sin(x)<1/2", lambda s, c, t: s < 0.5),
    ("cos(x)≥0", lambda s, c, t: c >= 0),
    ("sin(x)·cos(x)>0", lambda s, c, t: s * c > 0),
    ("sin(x)^2<1/4", lambda s, c, t: s * s < 0.25),
    ("sin(x)>0", lambda s, c, t: s > 0),
    ("1/sin(x)>0", lambda s, c, t: s > 0),
]
DOUBLE = [
    ("cos(2x)<0", lambda x: math.cos(2 * x) < 0),
    ("sin(2x)≥1/2", lambda x: math.sin(2 * x) >= 0.5),
]
# Sign changes that do not repeat: left unsolved.
UNSOLVED = ["x·sin(x)>0"]
# Compared with sympy's solveset over one period [0, p) in radians.
SYMPY = {"tan(x)>1": sympy.pi, "sin(x)>1/2": 2 * sympy.pi, "cos(2x)<0": sympy.pi, "sin(x)·cos(x)>0": sympy.pi}


def member_test(member):
    t = member.replace("≤", "<=").replace("≥", ">=").replace("·", "*").replace("^", "**").replace("π", "pi")
    t = re.sub(r"(?<![<>!=])=(?!=)", "==", t)
    t = t.replace("constn(1)", "k")
    if "constn" in t:
        raise ValueError(f"several integer constants in {member}")
    code = compile(t, member, "eval")
    return lambda x, k: bool(eval(code, {"pi": math.pi}, {"x": x, "k": k}))


def parse_set(line):
    if line in ("{}", "No Solution"):
        return lambda x: False
    if not (line.startswith("{") and line.endswith("}")) or re.search(r"sin|cos|tan", line):
        return None
    tests = [member_test(m) for m in split_top(line[1:-1])]
    return lambda x: any(t(x, k) for t in tests for k in range(-6, 7))


def near_critical(x):
    # Zeros and poles of the rows sit at multiples of π/12 (15°): samples
    # within 1e-6 of one are skipped.
    step = math.pi / 12
    return abs(x / step - round(x / step)) < 1e-6


def reference(row, period, at):
    """sympy's solution set of the row over [0, period) and whether each point of `at` is in it."""
    x = sympy.Symbol("x", real=True)
    text = row.replace("≤", "<=").replace("·", "*").replace("2x", "2*x")
    rel = sympy.sympify(text, locals={"tan": sympy.tan, "sin": sympy.sin, "cos": sympy.cos, "x": x})
    want = sympy.solveset(rel, x, sympy.Interval.Ropen(0, period))
    return [str(want), "".join("1" if want.contains(sympy.Float(v, 30)) else "0" for v in at)]


def main():
    probe = sys.argv[1]
    failures = []
    rows = [(r, (lambda test: lambda x: test(math.sin(x), math.cos(x), math.tan(x)))(f)) for r, f in ROWS] + DOUBLE
    for angle, scale in (("deg", math.pi / 180), ("rad", 1.0)):
        lines = [f"solve({r},x)" for r, _ in rows]
        got = run(probe, lines, ("--angle", angle))
        period = 360 if angle == "deg" else 2 * math.pi
        samples = [period * (-1 + j / 97.0) + period * 0.0013 for j in range(3 * 97)]
        for (row, holds), line in zip(rows, got):
            have = parse_set(line)
            if have is None:
                failures.append(f"{angle} {row}: unsolved {line}")
                continue
            for x in samples:
                if near_critical(x * scale):
                    continue
                if holds(x * scale) != have(x):
                    failures.append(f"{angle} {row}: {line} wrong at x={x}")
                    break
        for row, line in zip(UNSOLVED, run(probe, [f"solve({r},x)" for r in UNSOLVED], ("--angle", angle))):
            if "constn" in line or not line.startswith("{") or "sin(x)" not in line:
                failures.append(f"{angle} {row}: {line} should stay unsolved")
    # sympy over one period, radians.
    answers = KeptAnswers.beside(__file__)
    got = run(probe, [f"solve({r},x)" for r in SYMPY], ("--angle", "rad"))
    for (row, period), line in zip(SYMPY.items(), got):
        at = [float(period) * (j + 0.37) / 200 for j in range(200)]
        want, inside = answers.get(f"{row} over [0,{period})", lambda: reference(row, period, at))
        have = parse_set(line)
        for v, expected in zip(at, inside):
            if have is None or (expected == "1") != have(v):
                failures.append(f"sympy {row}: {line} vs {want} at x={v}")
                break
    answers.close()
    for f in failures:
        print(f)
    if failures:
        raise SystemExit(f"{len(failures)} periodic inequalities disagree")
    print(f"{len(rows) * 2 + len(SYMPY)} periodic inequalities agree")


if __name__ == "__main__":
    main()
