#!/usr/bin/python3
"""solve of generated radical equations in one, two and three parameters
under stated conditions (`solve(...)|a>1 and b<2 and c>-1 and c<3`) through
`qvprobe cas`, against sympy: the candidates are the roots sympy finds for
the squared equation; a candidate is a solution the user must be given when
it satisfies the equation for some parameter values the conditions allow,
which is decided by sampling each parameter independently over its whole
allowed range. The printed list must hold exactly those candidates ("No
Solution" when there are none).

Usage: conditional_solve_region_oracle.py QVPROBE [BASELINE_QVPROBE]
With a second probe its answers are judged too and the counts compared: an
entry right on the second probe and wrong on the first is a regression.
"""
import cmath
import random
import sys

import sympy

from conditional_solve_oracle import printed_roots
from probe_text import run

X = sympy.Symbol("x")
PARAMS = sympy.symbols("a b c")
SQRT = "\u221a"
SAMPLES = 3000


def text(e):
    """Calculator text of a sympy polynomial in the parameters."""
    return str(sympy.expand(e)).replace("**", "^").replace(" ", "")


def random_poly(rng, params, linear=False):
    terms = list(params)
    if not linear:
        terms += [params[0] ** 2] + ([params[0] * params[1]] if len(params) > 1 else [])
    e = sympy.Integer(rng.randint(-20, 20))
    for t in rng.sample(terms, rng.randint(1, min(3, len(terms)))):
        e += rng.choice([-3, -2, -1, 1, 2, 3]) * t
    return e


def random_condition(rng, p):
    """(text, sampler, bounds) of a condition on p: a lower bound, an upper bound or a range."""
    kind = rng.randint(0, 2)
    k = rng.randint(-3, 3)
    inf = float("inf")
    if kind == 0:
        return "%s>%d" % (p, k), lambda r: k + 10 ** r.uniform(-2, 3.5), (k, inf)
    if kind == 1:
        return "%s<%d" % (p, k), lambda r: k - 10 ** r.uniform(-2, 3.5), (-inf, k)
    m = k + rng.randint(1, 6)
    return "%s>%d and %s<%d" % (p, k, p, m), lambda r: r.uniform(k, m), (k, m)


def generate(seed, count):
    rng = random.Random(seed)
    cases = []
    for i in range(count):
        n = 1 + i % 3
        params = PARAMS[:n]
        form = rng.randint(0, 2)
        # Two roots of polynomials of degree 2 in two parameters square to
        # a degree-8 candidate, past the kernel's memory: linear there.
        p = random_poly(rng, params, form == 2)
        q = random_poly(rng, params, form == 2)
        if form == 0:
            lhs, rhs = sympy.sqrt(X + p), q
            entry = "solve(%s(x+%s)=%s,x)" % (SQRT, text(p), text(q))
        elif form == 1:
            lhs, rhs = sympy.sqrt(X + p), X + q
            entry = "solve(%s(x+%s)=x+%s,x)" % (SQRT, text(p), text(q))
        else:
            lhs, rhs = sympy.sqrt(X + p), q - sympy.sqrt(X)
            entry = "solve(%s(x+%s)=%s-%s(x),x)" % (SQRT, text(p), text(q), SQRT)
        entry = entry.replace("+-", "-")
        conditions = [random_condition(rng, str(v)) for v in params]
        entry += "|" + " and ".join(c[0] for c in conditions)
        cases.append((entry, lhs - rhs, params, [c[1] for c in conditions], [c[2] for c in conditions]))
    return cases


def candidates(equation, params):
    """The roots of the equation squared free of its roots, as functions of the parameters."""
    lhs_minus_rhs = equation
    roots = []
    # Square away the radicals: sympy's unrad gives the polynomial.
    from sympy.solvers.solvers import unrad
    u = unrad(lhs_minus_rhs, X)
    poly = u[0] if u else lhs_minus_rhs
    for r in sympy.solve(poly, X):
        roots.append(r)
    return roots


