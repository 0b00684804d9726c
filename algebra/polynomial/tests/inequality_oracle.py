#!/usr/bin/python3
"""solve for inequalities through `qvprobe cas`, compared with sympy's solveset.

Random polynomial and rational inequalities in x whose critical points are
rational, solved for x in Real mode. The printed solution set and sympy's
solveset over S.Reals must agree at every point of the grid -10..10 in
steps of 1/8 and at every critical point (zeros and poles).

Usage: inequality_oracle.py QVPROBE [COUNT]
"""
import os
import random
import re
import sys
from fractions import Fraction

import sympy

from probe_text import run, split_top

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X = sympy.Symbol("x")
OPS = ["<", ">", "<=", ">="]
SHOWN = {"<": "<", ">": ">", "<=": "≤", ">=": "≥"}


def text(e):
    return str(e).replace("**", "^")


def linear(rng):
    r = sympy.Rational(rng.randint(-8, 8), rng.randint(1, 3))
    return r, r.q * X - r.p


def random_inequality(rng):
    points = []
    num = sympy.Integer(rng.choice([1, 2, -1, -3]))
    for _ in range(rng.randint(1, 3)):
        r, f = linear(rng)
        num *= f ** rng.choice([1, 1, 2])
        points.append(r)
    den = sympy.Integer(1)
    if rng.random() < 0.5:
        for _ in range(rng.randint(1, 2)):
            r, f = linear(rng)
            den *= f
            points.append(r)
    return sympy.expand(num) / sympy.expand(den), rng.choice(OPS), points


def member_test(member):
    """A predicate on Fraction x for one printed alternative."""
    t = member.replace("≤", "<=").replace("≥", ">=").replace("≠", "!=").replace("·", "*").replace("^", "**")
    t = re.sub(r"(?<![<>!=])=(?!=)", "==", t)
    t = re.sub(r"(?<![\w.])(\d+(?:\.\d+)?(?:E[-+]?\d+)?)", r"Fraction('\1')", t)
    # The nested interval (a<x)<b is the chain a<x<b.
    t = t.replace("(", " ( ").replace(")", " ) ")
    m = re.fullmatch(r"\s*\(\s*(.*x.*)\s*\)\s*(<=|<)\s*(.*)", t)
    if m and "x" not in m.group(3):
        t = f"{m.group(1)} {m.group(2)} {m.group(3)}"
    t = t.replace(" and ", " and ")
    code = compile(t, member, "eval")
    return lambda x: bool(eval(code, {"Fraction": Fraction}, {"x": x}))


def parse_set(line):
    if line == "{}" or line == "No Solution" or line == "false":
        return lambda x: False
    if not (line.startswith("{") and line.endswith("}")):
        return None
    try:
        tests = [member_test(m) for m in split_top(line[1:-1])]
    except SyntaxError:
        return None
    return lambda x: any(t(x) for t in tests)


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(100 * SCALE))
    rng = random.Random(36)
    cases = [random_inequality(rng) for _ in range(count)]
    lines = [f"solve(({text(sympy.numer(f))})/({text(sympy.denom(f))}){SHOWN[op]}0,x)" for f, op, _ in cases]
    got = run(probe, lines)
    grid = [sympy.Rational(k, 8) for k in range(-80, 81)]
    failures = []
    answers = KeptAnswers.beside(__file__)
    for (f, op, points), line, asked in zip(cases, got, lines):
        at = sorted(set(grid) | set(points))

        def reference():
            # sympy's solution set and whether each point of `at` is in it.
            want = sympy.solveset(sympy.sympify(f"f {op} 0", locals={"f": f}), X, sympy.S.Reals)
            return [str(want), "".join("1" if want.contains(g) else "0" for g in at)]

        want, inside = answers.get(asked, reference)
        have = parse_set(line)
        if have is None:
            failures.append(f"{asked}: unreadable answer {line}")
            continue
        for g, expected in zip(at, inside):
            if (expected == "1") != have(Fraction(int(g.p), int(g.q))):
                failures.append(f"{asked}: {line} vs {want} at x={g}")
                break
    answers.close()
    # Not-equal relations: the printed set read as alternatives must be every
    # x but the zeros (a list {x≠a, x≠b} would read as every x).
    not_equal = ["x^2-100", "x^3-x", "(x-1)*(x+2)", "x-3", "(x-1)^2*(x+1)^2", "2*x^2-3*x-2"]
    for f, line in zip(not_equal, run(probe, [f"solve({f}≠0,x)" for f in not_equal])):
        poly = sympy.sympify(f.replace("^", "**"))
        zeros = sympy.solveset(poly, X, sympy.S.Reals)
        have = parse_set(line)
        points = sorted(set(grid) | set(zeros))
        if have is None or any(have(Fraction(int(g.p), int(g.q))) != (g not in zeros) for g in points):
            failures.append(f"solve({f}≠0,x): {line} is not every x but {zeros}")
    for f in failures[:20]:
        print(f)
    if failures:
        raise SystemExit(f"{len(failures)} of {count} inequalities disagree")
    print(f"{count} inequalities agree")


if __name__ == "__main__":
    main()
