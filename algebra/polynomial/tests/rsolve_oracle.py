#!/usr/bin/python3
"""rSolve through `qvprobe cas`, checked by iterating each recurrence exactly.

Every solved case's closed form is evaluated at n = n0 .. n0 + 12 (sympy,
exact where it can, 30 digits where roots such as sqrt(5) appear) and compared
with the sequence computed term by term from the recurrence and its initial
values with exact rational arithmetic. The fixed rows are the command's
documented forms; a modest random sample of affine first-order recurrences,
constant-coefficient second-order recurrences (every kind of characteristic
root) and linear systems of two follows. Rows whose closed form sympy's own
rsolve finds (linear, constant coefficients) are also compared with it.
Unsolved and error rows must print exactly what they expect. The verdicts
on the printed closed forms are kept in data/rsolve_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

The sequence terms are typed as system-variable tokens through \\xHH escapes;
in the mini-notation below A0, A1, A2 stand for aₙ, aₙ₊₁, aₙ₊₂ (B0, B1 and
C0, C1 for b and c).

Usage: rsolve_oracle.py QVPROBE
"""
import random
import re
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr, standard_transformations, implicit_multiplication_application

from probe_text import KeptAnswers, run, split_top

N = sympy.Symbol("n")
TERMS = {
    "A2": r"a\xEC\xFE\xEC\xFA\xEC\xF2", "A1": r"a\xEC\xFE\xEC\xFA\xEC\xF1", "A0": r"a\xEC\xFE",
    "B2": r"b\xEC\xFE\xEC\xFA\xEC\xF2", "B1": r"b\xEC\xFE\xEC\xFA\xEC\xF1", "B0": r"b\xEC\xFE",
    "C2": r"c\xEC\xFE\xEC\xFA\xEC\xF2", "C1": r"c\xEC\xFE\xEC\xFA\xEC\xF1", "C0": r"c\xEC\xFE",
}
STEPS = 12


def calc(text):
    """The mini-notation as probe input."""
    return re.sub(r"[ABC][012]", lambda m: TERMS[m.group(0)], text)


def expr(s):
    s = (s.replace("·", "*").replace("^", "**").replace("√", "sqrt").replace("−", "-")
         .replace("ℯ", "E").replace("ⅈ", "I").replace("π", "pi"))
    return parse_expr(s, local_dict={"n": N, "k": sympy.Symbol("k"), "E": sympy.E, "I": sympy.I},
                      transformations=standard_transformations + (implicit_multiplication_application,))


def closed_forms(line):
    """{name: expression} of a printed solution list, or None."""
    if not (line.startswith("{") and line.endswith("}")):
        return None
    out = {}
    for eq in split_top(line[1:-1]):
        if "=" not in eq:
            return None
        left, right = eq.split("=", 1)
        if left not in ("an", "bn", "cn"):
            return None
        try:
            out[left] = expr(right)
        except Exception:  # noqa: BLE001 - an unreadable form is a failure of the row
            return None
    return out


def iterate(rhs, values, n0, order):
    """Terms n0 .. n0 + STEPS of x_{n+order} = rhs(x_n, [x_{n+1}], n)."""
    seq = list(values)
    k = n0
    while len(seq) < STEPS + 1:
        seq.append(sympy.nsimplify(rhs(*seq[-order:], k)))
        k += 1
    return seq


def iterate_system(fa, fb, a, b, n0):
    xs, ys = [a], [b]
    k = n0
    while len(xs) < STEPS + 1:
        xs.append(fa(xs[-1], ys[-1], k))
        ys.append(fb(xs[-2], ys[-1], k))
        k += 1
    return xs, ys


def agrees(form, seq, n0):
    for i, want in enumerate(seq):
        got = form.subs(N, n0 + i)
        difference = got - want
        # Zero as it stands or once expanded is exactly equal (simplify would
        # give 0 or a number within the tolerance): almost every term ends
        # here, and simplify, ten times the cost, is left for the rest.
        if difference == 0 or sympy.expand(difference) == 0:
            continue
        exact = sympy.simplify(difference)
        if exact == 0:
            continue
        diff = sympy.N(exact, 30)
        if not diff.is_number or abs(diff) > sympy.Float("1e-18", 30) * (1 + abs(sympy.N(want, 30))):
            return False
    return True


