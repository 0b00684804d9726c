#!/usr/bin/python3
"""factor and factorOut through `qvprobe cas`, compared with sympy by meaning.

- Driver rows: fixed inputs with the printed answer they must give.
- Products of 2 or 3 random polynomials in x with small integer coefficients:
  the printed factors, multiplied out, give the input, and the multiset of
  non-constant factors (primitive, positive leading coefficient, with
  multiplicity) equals sympy's factor_list.
- Homogeneous products in x and y: the factors multiply out to the input and
  match sympy's in the same way.
- Products of 2 or 3 random polynomials in x and y that are not
  homogeneous (the multivariate method), and fixed products in x, y and z:
  compared in the same way. (Random products in three variables are left
  out: the square-free step's pseudo-remainder sequences may outgrow the
  kernel heap there, which ends in "Insufficient Memory".)
- Fixed squares of degree 89 to 104 in x, compared in the same way.
- factor(n) for random n < 10^12: the printed prime powers equal factorint(n).

sympy's verdicts on the printed lines are kept in data/factor_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 adds those it lacks).

Usage: factor_oracle.py QVPROBE [COUNT]
"""
import os
import random
import subprocess
import sys

import sympy
from sympy.parsing.sympy_parser import parse_expr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

X, Y, Z = sympy.symbols("x y z")

DRIVER = [
    ("factor(x^2-1)", "(x-1)·(x+1)"),
    ("factor(12)", "2^2·3"),
    ("factor(0)", "0"),
    ("factorOut(x,0)", "Undefined"),
    ("factor(12/35)", "2^2·3/(5·7)"),
    ("factor(x/12)", "x/12"),
    ("factor(x^2-y^2)", "(x-y)·(x+y)"),
    ("factor(x^2*y-y^3)", "(x-y)·y·(x+y)"),
    ("factor({x^2-1,6})", "{(x-1)·(x+1),2·3}"),
    ("factor(x^2-1=y^2-4)", "(x-1)·(x+1)=(y-2)·(y+2)"),
    ("factorOut(2*x+4,2)", "2·(x+2)"),
    ("factorOut(2*x+4=6,2)", "2·(x+2)=3·2"),
    ("rFactor(6)", "2·3"),
    ("factor(x^2+y^2+1)", "x^2+y^2+1"),
    ("factor(6*x^2-6)", "6·(x-1)·(x+1)"),
    ("factor((x^2-1)/(x^2+2*x+1))", "(x-1)/(x+1)"),
    ("factorOut(x,{1,2})", "ERROR:Wrong Argument Type"),
    ("factorOut(2*x+4<6,2)", "2·(x+2)<3·2"),
    ("rFactor((x^2-1)/(x+3))", "(x-1)·(x+1)/(x+3)"),
    ("factor(x^2*y^2-1)", "(y·x-1)·(y·x+1)"),
    ("factor(x*y+x+1)", "y·x+x+1"),
    ("factor(x^2*y+x*y^2+x+y)", "(y·x+1)·(x+y)"),
]

# Factored by meaning: multivariate inputs with a known answer, among them a
# polynomial whose image at y = 1 has 21 linear factors (it is irreducible
# and comes back promptly, unsplit).
# Squares of high degree in x, whose squarefree step's gcd outgrows the
# kernel's integers on the subresultant way.
SQUARED = [
    "(x^29+1)*(x^30+x+1)^2",
    "(x^35-2*x^19)^2*(x^34-2*x^33-2*x)",
    "(x^33-2*x^16-2*x^15)^2*(x^31-2*x^14)",
]

MULTIVARIATE = [
    "(x*y+z)*(x^2-y*z+1)",
    "(2*x*y-3)*(x^2*y+5*y+1)",
    "(x+y+z)*(x*y*z-2)*(x-z+4)",
    "(x^2+y^2+z^2-1)*(x*y-z)",
    "(x^3*y-2)*(x^3*y+2)*(x+y^2)",
    "(x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6)*(x+7)*(x+8)*(x+9)*(x+10)*(x+11)*(x+12)*(x+13)*(x+14)*(x+15)"
    "*(x+16)*(x+17)*(x+18)*(x+19)*(x+20)*(x+21)+(y^2-1)*x",
]


def text(e):
    return str(e).replace("**", "^")


def read(s, evaluate=True):
    return parse_expr(s.replace("·", "*").replace("^", "**"), local_dict={"x": X, "y": Y, "z": Z}, evaluate=evaluate)


def normal(f, gens):
    p = sympy.Poly(f, *gens)
    p = p.primitive()[1]
    if p.LC() < 0:
        p = -p
    return p.as_expr()


