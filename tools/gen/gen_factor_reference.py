#!/usr/bin/python3
"""Writes algebra/polynomial/tests/data/factor_reference.tsv: sympy's answers
for the integer factoring engine, which the polynomial tests compare with the
engine's by meaning.

Rows (coefficient lists are dense, highest degree first, comma-separated;
factor lists are separated by ';' and sorted):
  modp   random square-free monic f of degree <= 8 modulo p in {3, 5, 7,
         101, 32749}; sympy's factor_list(f, modulus=p) with the symmetric
         residues mapped to 0..p-1 and every factor made monic.
  zz     the expanded product of 2 to 4 distinct irreducible polynomials of
         degree <= 4 (sometimes negated); sympy's factor_list over the
         integers as primitive factors with positive leading coefficient,
         repeated by multiplicity; the sign and content are left out.
  cyclo  d <= 30: the coefficients of cyclotomic_poly(d), and the value of
         its homogeneous form v^phi(d)*Phi_d(u/v) at (u, v) = (3, 2).

The random choices come from a fixed seed, so the table is reproducible;
--check compares the generated table with the committed one, unless the
verdict kept in data/gen_factor_reference_answers.json says it is current
(see kept_check.py; QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: gen_factor_reference.py [--out FILE] [--check]
"""
import os
import random
import warnings
import sys

import sympy

warnings.simplefilter("ignore")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kept_check  # noqa: E402
import table_io  # noqa: E402

DEFAULT_OUT = table_io.data_path("algebra", "polynomial", "tests", "data", "factor_reference.tsv")

X = sympy.Symbol("x")
PRIMES = (3, 5, 7, 101, 32749)


def dense(poly):
    return ",".join(str(int(c)) for c in sympy.Poly(poly, X).all_coeffs())


def modular_rows(rng):
    rows = []
    for p in PRIMES:
        made = 0
        while made < 6:
            degree = rng.randint(1, 8)
            coefficients = [1] + [rng.randrange(p) for _ in range(degree)]
            f = sympy.Poly(coefficients, X, modulus=p)
            if sympy.degree(sympy.gcd(f, f.diff(X)), X) > 0:
                continue
            factors = []
            for factor, multiplicity in sympy.factor_list(f.as_expr(), X, modulus=p)[1]:
                g = sympy.Poly(factor, X, modulus=p).monic()
                residues = [int(c) % p for c in g.all_coeffs()]
                factors.extend([",".join(str(c) for c in residues)] * multiplicity)
            rows.append("modp\t%d\t%s\t%s" % (p, ",".join(str(c) for c in coefficients), ";".join(sorted(factors))))
            made += 1
    return rows


def random_irreducible(rng):
    while True:
        degree = rng.randint(1, 4)
        coefficients = [rng.randint(1, 5)] + [rng.randint(-9, 9) for _ in range(degree)]
        if coefficients[-1] == 0:
            continue
        g = sympy.Poly(coefficients, X)
        if g.content() != 1 or not g.is_irreducible:
            continue
        return g


def integer_rows(rng):
    rows = []
    while len(rows) < 100:
        count = rng.randint(2, 4)
        parts = []
        while len(parts) < count:
            g = random_irreducible(rng)
            if g not in parts:
                parts.append(g)
        f = sympy.prod(parts)
        if rng.random() < 0.2:
            f = -f
        expected = []
        for factor, multiplicity in sympy.factor_list(f.as_expr(), X)[1]:
            g = sympy.Poly(factor, X)
            if g.LC() < 0:
                g = -g
            expected.extend([dense(g.as_expr())] * multiplicity)
        rows.append("zz\t0\t%s\t%s" % (dense(f.as_expr()), ";".join(sorted(expected))))
    return rows


def cyclotomic_rows():
    rows = []
    for d in range(1, 31):
        phi = sympy.cyclotomic_poly(d, X)
        value = sympy.expand(2 ** sympy.totient(d) * phi.subs(X, sympy.Rational(3, 2)))
        rows.append("cyclo\t%d\t%s\t%s" % (d, dense(phi), value))
    return rows


def generate():
    rng = random.Random(31)
    lines = ["kind\tmodulus\tpolynomial\tanswer"]
    lines += modular_rows(rng)
    lines += integer_rows(rng)
    lines += cyclotomic_rows()
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(kept_check.run(generate, DEFAULT_OUT))
