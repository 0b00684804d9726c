#!/usr/bin/python3
"""Results that rest on the kernel's services working together (the
trigonometric collection behind integrals, the factorial quotients behind
sums, the limit behind solve's check of a candidate, the square-free path of
factor, full expansion), through `qvprobe cas --angle rad`, each checked
against sympy for meaning and, where the form matters, for form.

Usage: kernel_services_oracle.py QVPROBE
"""
import subprocess
import sys

import sympy

x, n, a, b, y = sympy.symbols("x n a b y")


def read(text):
    t = (text.replace("·", "*").replace("^", "**").replace("ⅇ", "E").replace("ln(", "log(")
         .replace("−", "-").replace("heaviside(", "Heaviside(").replace("const(1)", "C1"))
    return sympy.sympify(t, locals={"E": sympy.E, "x": x, "n": n, "a": a, "b": b, "y": y})


def sift(e):
    """Every term f·delta(x − r) written f(r)·delta(x − r)."""
    total = 0
    for term in sympy.Add.make_args(sympy.expand(e)):
        deltas = [f for f in sympy.Mul.make_args(term) if isinstance(f, sympy.DiracDelta)]
        if deltas:
            root = sympy.solve(deltas[0].args[0], x)[0]
            rest = sympy.Mul(*[f for f in sympy.Mul.make_args(term) if f != deltas[0]])
            term = rest.subs(x, root) * deltas[0]
        total += term
    return sympy.simplify(total)


def solves(lhs, rhs):
    """A {y=...} answer of dSolve that satisfies y' + lhs·y = rhs."""
    def check(out):
        if not (out.startswith("{y=") and out.endswith("}")):
            return "not one solution"
        sol = read(out[3:-1])
        residual = sift(sympy.diff(sol, x) + lhs * sol - rhs)
        return None if residual == 0 else f"residual {residual}"
    return check


def antiderivative_of(integrand):
    def check(out):
        if "tan(x/2)" in out:
            return "half-angle form"
        diff = sympy.simplify(sympy.diff(read(out), x) - integrand)
        return None if diff == 0 else f"derivative differs by {diff}"
    return check


def equals(expected, exact_text=None):
    def check(out):
        if exact_text is not None and out != exact_text:
            return f"form {out!r}, expected {exact_text!r}"
        return None if sympy.simplify(read(out) - expected) == 0 else "value differs"
    return check


def sum_closed_form(out):
    if "!" in out:
        return "factorial left"
    return None if sympy.expand(read(out) - n * (n + 3) / 2) == 0 else "value differs"


def expanded(expected):
    def check(out):
        e = read(out)
        if sympy.expand(e) != e:
            return "not expanded"
        return None if sympy.expand(e - expected) == 0 else "value differs"
    return check


CASES = [
    ("∫(sin(x)^2,x)", antiderivative_of(sympy.sin(x) ** 2)),
    ("∫(cos(x)^3,x)", antiderivative_of(sympy.cos(x) ** 3)),
    ("lim((1+1/x)^x,x,∞)", equals(sympy.E, "ⅇ")),
    ("lim(sinh(x)/ⅇ^x,x,∞)", equals(sympy.limit(sympy.sinh(x) / sympy.exp(x), x, sympy.oo), "1/2")),
    ("lim(cosh(x)/ⅇ^x,x,∞)", equals(sympy.limit(sympy.cosh(x) / sympy.exp(x), x, sympy.oo), "1/2")),
    ("lim(sinh(x)·ⅇ^(-x),x,∞)", equals(sympy.limit(sympy.sinh(x) * sympy.exp(-x), x, sympy.oo), "1/2")),
    ("solve((x^2-1)/(x-1)=0,x)", lambda out: None if out == "{x=-1}" else f"got {out!r}"),
    ("factor(x^4+2x^3+x^2)", equals((x + 1) ** 2 * x ** 2, "(x+1)^2·x^2")),
    ("factor(ⅇ^y·x^2+2·ⅇ^y·x+ⅇ^y)", equals(sympy.exp(y) * (x + 1) ** 2, "(x+1)^2·ⅇ^y")),
    ("expand((a+b)^2·(a-b))", expanded((a + b) ** 2 * (a - b))),
    ("Σ((k+1)!/k!,k,1,n)", sum_closed_form),
    ("dSolve(y'+y=x·delta(x-2),x,y)", solves(1, x * sympy.DiracDelta(x - 2))),
    ("dSolve(y'=delta(x-1),x,y)", solves(0, sympy.DiracDelta(x - 1))),
]


def main():
    probe = sys.argv[1]
    cases = CASES
    text = "".join(entry + "\n" for entry, _ in cases)
    out = subprocess.run([probe, "cas", "--angle", "rad"], input=text, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = 0
    for (entry, check), result in zip(cases, out):
        problem = check(result)
        if problem is not None:
            failures += 1
            print(f"FAIL {entry}: {result} ({problem})")
    if len(out) != len(cases):
        failures += 1
        print(f"FAIL: {len(out)} result lines for {len(cases)} entries")
    print(f"{len(cases) - failures} of {len(cases)} agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
