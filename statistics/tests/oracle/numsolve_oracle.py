#!/usr/bin/env python3
"""Polynomial roots and the bounded solver of `qvprobe stat` against mpmath.

Polynomial roots: 30 random integer polynomials of degree 2 to 30 and five
with complex coefficients, against mpmath.polyroots at extra precision. The
probe's distinct roots, each repeated by its multiplicity, must match the
reference roots one to one within 1E-9 relative (absolute near 0; 5E-9
from degree 25 on, where deflation without polishing loses a few more
digits on clustered roots); real roots come first in ascending order. Products of (x - r)^k with integer r
must give the roots and their multiplicities exactly. mpmath's roots are
kept in data/numsolve_oracle_answers.json (QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Bounded solver: equations the kernel evaluates (polynomials, exp, ln)
against mpmath.findroot, |x - ref| <= 1E-10 max(1, |ref|).

Scanning root finder: functions the kernel evaluates (sin x on [-10, 10]
among them, and functions defined on part of the interval only) against
the roots mpmath.findroot gives from the reference starts; every reference
root must be found once, within 1E-12 max(1, |ref|), and nothing else.

Usage: numsolve_oracle.py PROBE
"""

import os
import random
import sys

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
import statprobe  # noqa: E402
from kept_answers import KeptAnswers  # noqa: E402

mpmath.mp.dps = 50
answers = KeptAnswers.beside(__file__)


def split_pairs(text):
    """'{(a,b),(c,d)}' as a list of (mpf, mpf)."""
    inside = text[1:-1]
    pairs = []
    for item in inside.split("),("):
        re, im = item.strip("()").split(",")
        pairs.append((mpmath.mpf(re), mpmath.mpf(im)))
    return pairs


def split_ints(text):
    return [int(v) for v in text[1:-1].split(",")]


def coefficient_text(c):
    if isinstance(c, complex):
        return "(%d,%d)" % (int(c.real), int(c.imag))
    return str(c)


def expand(pairs, counts):
    roots = []
    for (re, im), k in zip(pairs, counts):
        roots += [mpmath.mpc(re, im)] * k
    return roots


def matches(found, reference, tol):
    """Greedy one-to-one matching of two root lists."""
    left = list(reference)
    for z in found:
        best = min(range(len(left)), key=lambda i: abs(left[i] - z), default=None)
        if best is None:
            return False
        ref = left.pop(best)
        if abs(ref - z) > tol * max(1, abs(ref)):
            return False
    return not left


def ordered(pairs, counts):
    """Real roots first, ascending; then the others."""
    kinds = [(im == 0) for (re, im), k in zip(pairs, counts) if k > 0]
    if kinds != sorted(kinds, reverse=True):
        return False
    reals = [re for (re, im), k in zip(pairs, counts) if k > 0 and im == 0]
    return reals == sorted(reals)


def polynomial_cases(rng):
    cases = []
    degrees = list(range(2, 31)) + [rng.randint(2, 30)]
    for degree in degrees:
        coefficients = [rng.randint(-9, 9) for _ in range(degree + 1)]
        coefficients[0] = rng.choice([c for c in range(-9, 10) if c != 0])
        cases.append(coefficients)
    for degree in (2, 3, 4, 5, 7):
        coefficients = [complex(rng.randint(-5, 5), rng.randint(-5, 5)) for _ in range(degree + 1)]
        coefficients[0] = complex(1, rng.randint(-3, 3))
        cases.append(coefficients)
    return cases


def exact_products():
    """Polynomials with known integer roots and multiplicities."""
    cases = []
    for factors in ([(1, 2), (-2, 3)], [(3, 1), (-1, 2), (2, 2)], [(0, 2), (5, 1)], [(-4, 4)]):
        poly = [mpmath.mpf(1)]
        for r, k in factors:
            for _ in range(k):
                poly = [a - r * b for a, b in zip(poly + [0], [0] + poly)]
        cases.append(([int(c) for c in poly], sorted(factors)))
    return cases


def reference_roots(line, coefficients):
    """mpmath's roots of the polynomial, kept by the probe line as [re, im]
    texts of 60 digits (which give the same 50-digit numbers back)."""
    def compute():
        roots = mpmath.polyroots([mpmath.mpc(c) for c in coefficients], maxsteps=400, extraprec=400)
        return [[mpmath.nstr(z.real, 60), mpmath.nstr(z.imag, 60)] for z in roots]
    return [mpmath.mpc(re, im) for re, im in answers.get(line, compute)]


