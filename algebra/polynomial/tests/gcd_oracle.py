#!/usr/bin/python3
"""combine of sums of fractions (the result minus the input simplifies to 0),
numerator over denominator of such sums (equal to the sum), collect of
random polynomials in x, y, x·y or x + 1 (equal to the input once expanded), and gcd and lcm of random polynomials in x and y (degree at most 6,
coefficients at most 100), built as products of random factors so that
they share some, computed by `qvprobe cas` and compared with sympy: the gcd
must equal sympy's up to sign, the lcm up to sign. Fixed squarefree tests
gcd(F, F') of degree 89 to 104 (F = a²·b) come too: their subresultant
sequences outgrow the kernel's integers. The printed result is
read back with sympy; a line that fails to read or disagrees is reported.
sympy's verdicts on the printed lines are kept in data/gcd_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 adds those it lacks).

Usage: gcd_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy

from rational_compare import same_rational_function

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X, Y = sympy.symbols("x y")


# (a, b) of F = a²·b for gcd(F, F'): the first is the denominator the integral
# of (x^29+1)/(x^30+x+1) meets by parts.
SQUAREFREE = [
    ("x^30+x+1", "x^29+1"),
    ("x^35-2*x^19", "x^34-2*x^33-2*x"),
    ("x^33-2*x^16-2*x^15", "x^31-2*x^14"),
]


def factor(rng):
    terms = []
    for _ in range(rng.randint(1, 3)):
        c = rng.randint(-9, 9) or 1
        a, b = rng.randint(0, 2), rng.randint(0, 1)
        terms.append(c * X**a * Y**b)
    f = sympy.expand(sum(terms))
    return f if f.free_symbols else X + 1


def poly(rng, shared):
    """shared times a number and up to two random factors, expanded; the
    product is taken as polynomials in x and y (the same expanded sum as
    multiplying the expressions and expanding, at a fraction of the cost)."""
    p = sympy.Poly(shared, X, Y) * rng.randint(1, 10)
    for _ in range(rng.randint(0, 2)):
        p *= sympy.Poly(factor(rng), X, Y)
    if p.total_degree() > 6 or max(abs(c) for c in p.coeffs()) > 100:
        return sympy.expand(shared * (X + rng.randint(1, 5)))
    return p.as_expr()


def text(e):
    return str(e).replace("**", "^")


def read(s):
    return sympy.sympify(s.replace("·", "*").replace("^", "**"), locals={"x": X, "y": Y})


def verdict(op, a, b, got):
    """What is wrong with got, the printed answer of op(a) or op(a,b) ("" if nothing)."""
    want = {"gcd": sympy.gcd, "lcm": sympy.lcm}[op](a, b) if op in ("gcd", "lcm") else a
    try:
        g = read(got)
        if op in ("combine", "numerator"):
            ok = same_rational_function(g, want, [X, Y], sympy.simplify)
        elif op == "collect":
            ok = sympy.expand(g - want) == 0
        else:
            ok = sympy.expand(g - want) == 0 or sympy.expand(g + want) == 0
    except Exception:  # noqa: BLE001 - any unreadable line is a failure
        ok = False
    return "" if ok else f"{op}({text(a)}, {text(b) if b is not None else ''}): got {got}, sympy {want}"


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(200 * SCALE))
    rng = random.Random(30)
    cases = []
    for _ in range(count):
        shared = factor(rng)
        a, b = poly(rng, shared), poly(rng, shared)
        cases.append(("gcd", a, b))
        if len(cases) % 4 == 0:
            cases.append(("lcm", a, b))
    for _ in range(count // 4):
        parts = [factor(rng) / factor(rng) for _ in range(rng.randint(2, 3))]
        e = sum(parts[1:], parts[0])
        cases.append(("combine", e, None))
        cases.append(("numerator", e, None))
    for i in range(count // 4):
        e = poly(rng, factor(rng))
        cases.append(("collect", e, (X, Y, X * Y, X + 1)[i % 4]))
    for a, b in SQUAREFREE:
        f = sympy.expand(read(a) ** 2 * read(b))
        cases.append(("gcd", f, sympy.diff(f, X)))
    entries = [f"{op}({text(a)})" if b is None else f"{op}({text(a)},{text(b)})" for op, a, b in cases]
    lines = "".join(entry + "\n" for entry in entries)
    # numerator and denominator come on two lines: the quotient is compared.
    lines = "".join(
        line + "\n" + line.replace("numerator(", "denominator(", 1) + "\n" if line.startswith("numerator(") else line + "\n"
        for line in lines.splitlines()
    )
    out = subprocess.run([probe, "cas"], input=lines, capture_output=True, text=True, timeout=600).stdout.splitlines()
    merged = []
    it = iter(out)
    for op, _, _ in cases:
        got = next(it, "")
        if op == "numerator":
            got = f"({got})/({next(it, '')})"
        merged.append(got)
    bad = 0
    # A verdict depends on the entry and the printed line (for numerator, the quotient).
    answers = KeptAnswers.beside(__file__)
    for (op, a, b), entry, got in zip(cases, entries, merged):
        failure = answers.get(f"{entry} -> {got}", lambda: verdict(op, a, b, got))
        if failure:
            bad += 1
            print(failure)
    answers.close()
    if len(out) != len(lines.splitlines()):
        print(f"{len(out)} lines for {len(lines.splitlines())} entries")
        bad += 1
    print(f"{len(cases) - bad}/{len(cases)} agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