def sympy_reference(rhs, n0, values):
    """sympy's rsolve of a linear constant-coefficient row, or None."""
    a = sympy.Function("a")
    terms = (a(N), a(N + 1))
    e = sympy.expand(rhs(terms[0], terms[1], N))
    if any(sympy.diff(e, t, 2) != 0 or sympy.diff(e, t).has(N) for t in terms) or not e.has(*terms):
        return None
    try:
        return sympy.rsolve(a(N + 2) - e, a(N), {a(n0): values[0], a(n0 + 1): values[1]})
    except Exception:  # noqa: BLE001 - no reference for this row
        return None


R = sympy.Rational

# (entry in mini-notation, sequence name, n0, recurrence, order, initial values)
FIRST = [
    ("rSolve(A1=2A0,a0=3)", "an", 0, lambda x, k: 2 * x, 1, [3]),
    ("rSolve(A1=2A0,a1=3)", "an", 1, lambda x, k: 2 * x, 1, [3]),
    ("rSolve(B1=2B0,b0=3)", "bn", 0, lambda x, k: 2 * x, 1, [3]),
    ("rSolve(C1=2C0+1,c1=0)", "cn", 1, lambda x, k: 2 * x + 1, 1, [0]),
    ("rSolve(A1=2A0+1,a0=0)", "an", 0, lambda x, k: 2 * x + 1, 1, [0]),
    ("rSolve(A1=2A0+1,a1=0)", "an", 1, lambda x, k: 2 * x + 1, 1, [0]),
    ("rSolve(A1=A0+3,a0=1)", "an", 0, lambda x, k: x + 3, 1, [1]),
    ("rSolve(A1=A0+n,a0=0)", "an", 0, lambda x, k: x + k, 1, [0]),
    ("rSolve(A1=(n+1)A0,a0=1)", "an", 0, lambda x, k: (k + 1) * x, 1, [1]),
    ("rSolve(A1=2A0+3^n,a0=0)", "an", 0, lambda x, k: 2 * x + 3 ** k, 1, [0]),
    ("rSolve(A1=2A0+3^(n+1),a1=2)", "an", 1, lambda x, k: 2 * x + 3 ** (k + 1), 1, [2]),
    ("rSolve(A1=2A0+n,a0=1)", "an", 0, lambda x, k: 2 * x + k, 1, [1]),
    ("rSolve(A1=-3A0+2n-5,a1=4)", "an", 1, lambda x, k: -3 * x + 2 * k - 5, 1, [4]),
    ("rSolve(A1=A0^2,a0=3)", "an", 0, lambda x, k: x ** 2, 1, [3]),
    ("rSolve(A1=5A0^3,a0=2)", "an", 0, lambda x, k: 5 * x ** 3, 1, [2]),
    ("rSolve(A1=1/A0,a0=2)", "an", 0, lambda x, k: 1 / x, 1, [2]),
    ("rSolve(A1=1/(2A0),a0=1)", "an", 0, lambda x, k: 1 / (2 * x), 1, [1]),
    ("rSolve(A1=(2A0+1)/(A0+2),a0=0)", "an", 0, lambda x, k: (2 * x + 1) / (x + 2), 1, [R(0)]),
    ("rSolve(A1=(3A0+1)/(A0+3),a0=2)", "an", 0, lambda x, k: (3 * x + 1) / (x + 3), 1, [R(2)]),
    ("rSolve(A1=A0/(A0+1),a0=1)", "an", 0, lambda x, k: x / (x + 1), 1, [R(1)]),
    ("rSolve(A1=3n+1,a0=-2)", "an", 0, None, 1, [-2]),
    ("rSolve(A1=0.5A0,a0=8)", "an", 0, lambda x, k: x / 2, 1, [8]),
    ("rSolve(A1=-1/(A0+2),a0=0)", "an", 0, lambda x, k: -1 / (x + 2), 1, [R(0)]),
    ("rSolve(A1=(2A0)^2,a0=1)", "an", 0, lambda x, k: (2 * x) ** 2, 1, [1]),
    ("rSolve(A1=A0+k*n,a0=0)", "an", 0, lambda x, k: x + sympy.Symbol("k") * k, 1, [0]),
]

