#!/usr/bin/python3
"""Products and powers of sums in x and y (total degree at most 8), expanded
by `qvprobe cas` and compared with sympy: the printed result, read back as
an expression, minus the input must expand to 0, and the printed result
must itself be expanded (no sum left inside a product or power). The
largest power the binomial rule multiplies out, (x+1)^255, comes last.
sympy's verdicts on the printed lines are kept in data/expand_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 adds those it lacks).

Usage: expand_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

X, Y = sympy.symbols("x y")


def monomial(rng):
    c = rng.choice([-3, -2, -1, 1, 1, 2, 3, 5])
    a, b = rng.randint(0, 2), rng.randint(0, 2)
    return c, a, b


def monomial_text(c, a, b):
    parts = [f"({c})"]
    if a:
        parts.append(f"x^{a}")
    if b:
        parts.append(f"y^{b}")
    return "*".join(parts)


def factor(rng, budget):
    """A sum of 2-4 monomials raised to a power, within the degree budget."""
    while True:
        terms = [monomial(rng) for _ in range(rng.randint(2, 4))]
        degree = max(a + b for _, a, b in terms)
        if degree == 0:
            continue
        power = rng.randint(1, 3)
        while power > 1 and degree * power > budget:
            power -= 1
        if degree * power <= budget:
            break
    text = "(" + "+".join(monomial_text(*t) for t in terms) + ")"
    value = sum(c * X**a * Y**b for c, a, b in terms)
    if power > 1:
        text += f"^{power}"
    return text, value**power, degree * power


def case(rng):
    budget = 8
    texts, value = [], sympy.Integer(1)
    for _ in range(rng.randint(1, 3)):
        if budget < 2:
            break
        text, v, used = factor(rng, budget)
        texts.append(text)
        value *= v
        budget -= used
    return "expand(" + "*".join(texts) + ")", value


def read_back(text):
    """The probe's printed expression as a sympy expression."""
    mapped = text.replace("\u00b7", "*").replace("^", "**").replace("\u2212", "-")
    return sympy.sympify(mapped, locals={"x": X, "y": Y})


def is_expanded(expr):
    for node in sympy.preorder_traversal(expr):
        if isinstance(node, sympy.Mul) and any(isinstance(a, sympy.Add) for a in node.args):
            return False
        if isinstance(node, sympy.Pow) and isinstance(node.base, sympy.Add):
            return False
    return True


def verdict(text, value, line):
    """What is wrong with line, the printed answer of the entry text ("" if nothing)."""
    try:
        result = read_back(line)
    except (sympy.SympifyError, SyntaxError, TypeError) as error:
        return f"{text}: unreadable result {line!r} ({error})"
    if sympy.expand(result - value) != 0:
        return f"{text}: got {line}"
    if not is_expanded(result):
        return f"{text}: not expanded: {line}"
    return ""


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(20261217)
    cases = [case(rng) for _ in range(count)]
    # The largest power the binomial rule multiplies out.
    cases.append(("expand((x+1)^255)", (X + 1)**255))
    run = subprocess.run([probe, "cas"], input="\n".join(t for t, _ in cases) + "\n",
                         capture_output=True, text=True, timeout=120, check=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(cases):
        print(f"expected {len(cases)} result lines, got {len(lines)}")
        return 1
    failures = 0
    # A verdict depends on the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    for (text, value), line in zip(cases, lines):
        failure = answers.get(f"{text} -> {line}", lambda: verdict(text, value, line))
        if failure:
            print(failure)
            failures += 1
    answers.close()
    print(f"{len(cases) - failures} of {len(cases)} expansions agree with sympy")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
