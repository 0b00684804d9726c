#!/usr/bin/python3
"""solve on systems of equations through `qvprobe cas`, checked with sympy.

Linear: 200 random 2x2 and 3x3 integer systems (unique, underdetermined,
inconsistent). Every printed solution set is put back into the equations
with sympy, free unknowns (u=u) sampled at random values; "No Solution"
must agree with sympy's linsolve giving the empty set.
Polynomial: 50 systems with rational solutions; the printed sets must equal
sympy's solve as sets of points. Biquadratic: 12 systems whose elimination
leaves a biquadratic with radical roots; the printed sets must be sympy's
real solutions. Vanishing factors: 12 systems of two equations in three
unknowns with a product equation; every printed set must satisfy the
equations and every family of sympy's solve must be met by a printed set.
The verdicts on the printed sets are kept in data/systems_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: systems_oracle.py QVPROBE
"""
import random
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

from probe_text import KeptAnswers, run, split_top

X, Y, Z = sympy.symbols("x y z")


def text(e):
    return str(e).replace("**", "^").replace(" ", "")


def expr(s):
    return parse_expr(s.replace("·", "*").replace("^", "**").replace("√", "sqrt").replace("−", "-"),
                      local_dict={"x": X, "y": Y, "z": Z})


def parse_sets(line):
    """None for an unreadable line; [] for No Solution; else a list of dicts."""
    if line == "No Solution":
        return []
    if not (line.startswith("{") and line.endswith("}")):
        return None
    inner = line[1:-1]
    sets = [p[1:-1] for p in split_top(inner)] if inner.startswith("{") else [inner]
    out = []
    for s in sets:
        d = {}
        for eq in split_top(s):
            if "=" not in eq:
                return None
            left, right = eq.split("=", 1)
            d[expr(left)] = expr(right)
        out.append(d)
    return out


def random_linear(rng, n):
    names = [X, Y, Z][:n]
    kind = rng.choice(["unique", "unique", "free", "inconsistent"])
    while True:
        rows = [[rng.randint(-5, 5) for _ in range(n)] for _ in range(n)]
        if sympy.Matrix(rows).det() != 0:
            break
    rhs = [rng.randint(-9, 9) for _ in range(n)]
    if kind != "unique":
        k = rng.choice([1, 2, -1])
        rows[-1] = [k * a for a in rows[0]]
        rhs[-1] = k * rhs[0] + (0 if kind == "free" else rng.choice([1, -2, 3]))
    # Every row has a coefficient that is not 0, so no equation is decided
    # as it is built: Eq need not try (evaluate=False gives the same Eq).
    eqs = [sympy.Eq(sum(a * v for a, v in zip(r, names)), b, evaluate=False) for r, b in zip(rows, rhs)]
    return eqs, names


def check_linear(eqs, names, line, rng):
    """[whether the printed line solves the linear system, the number of its
    free unknowns given random values]."""
    sets = parse_sets(line)
    if sets is None:
        return [False, 0]
    empty = sympy.linsolve(eqs, names) == sympy.S.EmptySet
    if sets == []:
        return [empty, 0]
    if empty or len(sets) != 1:
        return [False, 0]
    d = sets[0]
    if set(d.keys()) != set(names):
        return [False, 0]
    free = {v: sympy.Rational(rng.randint(-20, 20), rng.randint(1, 5)) for v in names if d[v] == v}
    values = {v: sympy.sympify(d[v]).subs(free) for v in names}
    return [all(sympy.simplify(e.lhs.subs(values) - e.rhs.subs(values)) == 0 for e in eqs), len(free)]


def random_polynomial(rng):
    a, b = rng.choice([-5, -3, -2, -1, 1, 2, 4, 6]), rng.choice([-4, -2, -1, 1, 3, 5])
    form = rng.randrange(4)
    if form == 0:
        return [sympy.Eq(X + Y, a + b), sympy.Eq(X * Y, a * b)]
    if form == 1:
        return [sympy.Eq(X ** 2 - Y, a * a - b), sympy.Eq(X - Y, a - b)]
    if form == 2:
        return [sympy.Eq(X ** 2, a * a), sympy.Eq(Y, X + b)]
    return [sympy.Eq(X - a, 0), sympy.Eq(X * Y, a * b)]


def points(sets):
    pts = [(complex(sympy.N(d[X])), complex(sympy.N(d[Y]))) for d in sets]
    return sorted(pts, key=lambda p: (round(p[0].real, 9), round(p[0].imag, 9), round(p[1].real, 9), round(p[1].imag, 9)))


def close(p, q):
    return len(p) == len(q) and all(abs(a[0] - b[0]) < 1e-9 and abs(a[1] - b[1]) < 1e-9 for a, b in zip(p, q))


def check_polynomial(eqs, line):
    """'' where the printed line is sympy's solve as a set of points, else the failure to report."""
    sets = parse_sets(line)
    want = points(sympy.solve(eqs, [X, Y], dict=True))
    # Duplicate points (a double root) are printed once.
    want = [p for i, p in enumerate(want) if i == 0 or not close([p], [want[i - 1]])]
    if sets is None or any(set(d.keys()) != {X, Y} for d in sets) or not close(points(sets), want):
        return f"polynomial {eqs}: got {line}, want {want}"
    return ""