SECOND = [
    ("rSolve(A2=A1+A0,a0=0,a1=1)", 0, lambda x, y, k: x + y, [0, 1]),
    ("rSolve(A2=A0,a0=1,a1=2)", 0, lambda x, y, k: x, [1, 2]),
    ("rSolve(A2=A0,a1=1,a2=2)", 1, lambda x, y, k: x, [1, 2]),
    ("rSolve(A2=A0+3,a0=1,a1=2)", 0, lambda x, y, k: x + 3, [1, 2]),
    ("rSolve(A2=2A1-A0+2,a0=0,a1=0)", 0, lambda x, y, k: 2 * y - x + 2, [0, 0]),
    ("rSolve(A2=2A1-A0+2,a1=1,a2=5)", 1, lambda x, y, k: 2 * y - x + 2, [1, 5]),
    ("rSolve(A2=4A1-4A0,a0=1,a1=3)", 0, lambda x, y, k: 4 * y - 4 * x, [1, 3]),
    ("rSolve(A2=4A1-4A0+1,a1=1,a2=3)", 1, lambda x, y, k: 4 * y - 4 * x + 1, [1, 3]),
    ("rSolve(A2=3A1-2A0+1,a0=0,a1=1)", 0, lambda x, y, k: 3 * y - 2 * x + 1, [0, 1]),
    ("rSolve(A2=3A1-2A0,a0=2,a1=5)", 0, lambda x, y, k: 3 * y - 2 * x, [2, 5]),
    ("rSolve(A2=A1+2A0+5,a0=1,a1=1)", 0, lambda x, y, k: y + 2 * x + 5, [1, 1]),
    ("rSolve(A2=4A0,a0=1,a1=4)", 0, lambda x, y, k: 4 * x, [1, 4]),
    ("rSolve(A2=4A0+3,a0=1,a1=1)", 0, lambda x, y, k: 4 * x + 3, [1, 1]),
    ("rSolve(A2=2A1+A0,a1=1,a2=1)", 1, lambda x, y, k: 2 * y + x, [1, 1]),
    ("rSolve(A2=A1*A0,a1=2,a0=1)", 0, lambda x, y, k: x * y, [1, 2]),
    ("rSolve(A2=A0^2,a0=2,a1=3)", 0, lambda x, y, k: x ** 2, [2, 3]),
    ("rSolve(A2=2n,a1=-2,a2=0)", 1, lambda x, y, k: 2 * k, [-2, 0]),
    ("rSolve(A1=2A0,a0=1,a1=2)", 0, lambda x, y, k: 2 * y, [1, 2]),
    ("rSolve(A2=2A1,a1=3,a2=a2)", 1, lambda x, y, k: 2 * y, [3, 6]),
    ("rSolve(A2=A1+1,a1=a1,a0=4)", 0, lambda x, y, k: y + 1, [4, 5]),
]

# Complex characteristic roots in Real mode (run in radians): the answer is
# the real trigonometric form, checked against the sequence.
COMPLEX_ROOTS = [
    ("rSolve(A2=-A0,a0=1,a1=0)", 0, lambda x, y, k: -x, [1, 0]),
    ("rSolve(A2=-4A0,a1=1,a2=2)", 1, lambda x, y, k: -4 * x, [1, 2]),
    ("rSolve(A2=A1-A0,a0=1,a1=2)", 0, lambda x, y, k: y - x, [1, 2]),
    ("rSolve(A2=2A1-2A0+1,a0=0,a1=1)", 0, lambda x, y, k: 2 * y - 2 * x + 1, [0, 1]),
]

# (entry, n0, fa, fb, A, B[, names of the two sequences])
SYSTEMS = [
    ("rSolve({A1=A0+B0,B1=A0+B0},{a0=1,b0=1})", 0, lambda a, b, k: a + b, lambda a, b, k: a + b, 1, 1),
    ("rSolve({A1=2A0+B0,B1=A0+2B0},{a0=1,b0=2})", 0, lambda a, b, k: 2 * a + b, lambda a, b, k: a + 2 * b, 1, 2),
    ("rSolve({A1=A0+B0,B1=A0},{a0=1,b0=0})", 0, lambda a, b, k: a + b, lambda a, b, k: a, 1, 0),
    ("rSolve({A1=2A0+B0,B1=-A0+4B0},{a0=1,b0=2})", 0, lambda a, b, k: 2 * a + b, lambda a, b, k: -a + 4 * b, 1, 2),
    ("rSolve({A1=A0+B0+1,B1=2B0},{a0=0,b0=1})", 0, lambda a, b, k: a + b + 1, lambda a, b, k: 2 * b, 0, 1),
    ("rSolve({B1=2B0,A1=A0+B0+1},{a1=0,b1=1})", 1, lambda a, b, k: a + b + 1, lambda a, b, k: 2 * b, 0, 1),
    ("rSolve({A1=2A0+B0+1,B1=A0+3B0-2},{a0=1,b0=0})", 0, lambda a, b, k: 2 * a + b + 1,
     lambda a, b, k: a + 3 * b - 2, 1, 0),
    ("rSolve({A1=3A0-B0,B1=A0+B0+1},{a0=1,b0=1})", 0, lambda a, b, k: 3 * a - b, lambda a, b, k: a + b + 1, 1, 1),
    ("rSolve({A1=2A0+B0+3,B1=3A0+B0},{a1=1,b1=1})", 1, lambda a, b, k: 2 * a + b + 3, lambda a, b, k: 3 * a + b, 1, 1),
    ("rSolve({A1=2A0+B0+1,B1=A0+2B0},{a0=1,b0=0})", 0, lambda a, b, k: 2 * a + b + 1, lambda a, b, k: a + 2 * b, 1, 0),
    ("rSolve({A1=2A0+B0+1,B1=A0+2B0},{a1=1,b1=2})", 1, lambda a, b, k: 2 * a + b + 1, lambda a, b, k: a + 2 * b, 1, 2),
    ("rSolve({A1=A0+2B0,B1=3A0+2B0},{a0=1,b0=1})", 0, lambda a, b, k: a + 2 * b, lambda a, b, k: 3 * a + 2 * b, 1, 1),
    ("rSolve({B1=B0+C0,C1=3C0},{b0=1,c0=2})", 0, lambda a, b, k: a + b, lambda a, b, k: 3 * b, 1, 2, ("bn", "cn")),
    ("rSolve({C1=2A0+C0,A1=A0+C0},{c0=1,a0=2})", 0, lambda c, a, k: 2 * a + c, lambda c, a, k: a + c, 1, 2,
     ("cn", "an")),
]

