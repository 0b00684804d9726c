#!/usr/bin/python3
"""Writes algebra/calculus/tests/data/limit_reference.tsv: lim entries over
generated expressions (rational, trigonometric, exponential and logarithmic,
powers) at 0, 1, plus and minus infinity, from each side and two-sided, and
towers (1+1/x)^(x^n)/e^(x^(n-1)) at infinity for large n, and powers of x
times decaying exponentials x^n·e^(-a·x) at both infinities, with sympy's limit
(of a tower, the limit of its exponent's logarithm, which sympy 1.11 gets
right where it takes the tower itself to 1). sympy's answers that are no number are mapped to the kernel's
outcome: AccumBounds (an oscillation) to "unevaluated", nan, zoo and
one-sided limits that differ to "Undefined". The calculus tests compare the
kernel's results with these by meaning, never as text.

Usage: gen_limit_reference.py [--out FILE] [--check]

--check compares the generated table with FILE and exits 1 when they differ.
Its verdict is kept in tools/gen/data/gen_limit_reference_answers.json
(see kept_check.py; QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""
import os
import random
import sys

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kept_check  # noqa: E402
import table_io  # noqa: E402

DEFAULT_OUT = table_io.data_path("algebra", "calculus", "tests", "data", "limit_reference.tsv")

X = sympy.Symbol("x")
E = "\u2147"
INF = "\u221e"
SEED = 73
COUNT = 150


def rational(r):
    a, b, c = r.randint(1, 5), r.randint(-4, 4), r.randint(-3, 3)
    d, e = r.randint(1, 4), r.randint(-3, 3)
    k = r.randint(1, 3)
    return [
        ("(%d*x^2+%d*x+%d)/(%d*x^2+%d*x+1)" % (a, b, c, d, e), (a * X ** 2 + b * X + c) / (d * X ** 2 + e * X + 1)),
        ("(x^%d-1)/(x-1)" % (k + 1), (X ** (k + 1) - 1) / (X - 1)),
        ("%d/x^%d" % (a, k), a / X ** k),
        ("(%d*x^3+%d)/(x^2+%d)" % (a, b, d), (a * X ** 3 + b) / (X ** 2 + d)),
        ("x/(x^2+%d*x+%d)" % (e, d), X / (X ** 2 + e * X + d)),
    ]


def trigonometric(r):
    a, b = r.randint(1, 5), r.randint(1, 4)
    return [
        ("sin(%d*x)/(%d*x)" % (a, b), sympy.sin(a * X) / (b * X)),
        ("(1-cos(%d*x))/x^2" % a, (1 - sympy.cos(a * X)) / X ** 2),
        ("tan(%d*x)/x" % a, sympy.tan(a * X) / X),
        ("x*sin(1/x)", X * sympy.sin(1 / X)),
        ("sin(x)/x", sympy.sin(X) / X),
        ("(x-sin(x))/x^3", (X - sympy.sin(X)) / X ** 3),
        ("sin(%d*x)/sin(%d*x)" % (a, b), sympy.sin(a * X) / sympy.sin(b * X)),
    ]


def exponential(r):
    a, k = r.randint(1, 4), r.randint(1, 3)
    return [
        ("(" + E + "^(%d*x)-1)/x" % a, (sympy.exp(a * X) - 1) / X),
        ("ln(1+%d*x)/x" % a, sympy.log(1 + a * X) / X),
        ("x^%d*" % k + E + "^(-x)", X ** k * sympy.exp(-X)),
        ("ln(x)/x^%d" % k, sympy.log(X) / X ** k),
        ("x*ln(x)", X * sympy.log(X)),
        (E + "^(1/x)", sympy.exp(1 / X)),
        (E + "^x/x^%d" % k, sympy.exp(X) / X ** k),
        ("(" + E + "^x-1-x)/x^2", (sympy.exp(X) - 1 - X) / X ** 2),
    ]


def powers(r):
    a, b = r.randint(1, 4), r.randint(1, 3)
    return [
        ("(1+%d/x)^(%d*x)" % (a, b), (1 + sympy.Integer(a) / X) ** (b * X)),
        ("(x^2+%d*x)^(1/2)-x" % a, sympy.sqrt(X ** 2 + a * X) - X),
        ("x^x", X ** X),
        ("(1+x)^(1/x)", (1 + X) ** (1 / X)),
        ("x^(1/x)", X ** (1 / X)),
        ("(%d+x)^(1/2)" % a, sympy.sqrt(a + X)),
    ]


POINTS = [("0", 0), ("1", 1), (INF, sympy.oo), ("-" + INF, -sympy.oo)]
SIDES = [("", "+-"), (",1", "+"), (",-1", "-")]


def outcome(f, point, side):
    """sympy's limit as text, or the kernel's outcome for what is no number;
    None when sympy gives no real answer."""
    try:
        value = sympy.limit(f, X, point, side)
    except ValueError:
        return "Undefined"
    except NotImplementedError:
        return None
    if value.has(sympy.AccumBounds):
        return "unevaluated"
    if value in (sympy.nan, sympy.zoo) or value.has(sympy.nan, sympy.zoo):
        return "Undefined"
    if not value.is_real and value not in (sympy.oo, -sympy.oo):
        return None
    return sympy.srepr(value)


def complex_on_approach(f, point, side):
    """A power with the variable in base and exponent, or ln(x), approached
    through negative values: its value is complex there, and sympy's answer
    depends on the branch it takes."""
    variable_power = any(p.base.has(X) and p.exp.has(X) for p in f.atoms(sympy.Pow))
    log_of_x = any(g.args[0] == X for g in f.atoms(sympy.log))
    return (variable_power or log_of_x) and (point == -sympy.oo or (point == 0 and side != "+"))


def candidates():
    r = random.Random(SEED)
    while True:
        family = r.choice([rational, trigonometric, exponential, powers])
        text, f = r.choice(family(r))
        point_text, point = r.choice(POINTS)
        side_text, side = r.choice(SIDES) if point_text in ("0", "1") else ("", "+")
        yield "lim(%s,x,%s%s)" % (text, point_text, side_text), f, point, side


# Towers whose exponent's series at infinity runs to order near n.
TOWER_EXPONENTS = (99, 100, 300)


def towers():
    """(entry, sympy's answer): e to the limit of x^n ln(1 + 1/x) - x^(n-1)."""
    for n in TOWER_EXPONENTS:
        exponent = sympy.limit(X ** n * sympy.log(1 + 1 / X) - X ** (n - 1), X, sympy.oo)
        yield ("lim((1+1/x)^(x^%d)/%s^(x^%d),x,%s)" % (n, E, n - 1, INF),
               sympy.srepr(sympy.Integer(0) if exponent == -sympy.oo else sympy.exp(exponent)))


# Powers of x times decaying exponentials, the power's degree equal to the
# rate among them (x^2·e^(-2x) = (e^(-1)·x^(1/x))^(2x), a base below 1 to
# an infinite power).
POWER_RATES = ((1, 1), (2, 2), (3, 3), (5, 5), (2, 3), (3, 2), (4, 2))


def powers_times_exponentials():
    """(entry, sympy's answer): x^n e^(-a x) at both infinities."""
    for n, a in POWER_RATES:
        f = X ** n * sympy.exp(-a * X)
        for point_text, point in ((INF, sympy.oo), ("-" + INF, -sympy.oo)):
            yield ("lim(x^%d*%s^(-%d*x),x,%s)" % (n, E, a, point_text), sympy.srepr(sympy.limit(f, X, point)))


def generate():
    lines = ["entry\tanswer"]
    seen = set()
    for entry, f, point, side in candidates():
        if len(lines) > COUNT:
            break
        if entry in seen or complex_on_approach(f, point, side):
            continue
        seen.add(entry)
        answer = outcome(f, point, side)
        if answer is not None:
            lines.append("%s\t%s" % (entry, answer))
    for entry, answer in towers():
        lines.append("%s\t%s" % (entry, answer))
    for entry, answer in powers_times_exponentials():
        lines.append("%s\t%s" % (entry, answer))
    return "\n".join(lines) + "\n"


def main():
    return kept_check.run(generate, DEFAULT_OUT)


if __name__ == "__main__":
    sys.exit(main())