def check_polynomials(probe, rng, failures):
    cases = polynomial_cases(rng)
    lines = ["polyrootssolve {%s}" % ",".join(coefficient_text(c) for c in cs) for cs in cases]
    count = 0
    for line, cs, result in zip(lines, cases, statprobe.run(probe, lines)):
        count += 1
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        pairs, counts = split_pairs(result["roots"]), split_ints(result["mult"])
        reference = reference_roots(line, cs)
        tolerance = 1e-9 if len(cs) <= 25 else 5e-9
        if not matches(expand(pairs, counts), reference, tolerance):
            failures.append("%s: roots %s mult %s" % (line, result["roots"], result["mult"]))
        elif not ordered(pairs, counts):
            failures.append("%s: order %s" % (line, result["roots"]))
    products = exact_products()
    lines = ["polyrootssolve {%s}" % ",".join(str(c) for c in cs) for cs, _ in products]
    for line, (cs, factors), result in zip(lines, products, statprobe.run(probe, lines)):
        count += 1
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        pairs, counts = split_pairs(result["roots"]), split_ints(result["mult"])
        got = sorted((int(re), k) for (re, im), k in zip(pairs, counts) if k > 0 and im == 0 and re == int(re))
        if got != factors or sum(counts) != len(cs) - 1:
            failures.append("%s: roots %s mult %s" % (line, result["roots"], result["mult"]))
    return count


BOUNDED = [
    # left, right, lower, upper, start, mpmath function, mpmath start
    ("x^3-2*x-5", "0", "0", "5", "2", lambda x: x ** 3 - 2 * x - 5, 2),
    ("exp(x)", "3*x", "0", "1", "0.5", lambda x: mpmath.exp(x) - 3 * x, 0.5),
    ("exp(x)", "3*x", "1", "2", "1.5", lambda x: mpmath.exp(x) - 3 * x, 1.5),
    ("ln(x)+x", "2", "0.5", "5", "1", lambda x: mpmath.log(x) + x - 2, 1),
    ("x*exp(x)", "1", "-1", "2", "0", lambda x: x * mpmath.exp(x) - 1, 0.5),
    ("x^5+x", "10000000000", "0", "1E3", "1", lambda x: x ** 5 + x - 10 ** 10, 100),
    ("1/(x+1)", "0.3", "0", "10", "1", lambda x: 1 / (x + 1) - mpmath.mpf("0.3"), 2),
]


def check_bounded(probe, failures):
    lines = []
    for left, right, lo, hi, start, _, _ in BOUNDED:
        for mode in (0, 1):
            lines.append('numsolvebounded %d "%s" "%s" x %s %s %s 1E-10' % (mode, left, right, lo, hi, start))
    results = statprobe.run(probe, lines)
    for i, (line, result) in enumerate(zip(lines, results)):
        f, guess = BOUNDED[i // 2][5], BOUNDED[i // 2][6]
        reference = mpmath.findroot(f, guess)
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        x = mpmath.mpf(result["x"])
        if abs(x - reference) > mpmath.mpf("1e-10") * max(1, abs(reference)):
            failures.append("%s: x %s, reference %s" % (line, result["x"], mpmath.nstr(reference, 17)))
    return len(lines)


SCAN = [
    # f, lower, upper, start, kind, mpmath function, reference starts
    ("sin(x)", "-10", "10", "1", 1, mpmath.sin, [k * mpmath.pi for k in range(-3, 4)]),
    ("cos(x)-x", "-10", "10", "0", 1, lambda x: mpmath.cos(x) - x, [0.74]),
    ("exp(x)-3*x", "-10", "10", "0", 0, lambda x: mpmath.exp(x) - 3 * x, [0.6, 1.5]),
    ("x*ln(x)-1", "-5", "5", "1", 0, lambda x: x * mpmath.log(x) - 1, [1.76]),
    ("ln(4-x^2)", "-5", "5", "0", 0, lambda x: mpmath.log(4 - x ** 2), [-1.7, 1.7]),
]


def check_scan(probe, failures):
    lines = ['numsolvescan "%s" x %s %s %s 1E-10 %d' % (f, lo, hi, start, kind)
             for f, lo, hi, start, kind, _, _ in SCAN]
    # Angles in radians (setup byte 2).
    results = statprobe.run(probe, ["setup 2 1"] + lines)[1:]
    for line, case, result in zip(lines, SCAN, results):
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        found = [mpmath.mpf(v) for v in result["roots"][1:-1].split(",") if v]
        reference = [mpmath.findroot(case[5], x0) for x0 in case[6]]
        if len(found) != len(reference) or any(
                min(abs(x - r) for x in found) > mpmath.mpf("1e-12") * max(1, abs(r)) for r in reference):
            failures.append("%s: roots %s" % (line, result["roots"]))
    return len(lines)


def main(probe):
    rng = random.Random(68150)
    failures = []
    count = check_polynomials(probe, rng, failures)
    count += check_bounded(probe, failures)
    count += check_scan(probe, failures)
    answers.close()
    for failure in failures[:20]:
        print(failure)
    print("%d failures in %d lines" % (len(failures), count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