# Rows with a fixed printed answer (unsolved forms, errors).
EXACT = [
    ("rSolve(A1=2A0+2^n+3^n,a0=0)", "{an₊₁=3^n+2^n+2·an}"),
    ("rSolve(A1=1/A0,a0=0)", "{an₊₁=1/an}"),
    ("rSolve(A1=sin(A0),a0=1)", "{an₊₁=sin(an)}"),
    ("rSolve(A1=2A0,a2=3)", "ERROR:Wrong Argument Type"),
    ("rSolve(A1=2A0,a0=A0)", "ERROR:Wrong Argument Type"),
    ("rSolve(A1=2A0,a0=n)", "ERROR:Wrong Argument Type"),
    ("rSolve(A1=2B0,a0=1)", "ERROR:Wrong Argument Type"),
    ("rSolve(A1=2A0,a0=1,b1=2)", "ERROR:Wrong Argument Type"),
    ("rSolve(A2=2n,a1=0,a2=0)", "ERROR:Domain"),
    ("rSolve(A1=2A0,a0=1,a1=3)", "ERROR:Domain"),
    ("rSolve(A2=A1*A0,a0=0,a1=a1)", "{an₊₂=an₊₁·an}"),
    ("rSolve(A2=A1*A0,a0=5,a1=0)", "{an₊₂=an₊₁·an}"),
    ("rSolve(A2=A1*A0,a0=0,a1=0)", "{an=0}"),
    ("rSolve({A1=A0+B0,B1=A0+B0},{a0=1,b0=2})", "{an₊₁=an+bn,bn₊₁=an+bn}"),
    ("rSolve({A1=A0*B0,B1=A0+B0},{a0=1,b0=2})", "{{an₊₁=bn·an,bn₊₁=an+bn}}"),
    ("rSolve({A1=A0+n,B1=B0},{a0=1,b0=2})", "ERROR:Wrong Argument Type"),
    ("rSolve({A1=A0+B0,B1=A0},{a0=1,b1=2})", "ERROR:Wrong Argument Type"),
    ("rSolve({A1=B0,B1=0},{a0=a0,b0=b0})", None),
    ("rSolve({C1=2C0+A0,A1=C0+2A0},{c0=c0,a0=a0})", "{cn=(3^n·(a₀+c₀)-a₀+c₀)/2,an=(3^n·(a₀+c₀)+a₀-c₀)/2}"),
    ("rSolve(A1=A0,a0=a0)", "{an=a₀}"),
    ("rSolve(A1=2A0,a0=a0)", "{an=2^n·a₀}"),
    ("rSolve(A1=A0*n^2,a0=1)", None),
]


def random_rows(rng):
    rows = []
    for _ in range(8):
        p, c, a = rng.choice([-3, -2, 2, 3, 4]), rng.randint(-5, 5), rng.randint(-4, 4)
        start = rng.choice([0, 1])
        rows.append((f"rSolve(A1={p}A0+({c}),a{start}={a})", "an", start,
                     lambda x, k, p=p, c=c: p * x + c, 1, [a]))
    return rows


