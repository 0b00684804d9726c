#!/usr/bin/python3
"""solve through `qvprobe cas`, compared with the sets of sympy's exact roots
(the sets its solveset gives).

200 random products of linear and quadratic factors with rational roots,
expanded, solved for x: 150 in Real mode (solveset over S.Reals), 50 in
Complex mode (`--complex`, solveset over S.Complexes). The printed solution
set, sorted, must equal sympy's numerically to 1e-10. The verdicts on the
printed sets are kept in data/solve_oracle_answers.json (QV_ORACLE_KEEP_ANSWERS=1
writes it anew).

Usage: solve_oracle.py QVPROBE [COUNT]
"""
import os
import random
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

from probe_text import KeptAnswers, run

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X = sympy.Symbol("x")


def text(e):
    return str(e).replace("**", "^")


def rational(rng):
    return sympy.Rational(rng.randint(-9, 9), rng.randint(1, 4))


def random_product(rng):
    f = sympy.Integer(rng.choice([1, 2, -3]))
    for _ in range(rng.randint(1, 3)):
        if rng.random() < 0.5:
            r = rational(rng)
            f *= r.q * X - r.p
        else:
            r, s = rational(rng), rational(rng)
            f *= sympy.expand((r.q * X - r.p) * (s.q * X - s.p))
    return sympy.expand(f)


def solution_set(f, domain):
    """The distinct roots of the polynomial f in the domain (S.Reals or
    S.Complexes), exact: the set sympy's solveset gives, from sympy's roots
    of f as a polynomial, which solveset finds too before the checks of its
    general solver."""
    return {r for r in sympy.roots(sympy.Poly(f, X)) if domain is sympy.S.Complexes or r.is_real}


def parse_solutions(line):
    if line == "No Solution":
        return []
    if not (line.startswith("{") and line.endswith("}")):
        return None
    values = []
    for part in line[1:-1].split(","):
        if not part.startswith("x="):
            return None
        # A root that does not read as a number (a stray name, say) makes the
        # line unreadable, which the caller reports.
        try:
            values.append(complex(sympy.N(parse_expr(part[2:].replace("·", "*").replace("^", "**").replace("ⅈ", "I")))))
        except Exception:
            return None
    return values


def key(z):
    return (round(z.real, 9), round(z.imag, 9))


def judge(f, domain, options, line):
    """'' where the printed line is sympy's solution set of f = 0, else the failure to report."""
    want = sorted((complex(sympy.N(r)) for r in solution_set(f, domain)), key=key)
    have = parse_solutions(line)
    if have is None or len(have) != len(want) or any(
            abs(a - b) > 1e-10 for a, b in zip(sorted(have, key=key), want)):
        return f"{options} solve({text(f)}=0,x): got {line}, want {want}"
    return ""


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(200 * SCALE))
    rng = random.Random(34)
    failures = []
    answers = KeptAnswers.beside(__file__)
    complex_count = count // 4
    for options, domain, n in (([], sympy.S.Reals, count - complex_count), (["--complex"], sympy.S.Complexes,
                                                                             complex_count)):
        polys = [random_product(rng) for _ in range(n)]
        lines = [f"solve({text(f)}=0,x)" for f in polys]
        for f, asked, line in zip(polys, lines, run(probe, lines, options)):
            failure = answers.get(f"{domain} {asked} -> {line}", lambda: judge(f, domain, options, line))
            if failure:
                failures.append(failure)
    answers.close()
    for f in failures[:20]:
        print(f)
    if failures:
        raise SystemExit(f"{len(failures)} of {count} differ")
    print(f"{count} solution sets agree")


if __name__ == "__main__":
    main()
