#!/usr/bin/python3
"""Cubics with three real roots, whose Cardano angle is a rational multiple
of pi, and the complex powers behind them, through `qvprobe cas` against
sympy:

- solve(p=0,x) in Real mode: the printed roots are sympy's three real roots
  (to 1e-10), and each, put back into p by the probe in Real mode, gives 0;
- the same cubic in sin(x) or cos(x): each printed family, at constn = 0
  and 1, solves the equation (and there are two families for each root in
  [-1, 1]);
- solve(p>0,x) and solve(p<=0,x): the printed interval ends are the roots;
- in Complex mode, re, im and approx of (-1)^(p/q), e^(i*pi*r) and negative
  numbers' fractional powers against sympy's principal values, and the
  partial fractions of a repeated complex factor against sympy's apart (the
  same value, split into as many terms).

The verdicts are kept in data/three_real_roots_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: three_real_roots_oracle.py QVPROBE
"""
import os
import re
import sys

import sympy

from probe_text import KeptAnswers, run, split_top

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "calculus", "tests"))
import printed_text  # noqa: E402

X, T = sympy.symbols("x t")
SCOPE = {"x": X, "t": T, "E": sympy.E, "pi": sympy.pi, "I": sympy.I, "sqrt": sympy.sqrt, "ln": sympy.log,
         "sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan, "asin": sympy.asin, "acos": sympy.acos,
         "atan": sympy.atan}

# (entry text of p, p): three real roots each, the angle a rational multiple of pi.
CUBICS = [("x^3-3x+1", X ** 3 - 3 * X + 1), ("8x^3-6x-1", 8 * X ** 3 - 6 * X - 1),
          ("x^3-12x+8", X ** 3 - 12 * X + 8), ("x^3-27x+27", X ** 3 - 27 * X + 27),
          ("x^3-3x^2+1", X ** 3 - 3 * X ** 2 + 1), ("x^3-3x-\u221a(3)", X ** 3 - 3 * X - sympy.sqrt(3)),
          ("x^3-3x-1", X ** 3 - 3 * X - 1), ("4x^3-3x+1/2", 4 * X ** 3 - 3 * X + sympy.Rational(1, 2))]
# (entry, variable, equation as expression = 0, the cubic in the function's value).
PERIODIC = [("solve(sin(x)^3-3sin(x)+1=0,x)", X, sympy.sin(X) ** 3 - 3 * sympy.sin(X) + 1, X ** 3 - 3 * X + 1),
            ("solve(4cos(t)^3-3cos(t)=1/2,t)", T, 4 * sympy.cos(T) ** 3 - 3 * sympy.cos(T) - sympy.Rational(1, 2),
             4 * X ** 3 - 3 * X - sympy.Rational(1, 2))]
# Complex mode: (entry, sympy value).
VALUES = [("re((-1)^(2/9))", sympy.cos(2 * sympy.pi / 9)), ("im((-1)^(2/9))", sympy.sin(2 * sympy.pi / 9)),
          ("re(\u2147^(2\u03c0*\u2148/9))", sympy.cos(2 * sympy.pi / 9)),
          ("im(\u2147^(2\u03c0*\u2148/9))", sympy.sin(2 * sympy.pi / 9)),
          ("re((-1)^(1/5))", sympy.cos(sympy.pi / 5)), ("im((-1)^(3/7))", sympy.sin(3 * sympy.pi / 7)),
          ("approx((-1)^(1/5))", sympy.exp(sympy.I * sympy.pi / 5)),
          ("approx((-32)^(1/5))", 2 * sympy.exp(sympy.I * sympy.pi / 5)),
          ("approx((-2)^(1/5))", sympy.root(2, 5) * sympy.exp(sympy.I * sympy.pi / 5)),
          ("approx((-3)^(-7/5))", sympy.Integer(-3) ** sympy.Rational(-7, 5))]
APART = [("expand(x/((x-\u2148)^2*(x+2)),x)", X / ((X - sympy.I) ** 2 * (X + 2))),
         ("expand(1/((x-\u2148)^2*(x+1)),x)", 1 / ((X - sympy.I) ** 2 * (X + 1))),
         ("expand(x^2/((x+2\u2148)^2*(x-1)),x)", X ** 2 / ((X + 2 * sympy.I) ** 2 * (X - 1)))]


def value(text):
    """The printed text as a sympy expression (constn(k) as the symbol constnk), or None."""
    text = re.sub(r"constn\((\d+)\)", r"constn\1", text).replace("\u1d31", "\u1d07")
    python = printed_text.to_python(text, "pi")
    if python is None:
        return None
    try:
        return sympy.sympify(python, locals=dict(SCOPE))
    except (sympy.SympifyError, SyntaxError, TypeError):
        return None


def number(text):
    v = value(text)
    try:
        return complex(sympy.N(v, 30)) if v is not None else None
    except TypeError:
        return None


def real_roots(p):
    return sorted(float(r) for r in sympy.Poly(p, X).nroots(n=30) if abs(sympy.im(r)) < 1e-20)


