#!/usr/bin/python3
"""solve of radical equations in a parameter with a stated condition
(`solve(...)|a>0`) through `qvprobe cas`, against sympy: at each of a few
parameter values that the condition allows, the printed solutions with the
values put in must be the real solution set that sympy's solveset gives for
the equation with those values, to 1e-10.

Usage: conditional_solve_oracle.py QVPROBE
"""
import sys

import sympy

from probe_text import run, split_top

X, A, B = sympy.symbols("x a b")
SQRT = "\u221a"

# (entry, equation as expression = 0, allowed parameter values)
CASES = [
    ("solve(%s(x+a)=x,x)|a>0" % SQRT, sympy.sqrt(X + A) - X,
     [{A: sympy.Rational(7, 10)}, {A: 3}, {A: sympy.Rational(25, 2)}]),
    ("solve(%s(x+2)=x-a,x)|a>0" % SQRT, sympy.sqrt(X + 2) - (X - A),
     [{A: sympy.Rational(1, 2)}, {A: 4}, {A: 11}]),
    ("solve(%s(x+a)=x-b,x)|a>0 and b>0" % SQRT, sympy.sqrt(X + A) - (X - B),
     [{A: 1, B: 2}, {A: sympy.Rational(9, 4), B: sympy.Rational(1, 3)}]),
    ("solve(%s(x)=a,x)|a<0" % SQRT, sympy.sqrt(X) - A, [{A: -1}, {A: sympy.Rational(-5, 2)}]),
    # For -1/4 <= a < 0 both roots of the squared equation are solutions.
    ("solve(%s(x+a)=x,x)|a<0" % SQRT, sympy.sqrt(X + A) - X, [{A: sympy.Rational(-1, 5)}, {A: sympy.Rational(-1, 10)}]),
]


def printed_roots(line):
    if line == "No Solution":
        return []
    if not (line.startswith("{") and line.endswith("}")):
        return None
    roots = []
    for part in split_top(line[1:-1]):
        if not part.startswith("x="):
            return None
        try:
            roots.append(sympy.sympify(part[2:].replace("^", "**").replace("\u00b7", "*")))
        except (sympy.SympifyError, SyntaxError, TypeError):
            return None
    return roots


def main():
    probe = sys.argv[1]
    out = run(probe, [entry for entry, _, _ in CASES])
    failures = 0
    for (entry, equation, samples), line in zip(CASES, out):
        roots = printed_roots(line)
        for values in samples:
            want = sorted(float(r) for r in sympy.solveset(equation.subs(values), X, sympy.S.Reals))
            got = None if roots is None else sorted((complex(r.subs(values).evalf(30)) for r in roots), key=lambda z: (z.real, z.imag))
            same = (got is not None and len(got) == len(want) and
                    all(abs(g.imag) < 1e-12 and abs(g.real - w) <= 1e-10 * max(1, abs(w)) for g, w in zip(got, want)))
            if not same:
                print("FAIL %s at %s: printed %s, sympy's real solutions %s" % (entry, values, line, want))
                failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