def holds_somewhere(equation, params, samplers, bounds, root, rng):
    """Whether the root satisfies the equation for some allowed parameter
    values: random values of each parameter over its range, then a descent
    on the distance from a solution (the residual with the root taken
    complex, plus its imaginary part) from the best of them, so that narrow
    parts of the region are found too."""
    f = sympy.lambdify((X,) + tuple(params), equation, modules=[{"sqrt": cmath.sqrt}, "math"])
    g = sympy.lambdify(tuple(params), root, modules=[{"sqrt": cmath.sqrt}, "math"])

    def distance(vals):
        try:
            xv = complex(g(*vals))
            v = f(xv, *vals)
        except (ValueError, ZeroDivisionError, OverflowError):
            return float("inf"), False
        scale = max(1.0, abs(xv)) ** 0.5
        d = (abs(v) + abs(xv.imag)) / scale
        return d, d <= 1e-9

    scored = []
    for _ in range(SAMPLES):
        vals = [s(rng) for s in samplers]
        d, ok = distance(vals)
        if ok:
            return True
        scored.append((d, vals))
    scored.sort(key=lambda e: e[0])
    for d, vals in scored[:12]:
        step = [max(1.0, abs(v)) * 0.5 for v in vals]
        for _ in range(400):
            improved = False
            for i in range(len(vals)):
                for sign in (1, -1):
                    trial = list(vals)
                    trial[i] = trial[i] + sign * step[i]
                    lo, hi = bounds[i]
                    if not lo < trial[i] < hi:
                        continue
                    td, ok = distance(trial)
                    if ok:
                        return True
                    if td < d:
                        d, vals, improved = td, trial, True
            if not improved:
                step = [s * 0.5 for s in step]
                if max(step) < 1e-12:
                    break
    return False


def same_function(r, s, params):
    """r and s agree at a few generic complex points."""
    for point in ((1.37, 2.71, 0.53), (0.29, -1.9, 3.3), (4.1, 0.77, -2.2)):
        vals = dict(zip(params, point))
        try:
            a = complex(r.subs(vals).evalf(20))
            b = complex(s.subs(vals).evalf(20))
        except (TypeError, ZeroDivisionError):
            return False
        if abs(a - b) > 1e-8 * max(1, abs(b)):
            return False
    return True


def judge(line, expected, params):
    got = printed_roots(line)
    if got is None:
        return False
    if len(got) != len(expected):
        return False
    left = list(expected)
    for r in got:
        match = next((s for s in left if same_function(r, s, params)), None)
        if match is None:
            return False
        left.remove(match)
    return True


def main():
    probe = sys.argv[1]
    baseline = sys.argv[2] if len(sys.argv) > 2 else None
    cases = generate(20270101, 150)
    rng = random.Random(7)
    expected = []
    for entry, equation, params, samplers, bounds in cases:
        kept = [r for r in candidates(equation, params) if holds_somewhere(equation, params, samplers, bounds, r, rng)]
        expected.append(kept)
    entries = [c[0] for c in cases]
    out = run(probe, entries)
    before = run(baseline, entries) if baseline else None
    failures = 0
    regressions = 0
    right_before = 0
    for i, ((entry, _, params, _, _), want, line) in enumerate(zip(cases, expected, out)):
        ok = judge(line, want, params)
        if before is not None:
            was = judge(before[i], want, params)
            right_before += was
            if was and not ok:
                regressions += 1
                print("REGRESSION %s: printed %s, before %s" % (entry, line, before[i]))
        if not ok:
            failures += 1
            print("FAIL %s: printed %s, sympy's solutions somewhere allowed: %s" %
                  (entry, line, ", ".join(str(w) for w in want) or "none"))
    print("%d cases, %d failures" % (len(cases), failures))
    if before is not None:
        print("baseline right %d, this build right %d, regressions %d" %
              (right_before, len(cases) - failures, regressions))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