def roots_verdict(p, line, substituted):
    """'' when the printed set is the three real roots and each substituted
    back in Real mode gives 0, else the failure."""
    if not (line.startswith("{") and line.endswith("}")):
        return "no solution set: %s" % line
    got = sorted(number(part[2:]).real if number(part[2:]) is not None and abs(number(part[2:]).imag) < 1e-12
                 else float("nan") for part in split_top(line[1:-1]))
    want = real_roots(p)
    if len(got) != 3 or any(not abs(a - b) <= 1e-10 * max(1, abs(b)) for a, b in zip(got, want)):
        return "roots %s, want %s" % (got, want)
    # p's terms at the root, in size, bound the rounding of its value there.
    scale = sum(abs(float(c)) for c in sympy.Poly(p, X).all_coeffs()) * max(1, max(abs(r) for r in want)) ** 3
    for s in substituted:
        z = number(s)
        if z is None or abs(z) > 1e-13 * scale:
            return "substituted in Real mode gives %s" % s
    return ""


def periodic_verdict(var, equation, cubic, line):
    if not (line.startswith("{") and line.endswith("}")):
        return "no solution set: %s" % line
    families = [value(part[len(str(var)) + 1:]) for part in split_top(line[1:-1])]
    inside = [r for r in real_roots(cubic) if abs(r) <= 1]
    if any(f is None for f in families) or len(families) != 2 * len(inside):
        return "%d families, want %d" % (len(families), 2 * len(inside))
    for f in families:
        for n in (0, 1):
            point = f.subs({s: n for s in f.free_symbols})
            residue = complex(sympy.N(equation.subs(var, point), 30))
            if abs(residue) > 1e-10:
                return "%s at constn = %d leaves %s" % (f, n, residue)
    return ""


def interval_verdict(p, line):
    ends = sorted(number(v).real for v in re.findall(r"-?[0-9][0-9./]*", line.replace("\u00b7", "")))
    want = real_roots(p)
    if len(ends) != 3 or any(abs(a - b) > 1e-9 for a, b in zip(ends, want)):
        return "interval ends %s, want the roots %s" % (ends, want)
    return ""


def value_verdict(want, line):
    got = number(line)
    w = complex(sympy.N(want, 30))
    if got is None or abs(got - w) > 1e-9 * max(1, abs(w)):
        return "got %s, want %s" % (line, w)
    return ""


def apart_verdict(f, line):
    got = value(line)
    want = sympy.apart(f, X, full=False)
    if got is None:
        return "unreadable %s" % line
    if len(sympy.Add.make_args(got)) != len(sympy.Add.make_args(want)):
        return "%s is not split as %s" % (line, want)
    for p in (sympy.Rational(1, 3), sympy.Rational(-5, 2), 3 + sympy.I):
        if abs(complex(sympy.N((got - want).subs(X, p), 30))) > 1e-12:
            return "%s differs from %s at %s" % (line, want, p)
    return ""


def main():
    probe = sys.argv[1]
    answers = KeptAnswers.beside(__file__)
    failures = []

    rad = ["--angle", "rad"]
    solved = run(probe, ["solve(%s=0,x)" % text for text, _ in CUBICS], rad)
    checks = []
    for (text, _), line in zip(CUBICS, solved):
        parts = split_top(line[1:-1]) if line.startswith("{") else []
        checks += ["approx((%s)|%s)" % (text, part) for part in parts]
    substituted = run(probe, checks, rad)
    at = 0
    for (text, p), line in zip(CUBICS, solved):
        n = len(split_top(line[1:-1])) if line.startswith("{") else 0
        mine = substituted[at:at + n]
        at += n
        entry = "solve(%s=0,x) -> %s | %s" % (text, line, " ".join(mine))
        failure = answers.get(entry, lambda: roots_verdict(p, line, mine))
        if failure:
            failures.append("solve(%s=0,x): %s" % (text, failure))

    for (entry, var, equation, cubic), line in zip(PERIODIC, run(probe, [e[0] for e in PERIODIC], rad)):
        failure = answers.get("%s -> %s" % (entry, line), lambda: periodic_verdict(var, equation, cubic, line))
        if failure:
            failures.append("%s: %s" % (entry, failure))

    inequalities = ["solve(%s%s0,x)" % (text, rel) for text, _ in CUBICS for rel in (">", "\u2264")]
    for entry, (text, p), line in zip(inequalities, [c for c in CUBICS for _ in range(2)], run(probe, inequalities, rad)):
        failure = answers.get("%s -> %s" % (entry, line), lambda: interval_verdict(p, line))
        if failure:
            failures.append("%s: %s" % (entry, failure))

    complex_rows = [v[0] for v in VALUES] + [a[0] for a in APART]
    for i, line in enumerate(run(probe, complex_rows, ["--complex", *rad])):
        entry = complex_rows[i]
        if i < len(VALUES):
            failure = answers.get("%s -> %s" % (entry, line), lambda: value_verdict(VALUES[i][1], line))
        else:
            failure = answers.get("%s -> %s" % (entry, line), lambda: apart_verdict(APART[i - len(VALUES)][1], line))
        if failure:
            failures.append("%s: %s" % (entry, failure))
    answers.close()

    total = len(CUBICS) + len(PERIODIC) + len(inequalities) + len(complex_rows)
    for f in failures:
        print(f)
    if failures:
        raise SystemExit("%d of %d differ" % (len(failures), total))
    print("%d cases agree" % total)


if __name__ == "__main__":
    main()