def random_biquadratic(rng):
    p, q = rng.randint(2, 9), rng.randint(-4, 6)
    return [sympy.Eq(X ** 2 + Y ** 2, p), sympy.Eq(X ** 2 - Y ** 2 + X, q)]


def check_biquadratic(eqs, line):
    """'' where the printed line is sympy's real solutions, else the failure to report."""
    sets = parse_sets(line)
    real = [d for d in sympy.solve(eqs, [X, Y], dict=True) if all(sympy.im(sympy.N(v)) == 0 for v in d.values())]
    if sets is None or any(set(d.keys()) != {X, Y} for d in sets) or not close(points(sets), points(real)):
        return f"biquadratic {eqs}: got {line}, want {points(real)}"
    return ""


def random_vanishing(rng):
    a, b, c = rng.randint(-3, 3), rng.randint(-3, 3), rng.randint(-5, 5)
    first = rng.choice([X + Y + Z, X - 2 * Y + Z, X + Y - Z])
    return [sympy.Eq(first, c), sympy.Eq((X - a) * (Y - b), 0)]


def satisfies(eqs, d, rng):
    free = {v: sympy.Rational(rng.randint(-20, 20), rng.randint(1, 5)) for v in (X, Y, Z) if d.get(v) == v}
    values = {v: sympy.sympify(d[v]).subs(free) for v in d}
    return all(sympy.simplify(e.lhs.subs(values) - e.rhs.subs(values)) == 0 for e in eqs)


def meets(family, sets, rng):
    """A point of sympy's family (free symbols sampled) lies in a printed set."""
    params = {v: sympy.Integer(rng.randint(-9, 9)) for v in (X, Y, Z) if v not in family}
    point = {v: sympy.sympify(family.get(v, v)).subs(params) for v in (X, Y, Z)}
    for d in sets:
        free = {v: point[v] for v in (X, Y, Z) if d.get(v) == v}
        if all(sympy.simplify(sympy.sympify(d[v]).subs(free) - point[v]) == 0 for v in (X, Y, Z)):
            return True
    return False


def check_vanishing(eqs, line, rng):
    """Whether every printed set satisfies the equations and meets every family of sympy's solve."""
    sets = parse_sets(line)
    return not (sets is None or not sets or any(set(d.keys()) != {X, Y, Z} or not satisfies(eqs, d, rng) for d in sets)
                or not all(meets(f, sets, rng) for f in sympy.solve(eqs, [X, Y, Z], dict=True)))


def solve_line(eqs, unknowns):
    return f"solve({{{','.join(text(e.lhs) + '=' + text(e.rhs) for e in eqs)}}},{{{unknowns}}})"


def main():
    probe = sys.argv[1]
    rng = random.Random(38)
    failures = []
    answers = KeptAnswers.beside(__file__)
    linear = [random_linear(rng, rng.choice([2, 3])) for _ in range(200)]
    lines = [solve_line(eqs, ",".join(map(str, names))) for eqs, names in linear]
    for (eqs, names), entry, line in zip(linear, lines, run(probe, lines)):
        key = f"linear {entry} -> {line}"
        solves, sampled = answers.get(key, lambda: check_linear(eqs, names, line, random.Random(key)))
        # The later cases come after two draws from rng for each free unknown
        # of this answer (where the check once drew their values), made
        # whether the verdict is kept or not.
        for _ in range(sampled):
            rng.randint(-20, 20), rng.randint(1, 5)
        if not solves:
            failures.append(f"linear {eqs}: got {line}")
    poly = [random_polynomial(rng) for _ in range(50)]
    lines = [solve_line(eqs, "x,y") for eqs in poly]
    for eqs, entry, line in zip(poly, lines, run(probe, lines)):
        failure = answers.get(f"polynomial {entry} -> {line}", lambda: check_polynomial(eqs, line))
        if failure:
            failures.append(failure)
    quartic = [random_biquadratic(rng) for _ in range(12)]
    lines = [solve_line(eqs, "x,y") for eqs in quartic]
    for eqs, entry, line in zip(quartic, lines, run(probe, lines)):
        failure = answers.get(f"biquadratic {entry} -> {line}", lambda: check_biquadratic(eqs, line))
        if failure:
            failures.append(failure)
    vanishing = [random_vanishing(rng) for _ in range(12)]
    lines = [solve_line(eqs, "x,y,z") for eqs in vanishing]
    for eqs, entry, line in zip(vanishing, lines, run(probe, lines)):
        key = f"vanishing {entry} -> {line}"
        if not answers.get(key, lambda: check_vanishing(eqs, line, random.Random(key))):
            failures.append(f"vanishing factor {eqs}: got {line}")
    answers.close()
    total = 274
    for f in failures[:20]:
        print(f)
    if failures:
        raise SystemExit(f"{len(failures)} of {total} systems differ")
    print(f"{total} systems agree")


if __name__ == "__main__":
    main()