def factor_multiset(product, gens):
    out = []
    for a in sympy.Mul.make_args(product):
        base, exp = a.as_base_exp()
        if not base.free_symbols:
            continue
        out += [sympy.expand(normal(base, gens))] * int(exp)
    return sorted(map(str, out))


def sympy_multiset(f, gens):
    out = []
    for base, exp in sympy.factor_list(f, *gens)[1]:
        out += [sympy.expand(normal(base, gens))] * exp
    return sorted(map(str, out))


def random_poly(rng, gens):
    while True:
        if len(gens) == 1:
            d = rng.randint(1, 3)
            f = sum((rng.randint(-5, 5)) * X**k for k in range(d + 1))
        else:
            d = rng.randint(1, 2)
            f = sum(rng.randint(-4, 4) * X**k * Y**(d - k) for k in range(d + 1))
        f = sympy.expand(f)
        if f.free_symbols and sympy.Poly(f, *gens).total_degree() >= 1:
            return f


def random_sparse(rng, gens):
    while True:
        f = 0
        for _ in range(rng.randint(2, 4)):
            m = rng.randint(-5, 5)
            for g in gens:
                m *= g**rng.randint(0, 2)
            f += m
        f = sympy.expand(f)
        if f.free_symbols:
            return f


def polynomial_verdict(line, f, gens, g):
    """What is wrong with g, the printed answer of line = factor(f) ("" if nothing)."""
    try:
        r = read(g)
    except Exception as e:  # an unreadable answer is a failure
        return f"{line}: unreadable {g} ({e})"
    if sympy.expand(r - f) != 0:
        return f"{line} = {g} does not multiply out to the input"
    if factor_multiset(r, gens) != sympy_multiset(f, gens):
        return f"{line} = {g}, sympy {sympy.factor(f)}"
    return ""


def number_verdict(n, g):
    """What is wrong with g, the printed answer of factor(n) ("" if nothing)."""
    e = read(g, evaluate=False)
    have = {}
    for a in sympy.Mul.make_args(e):
        base, exp = a.as_base_exp()
        have[int(base)] = have.get(int(base), 0) + int(exp)
    if have != sympy.factorint(n):
        return f"factor({n}) = {g}, sympy {sympy.factorint(n)}"
    return ""


def run(probe, lines):
    out = subprocess.run([probe, "cas"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=600)
    got = out.stdout.splitlines()
    if len(got) != len(lines):
        raise SystemExit(f"expected {len(lines)} lines, got {len(got)}: {out.stderr}")
    return got


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else max(20, int(150 * SCALE))
    rng = random.Random(32)
    failures = []

    cases = []
    for i in range(count):
        gens = (X,) if i % 5 else (X, Y)
        f = sympy.Integer(rng.choice([1, 1, 2, -1, 6]))
        for _ in range(rng.randint(2, 3)):
            f *= random_poly(rng, gens)
        f = sympy.expand(f)
        if f != 0:
            cases.append((f, gens))
    for i in range(count // 3):
        gens = (X, Y)
        f = sympy.Integer(1)
        for _ in range(rng.randint(2, 3)):
            f *= random_sparse(rng, gens)
        f = sympy.expand(f)
        if f != 0:
            cases.append((f, gens))
    for m in MULTIVARIATE:
        cases.append((sympy.expand(read(m)), (X, Y, Z)))
    for m in SQUARED:
        cases.append((sympy.expand(read(m)), (X,)))
    numbers = [rng.randint(2, 10**rng.randint(2, 12)) for _ in range(60)]
    # The fixed rows, the polynomials and the integers through one probe run.
    lines = [f"factor({text(f)})" for f, _ in cases]
    got = run(probe, [q for q, _ in DRIVER] + lines + [f"factor({n})" for n in numbers])
    driver_got, got, numbers_got = got[:len(DRIVER)], got[len(DRIVER):len(DRIVER) + len(cases)], got[-len(numbers):]
    for (q, want), g in zip(DRIVER, driver_got):
        if g != want:
            failures.append(f"{q}: got {g}, want {want}")
    # A verdict depends on the variables, the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    for line, (f, gens), g in zip(lines, cases, got):
        key = f"{','.join(map(str, gens))} {line} -> {g}"
        failures.append(answers.get(key, lambda: polynomial_verdict(line, f, gens, g)))
    for n, g in zip(numbers, numbers_got):
        failures.append(answers.get(f"factor({n}) -> {g}", lambda: number_verdict(n, g)))
    answers.close()
    failures = [f for f in failures if f]

    for f in failures[:20]:
        print(f)
    print(f"{len(failures)} failures in {len(DRIVER) + len(cases) + len(numbers)} cases")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
