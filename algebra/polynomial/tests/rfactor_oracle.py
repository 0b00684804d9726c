#!/usr/bin/python3
"""rFactor, factor in Complex mode and the two-argument expand through
`qvprobe cas`, compared with sympy by meaning.

- Fixed rows: inputs with the printed answer they must give.
- rFactor of polynomials in x that split over the reals with radicals: the
  printed factors multiply back to the input, every factor is linear or a
  real quadratic without real roots, and there are as many linear factors
  as the input has real roots (sympy's real_roots).
- factor in Complex mode of products of linear factors with Gaussian
  integer roots: the factors multiply back to the input; quadratics split
  into linear factors as sympy's factor with gaussian=True splits them
  (cubics may stay whole: with i as a variable the polynomial need not
  split over the integers, and the quadratic formula covers degree 2 only).
- expand(f, x) of random proper and improper rational functions: the
  printed sum minus f cancels to 0 and every term with x in its denominator
  is proper in x (sympy's apart gives the same number of such terms or more).
- expand(f, x) in Complex mode of rational functions with ⅈ in the factors
  of the denominator: the printed sum equals f over the Gaussian rationals
  and every term is proper.

sympy's verdicts on the printed lines are kept in data/rfactor_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 adds those it lacks).

Usage: rfactor_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

from rational_compare import same_rational_function

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X = sympy.symbols("x")

FIXED = [
    ([], "rFactor(x^2-2)", "(x-2^(1/2))·(x+2^(1/2))"),
    ([], "rFactor(x^2+1)", "x^2+1"),
    ([], "rFactor(6)", "2·3"),
    ([], "expand(x^2/(x-1)^3,x)", "1/(x-1)+2/(x-1)^2+1/(x-1)^3"),
    ([], "expand(1/(x-1)^3,x)", "1/(x-1)^3"),
    ([], "expand(sin(x)/2,x)", "sin(x)/2"),
    (["--complex"], "factor(x^2+2ⅈ*x-1)", "(x+ⅈ)^2"),
]

# Partial fractions in Complex mode with ⅈ in the denominator's factors:
# the expansion runs with ⅈ held as an opaque coefficient, so factors such as
# x^2+1 and x-ⅈ are coprime to it (the gcd's factor 1+ⅈ^2 vanishes), and
# 8ⅈ and 2ⅈ must be multiples of that one ⅈ: the answer must still equal
# the input (these once gave "Undefined" or ran out of memory).
COMPLEX_APART = [
    "1/((x-I)*(1+x**2)*x)", "1/((x-I)*(x+I)*(1+x**2)*x)", "1/((x-I)*(x**2+1))",
    "1/((x+I)**2*(x**2+1))", "(x+1)/((x-2*I)*(x**2+4))", "x/((x-I)*(x**2+1)*(x-1))",
    "-32/((8*x-8*I)*(2*x-2*I)*(8*x+8*I)*(1+x**2)*x)", "(x**2+I)/((x+2*I)*(x-3))",
]

RFACTOR = [
    "x^2-2", "x^4-4", "x^3-8", "x^5+x^2", "x^2-3", "2*x^2-6", "x^2-x-1",
    "x^4-5*x^2+6", "x^3+1", "x^6-1", "x^4-1", "3*x^2-x-1", "x^4+x^2-6",
]


def read(s):
    s = s.replace("·", "*").replace("^", "**").replace("ⅈ", "I").replace("π", "pi")
    return parse_expr(s, local_dict={"x": X}, evaluate=True)


def run(probe, options, lines):
    out = subprocess.run([probe, "cas"] + options, input="\n".join(lines) + "\n", capture_output=True,
                         text=True, timeout=600)
    if out.returncode != 0:
        raise SystemExit("qvprobe failed: " + out.stderr)
    return out.stdout.splitlines()


def factors(e):
    """The non-constant factors of a product with their multiplicities."""
    out = []
    for f in sympy.Mul.make_args(e):
        base, exp = f.as_base_exp()
        if base.has(X):
            out.append((base, int(exp)))
    return out


def check_rfactor(printed, source):
    """What is wrong with the printed rFactor(source): a list of failures."""
    failures = []
    e = read(printed)
    s = read(source)
    if sympy.expand(e - s) != 0:
        return [f"rFactor({source}) = {printed}: does not multiply back"]
    linear = 0
    for base, exp in factors(e):
        p = sympy.Poly(base, X)
        if p.degree() == 1:
            linear += exp
        elif p.degree() == 2:
            a, b, c = p.all_coeffs()
            if sympy.simplify(b * b - 4 * a * c) >= 0:
                failures.append(f"rFactor({source}) = {printed}: {base} splits over the reals")
        else:
            failures.append(f"rFactor({source}) = {printed}: factor {base} of degree {p.degree()}")
    expected = len(sympy.real_roots(sympy.Poly(s, X)))
    if linear != expected:
        failures.append(f"rFactor({source}) = {printed}: {linear} linear factors, {expected} real roots")
    return failures


def gaussian_products(rng, count):
    rows = []
    for _ in range(count):
        roots = [complex(rng.randint(-3, 3), rng.randint(-3, 3)) for _ in range(rng.randint(2, 3))]
        if all(r.imag == 0 for r in roots):
            roots[0] = complex(roots[0].real, 1)
        p = sympy.Integer(1)
        for r in roots:
            p *= X - (int(r.real) + int(r.imag) * sympy.I)
        rows.append(sympy.expand(p))
    return rows


def calc_text(e):
    return str(e).replace("**", "^").replace("I", "ⅈ")


def check_complex(printed, source):
    """What is wrong with the printed factor(source) in Complex mode: a list of failures."""
    e = read(printed)
    if sympy.expand(e - source) != 0:
        return [f"factor({source}) = {printed}: does not multiply back"]
    ours = sum(exp for base, exp in factors(e) if sympy.Poly(base, X).degree() == 1)
    theirs = sum(exp for base, exp in factors(sympy.factor(source, gaussian=True)))
    if sympy.degree(source, X) == 2 and (ours != 2 or ours != theirs):
        return [f"factor({source}) = {printed}: {ours} linear factors, sympy {theirs}"]
    return []


def random_rational(rng):
    pool = [X - rng.randint(-4, 4), X + rng.randint(-4, 4), X**2 + rng.randint(1, 4),
            2 * X + rng.choice([-3, -1, 1, 3]), X**2 + X + 1]
    d = sympy.Integer(1)
    for _ in range(rng.randint(1, 3)):
        d *= rng.choice(pool) ** rng.randint(1, 2)
    deg = sympy.degree(sympy.expand(d), X)
    top = deg + rng.choice([-1, 0, 1, 2]) if rng.random() < 0.3 else rng.randint(0, max(deg - 1, 0))
    n = sum(rng.randint(-5, 5) * X**k for k in range(max(top, 0) + 1))
    if n == 0:
        n = sympy.Integer(1)
    return n / sympy.expand(d)


def improper_term(e):
    """The first term of the sum e with x in its denominator that is not
    proper in x, or None."""
    for t in sympy.Add.make_args(e):
        num, den = sympy.fraction(sympy.together(t))
        if den.has(X) and sympy.degree(num, X) >= sympy.degree(den, X):
            return t
    return None


def check_apart(printed, f):
    """What is wrong with the printed expand(f,x): a list of failures."""
    e = read(printed)
    if not same_rational_function(e, f, [X], lambda d: sympy.cancel(sympy.together(d))):
        return [f"expand({f},x) = {printed}: not equal"]
    t = improper_term(e)
    return [f"expand({f},x) = {printed}: term {t} is not proper"] if t is not None else []


def check_complex_apart(printed, f):
    """What is wrong with the printed expand(f,x) in Complex mode: equal to f
    over the Gaussian rationals, every term proper; an error is a failure."""
    if printed.startswith("ERROR") or printed == "Undefined":
        return [f"expand({f},x) = {printed} [--complex]"]
    e = read(printed)
    if sympy.expand(sympy.cancel(sympy.together(e - f), extension=sympy.I)) != 0:
        return [f"expand({f},x) = {printed} [--complex]: not equal"]
    t = improper_term(e)
    return [f"expand({f},x) = {printed} [--complex]: term {t} is not proper"] if t is not None else []


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(150 * SCALE))
    rng = random.Random(39)
    failures = []
    gaussian = gaussian_products(rng, 20)
    rational = [random_rational(rng) for _ in range(count)]
    # One probe run per set of options: Real mode takes the fixed rows, the
    # rFactor rows and the expansions, Complex mode its fixed row and the
    # Gaussian products.
    fixed = {options: [(line, want) for o, line, want in FIXED if tuple(o) == options]
             for options in sorted({tuple(o) for o, _, _ in FIXED} | {(), ("--complex",)})}
    real_lines = ([line for line, _ in fixed[()]] + [f"rFactor({s})" for s in RFACTOR] +
                  [f"expand(({calc_text(sympy.numer(f))})/({calc_text(sympy.denom(f))}),x)" for f in rational])
    complex_apart = [read(f) for f in COMPLEX_APART]
    complex_lines = ([line for line, _ in fixed[("--complex",)]] +
                     [f"factor({calc_text(p)})" for p in gaussian] +
                     [f"expand({calc_text(f)},x)" for f in COMPLEX_APART])
    printed = {(): run(probe, [], real_lines), ("--complex",): run(probe, ["--complex"], complex_lines)}
    for options, lines in ((), real_lines), (("--complex",), complex_lines):
        if len(printed[options]) != len(lines):
            print(f"{list(options)}: {len(printed[options])} results for {len(lines)} lines")
            return 1
    for options, rows in fixed.items():
        for (line, want), got in zip(rows, printed[options]):
            if got != want:
                failures.append(f"{line} {list(options)}: {got!r}, want {want!r}")
    # A verdict depends on the mode, the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    rest = list(zip(real_lines, printed[()]))[len(fixed[()]):]
    complex_rest = list(zip(complex_lines, printed[("--complex",)]))[len(fixed[("--complex",)]):]
    checks = ([("real", check_rfactor, source, *p) for source, p in zip(RFACTOR, rest)] +
              [("complex", check_complex, source, *p) for source, p in zip(gaussian, complex_rest)] +
              [("complex", check_complex_apart, f, *p) for f, p in zip(complex_apart, complex_rest[len(gaussian):])] +
              [("real", check_apart, f, *p) for f, p in zip(rational, rest[len(RFACTOR):])])
    for mode, check, source, line, got in checks:
        failures += answers.get(f"{mode} {line} -> {got}", lambda: check(got, source))
    answers.close()
    for f in failures:
        print(f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
