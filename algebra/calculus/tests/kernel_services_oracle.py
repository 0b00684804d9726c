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
         .replace("−", "-"))
    return sympy.sympify(t, locals={"E": sympy.E, "x": x, "n": n, "a": a, "b": b, "y": y})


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
    ("solve((x^2-1)/(x-1)=0,x)", lambda out: None if out == "{x=-1}" else f"got {out!r}"),
    ("factor(x^4+2x^3+x^2)", equals((x + 1) ** 2 * x ** 2, "(x+1)^2·x^2")),
    ("factor(ⅇ^y·x^2+2·ⅇ^y·x+ⅇ^y)", equals(sympy.exp(y) * (x + 1) ** 2, "(x+1)^2·ⅇ^y")),
    ("expand((a+b)^2·(a-b))", expanded((a + b) ** 2 * (a - b))),
    ("Σ((k+1)!/k!,k,1,n)", sum_closed_form),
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