def random_second(rng):
    rows = []
    roots = [(1, 2), (2, 2), (1, 1), (-1, 1), (3, -2), (1, -1), (0.5, 2)]
    for r1, r2 in rng.sample(roots, 5):
        r1, r2 = sympy.nsimplify(r1), sympy.nsimplify(r2)
        P, Q = -(r1 + r2), r1 * r2
        Rc = rng.randint(-3, 3)
        a1, a2 = rng.randint(-3, 3), rng.randint(-3, 3)
        start = rng.choice([0, 1])
        text = f"rSolve(A2=({-P})A1+({-Q})A0+({-Rc}),a{start}={a1},a{start + 1}={a2})"
        rows.append((text, start, lambda x, y, k, P=P, Q=Q, Rc=Rc: -P * y - Q * x - Rc, [a1, a2]))
    return rows


def check_sequences(text, line, names, n0, sequences):
    """'' where the printed line has closed forms of `names` that agree with
    `sequences` (their terms from n0 on, one list each; None checks only that
    the forms are there), else the failure to report."""
    forms = closed_forms(line)
    if forms is None or any(name not in forms for name in names):
        return f"{text}: unsolved or unreadable: {line}"
    if sequences is not None and not all(agrees(forms[name], seq, n0) for name, seq in zip(names, sequences)):
        return f"{text}: {line} disagrees with the sequence{'s' if len(names) > 1 else ''}"
    return ""


def check_real_form(text, line, n0, rhs, values):
    """'' where the printed line is a real closed form of the second-order row, else the failure to report."""
    forms = closed_forms(line)
    if forms is None or "an" not in forms or "I" in str(forms["an"]):
        return f"{text}: not a real closed form: {line}"
    if not agrees(forms["an"], iterate(rhs, values, n0, 2), n0):
        return f"{text}: {line} disagrees with the sequence"
    return ""


def check_rsolve(text, line, n0, rhs, values):
    """'' where sympy's rsolve finds no closed form of the row, the printed
    line none to compare, or the two agree; else the failure to report."""
    reference = sympy_reference(rhs, n0, values)
    forms = closed_forms(line)
    if reference is None or forms is None or "an" not in forms:
        return ""
    if not agrees(forms["an"], [reference.subs(N, n0 + i) for i in range(STEPS + 1)], n0):
        return f"{text}: {line} disagrees with sympy's rsolve {reference}"
    return ""


def main():
    probe = sys.argv[1]
    rng = random.Random(40)
    first = FIRST + random_rows(rng)
    second = SECOND + random_second(rng)
    lines = [calc(r[0]) for r in first] + [calc(r[0]) for r in second] + [calc(r[0]) for r in SYSTEMS] + \
        [calc(r[0]) for r in EXACT]
    got = run(probe, lines)
    failures = []
    answers = KeptAnswers.beside(__file__)

    def check(key, judge):
        failure = answers.get(key, judge)
        if failure:
            failures.append(failure)

    at = 0
    for text, name, n0, rhs, order, values in first:
        line = got[at]
        at += 1
        check(f"{text} -> {line}", lambda: check_sequences(
            text, line, [name], n0, None if rhs is None else [iterate(rhs, values, n0, order)]))
    for text, n0, rhs, values in second:
        line = got[at]
        at += 1
        check(f"{text} -> {line}", lambda: check_sequences(text, line, ["an"], n0, [iterate(rhs, values, n0, 2)]))
    for text, n0, fa, fb, a, b, *names in SYSTEMS:
        line = got[at]
        at += 1
        check(f"{text} -> {line}", lambda: check_sequences(
            text, line, names[0] if names else ("an", "bn"), n0, iterate_system(fa, fb, a, b, n0)))
    for text, want in EXACT:
        line = got[at]
        at += 1
        if want is not None and line != want:
            failures.append(f"{text}: got {line}, want {want}")
    for (text, n0, rhs, values), line in zip(COMPLEX_ROOTS, run(probe, [calc(r[0]) for r in COMPLEX_ROOTS],
                                                                  ("--angle", "rad"))):
        check(f"radians {text} -> {line}", lambda: check_real_form(text, line, n0, rhs, values))
    # sympy's rsolve on the fixed linear constant-coefficient second-order rows.
    at = len(first)
    for text, n0, rhs, values in SECOND:
        line = got[at]
        at += 1
        check(f"rsolve {text} -> {line}", lambda: check_rsolve(text, line, n0, rhs, values))
    answers.close()
    for f in failures:
        print(f)
    print(f"{len(lines)} entries, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
