#!/usr/bin/python3
"""User functions called from stored programs in a fresh calculator (no
calculation made before the first program runs), against sympy: each case
defines a function in one program, stores an expression that calls it
(in the same program or in a second one) and reads the stored value, which
must be the expression's value in sympy, written as a number.

Usage: user_function_oracle.py QVPROBE
"""
import re
import subprocess
import sys

import sympy

STORE = "\u21d2"

# (definition, expression stored from the program, defined by a program of its own)
CASES = [
    ("h(x)=x^2+1", "h(4)-17", False),
    ("h(x)=x^2+1", "h(0.5)", False),
    ("f8(x)=x^2+1", "f8(2)+1", False),
    ("g2(x,y)=x*y-3", "g2(2,5)/7+g2(1,1)", True),
    ("k(t)=(t+1)^3", "k(k(0))-k(1)", True),
]


def sympy_value(definition, expression):
    head, body = definition.split("=", 1)
    name, params = head[:-1].split("(")
    params = sympy.symbols(params.split(","))
    params = params if isinstance(params, (list, tuple)) else [params]
    function = sympy.Lambda(tuple(params), sympy.sympify(body.replace("^", "**")))
    return sympy.nsimplify(sympy.sympify(expression.replace("^", "**"), locals={name: function}), rational=True)


def main():
    probe = sys.argv[1]
    lines = []
    for i, (definition, expression, apart) in enumerate(CASES):
        call = "%s%smain\\\\w%d" % (expression, STORE, i)
        if apart:
            lines.append("store main d%d 0 Define %s" % (i, definition))
            lines.append("store main c%d 0 %s" % (i, call))
            lines += ["run main d%d" % i, "run main c%d" % i]
        else:
            lines.append("store main c%d 0 Define %s\\x0d%s" % (i, definition, call))
            lines.append("run main c%d" % i)
        lines.append("var main w%d" % i)
    out = subprocess.run([probe, "prog"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True, timeout=120).stdout.splitlines()
    failures, at = 0, 0
    for definition, expression, apart in CASES:
        size = 5 if apart else 3
        got = out[at + size - 1] if at + size - 1 < len(out) else "missing"
        at += size
        want = sympy_value(definition, expression)
        # The stored value is the evaluated number, not the body with the
        # arguments put in (which sympy would evaluate for us).
        same = re.fullmatch(r"-?[0-9]+(/[0-9]+)?", got) is not None and sympy.Rational(got) == want
        if not same:
            print("FAIL %s then %s: got %s, expected %s" % (definition, expression, got, want))
            failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
