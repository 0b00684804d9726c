#!/usr/bin/python3
"""Equations solved by inverting their outer function, through `qvprobe cas`.

Each equation is solved in Real mode with angles in radians; every printed
solution x = s is put back into the equation with sympy and the two sides
must agree to 1e-9. Integer constants constn(k) of periodic families are
sampled at k = -3..3. An expected number of solutions (families counted
once) guards against answers that are merely missing; where sympy's
solveset over the reals gives a finite set, the solutions must be that set.
The verdicts on the printed lines are kept in data/inversion_oracle_answers.json
(written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: inversion_oracle.py QVPROBE
"""
import re
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

from probe_text import KeptAnswers

# (equation, number of solutions)
ROWS = [
    ("ⅇ^x=2", 1),
    ("2^x=8", 1),
    ("10^x=5", 1),
    ("3^(2x+1)=7", 1),
    ("ln(x)=2", 1),
    ("ln(2x-1)=3", 1),
    ("log(x)=2", 1),
    ("√(x+1)=3", 1),
    ("(x+1)^(1/3)=2", 1),
    ("x^(3/2)=8", 1),
    ("2ⅇ^(x-1)-6=0", 1),
    ("sin(x)=1/2", 2),
    ("cos(x)=1/2", 2),
    ("tan(x)=1", 1),
    ("sin(2x)=√(3)/2", 2),
    ("cos(x+1)=0", 1),
    ("sin(x)+cos(x)+1=0", 2),
    ("sin(x)+cos(x)=1", 2),
    ("tan(x)=sin(x)", 1),
    ("sinh(x)=1", 1),
    ("tan⁻¹(x)=1", 1),
    ("x^(2/3)=4", 2),
    ("x^(4/3)=16", 2),
    ("√(x+1)=x-1", 1),
    ("√(2x+3)=x", 1),
    ("√(x)+√(x+5)=5", 1),
    ("√(x^2-1)=x+1", 1),
    ("4^x-2^x-2=0", 1),
    ("9^x-4·3^x+3=0", 2),
    ("2^x=3^(x-1)", 1),
    # The base rewrite of 2^(x+1) evaluates back to the equation: divided instead.
    ("2^(x+1)=3^x", 1),
    ("2·2^x=5^x", 1),
    # Squaring √x beside x^(1/4) brings √x back: left to the numeric solver.
    ("2√(x)+3x^(1/4)-2=0", 1),
    ("x^(1/2)+x^(1/4)-6=0", 1),
    ("ln(x)+ln(x-1)=0", 1),
    ("ln(x·(x-1))=ln(x+3)", 2),
    ("ln(x^2)-ln(x+1)=0", 2),
    ("abs(x-1)=2", 2),
]

NAMES = {"ln": sympy.log, "LOG10": lambda v: sympy.log(v, 10), "E": sympy.E, "pi": sympy.pi, "sqrt": sympy.sqrt,
         "asin": sympy.asin, "asinh": sympy.asinh, "acos": sympy.acos, "atan": sympy.atan}


def to_sympy(text, k=None):
    t = text.replace("ⅇ", "E").replace("π", "pi").replace("·", "*").replace("^", "**")
    t = t.replace("√", "sqrt").replace("log(", "LOG10(").replace("ln(", "ln(")
    t = t.replace("sinh⁻¹", "asinh").replace("sin⁻¹", "asin").replace("cos⁻¹", "acos").replace("tan⁻¹", "atan")
    if k:
        t = re.sub(r"constn\((\d+)\)", lambda m: f"({k[int(m.group(1)) - 1]})", t)
    return parse_expr(t, local_dict=dict(NAMES, x=sympy.Symbol("x")), transformations="all")


def real_branch(expr):
    """Odd roots taken real, as Real mode does: (-8)^(2/3) = 4."""
    return expr.replace(
        lambda e: e.is_Pow and e.exp.is_Rational and not e.exp.is_Integer and e.exp.q % 2 == 1,
        lambda e: sympy.real_root(e.base ** e.exp.p, e.exp.q))


def residual_at(difference, value):
    x = sympy.Symbol("x")
    return complex(sympy.N(real_branch(difference.subs(x, value)), 30))


def judge(eq, count, line):
    """What the printed solutions of eq fail on (nothing when they pass)."""
    if not (line.startswith("{") and line.endswith("}")):
        return [f"{eq}: {line}"]
    failures = []
    x = sympy.Symbol("x")
    parts = line[1:-1].split(",x=")
    parts = [p[2:] if p.startswith("x=") else p for p in parts]
    if len(parts) != count:
        failures.append(f"{eq}: {len(parts)} solutions in {line}, want {count}")
    left, right = (to_sympy(side) for side in eq.split("="))
    if "constn" not in line:
        reference = sympy.solveset(sympy.Eq(left, right), x, sympy.S.Reals)
        if isinstance(reference, sympy.FiniteSet):
            # Only the reference values at which the equation holds in
            # the reals (solveset may combine logarithms first).
            want = sorted(float(sympy.N(v, 30)) for v in reference if abs(residual_at(left - right, v)) < 1e-9)
            have = sorted(float(sympy.N(to_sympy(p), 30)) for p in parts)
            if len(want) != len(have) or any(abs(a - b) > 1e-9 * max(1, abs(a)) for a, b in zip(want, have)):
                failures.append(f"{eq}: {have} but sympy solveset gives {want}")
    for part in parts:
        highest = max([int(n) for n in re.findall(r"constn\((\d+)\)", part)], default=0)
        for k in range(-3, 4) if highest else [0]:
            ks = [k] * highest
            value = to_sympy(part, ks)
            residual = residual_at(left - right, value)
            if abs(residual) > 1e-9:
                failures.append(f"{eq}: x={part} (k={ks}) leaves {residual}")
    return failures


def main():
    probe = sys.argv[1]
    lines = [f"solve({eq},x)" for eq, _ in ROWS]
    out = subprocess.run([probe, "cas", "--angle", "rad"], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, timeout=600)
    got = out.stdout.splitlines()
    if len(got) != len(lines):
        raise SystemExit(f"expected {len(lines)} lines, got {len(got)}: {out.stderr}")
    failures = []
    answers = KeptAnswers.beside(__file__)
    for (eq, count), entry, line in zip(ROWS, lines, got):
        # The verdict (what the line fails on) is kept under the entry and the printed line.
        failures += answers.get(f"rad {entry} -> {line}", lambda: judge(eq, count, line))
    answers.close()
    for f in failures:
        print(f)
    if failures:
        raise SystemExit(1)
    print(f"{len(ROWS)} equations checked")


if __name__ == "__main__":
    main()
