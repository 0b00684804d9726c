#!/usr/bin/python3
"""Definite integrals, divergence and the tangent and normal lines against
references, all through `qvprobe cas --angle rad` (Real mode):

- 200 definite integrals with closed forms (polynomials, exponentials, sines
  and cosines of linear arguments, reciprocals of linear and quadratic
  polynomials, abs, signum and heaviside of linear arguments, over finite
  and infinite ranges), generated with a fixed seed: the printed value
  evaluated to 30 digits must agree with mpmath.quad to a relative 1e-9;
- integrals whose symbolic attempt overflows or exhausts the kernel's heap
  (1/(1+x^100) on [0, 1/2], [0, 10], [0, ∞), 1/(1+x^70) on [0, 10]): the
  printed value must be mpmath's to the numeric driver's 1e-5;
- 20 integrals of c/(x-p)^k with the pole at a bound or (k even) inside:
  the printed infinity must carry the sign of sympy's integrate;
- the printed forms of a few entries (the integral of x, ln 2, divergence
  to ±∞, abs and an odd integrand over a symmetric range, the lines of x²
  at 1, the arc length of x, abs(sin(1000x)) left unevaluated);
- 30 tangent and normal lines of polynomials and sines at integer points:
  the printed line must equal f(a) + f'(a)(x - a) and f(a) - (x - a)/f'(a)
  (Undefined for a horizontal tangent).

The verdicts are kept in data/definite_reference_answers.json (written anew
with QV_ORACLE_KEEP_ANSWERS=1).

Usage: definite_reference.py QVPROBE
"""
import os
import random
import subprocess
import sys

import mpmath
import sympy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from integration_reference import X, KeptAnswers, to_sympy, nonzero  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))

E_CHAR = "\u2147"
SEED = 80
COUNT = max(20, int(200 * SCALE))
POLES = 20
LINES = 30
TOLERANCE = 1e-9
NUMERIC_TOLERANCE = 1e-5
mpmath.mp.dps = 30
EXACT = [("\u222b(x,x,0,1)", "1/2"), ("\u222b(1/x,x,1,2)", "ln(2)"), ("\u222b(1/x,x,0,1)", "\u221e"),
         ("\u222b(-1/x^2,x,-1,1)", "-\u221e"), ("\u222b(abs(x-1),x,0,3)", "5/2"),
         ("\u222b(x^3+sin(x),x,-a,a)", "0"), ("tanLine(x^2,x,1)", "2\u00b7x-1"),
         ("normal(x^2,x,1)", "-x/2+3/2"), ("arcLen(x,x,0,1)", "2^(1/2)"),
         # 31,830 interior jumps: no value from a cut list of them, and the
         # engine's many evaluations do not exhaust the kernel's heap.
         ("\u222b(abs(sin(1000x)),x,0,100)", "\u222b(abs(sin(1000\u00b7x)),x,0,100)")]

# Powers of abs of a sine or cosine: no closed form from the rules, so the
# value is the numeric one (to the numeric driver's 1e-5); it must be the
# integral's value (the merge of u^2 with (u^2)^(1/2) once turned u^2·abs(u)
# into 1/u^2, and these ran to ∞). The kinks at π/2 split the reference.
_S, _C = sympy.sin(X), sympy.cos(X)
ABS_POWERS = [("abs(sin(x))^3", abs(_S) ** 3, 0, mpmath.pi, "0", "\u03c0"),
              ("abs(sin(x))^3", abs(_S) ** 3, 0, mpmath.pi / 2, "0", "\u03c0/2"),
              ("abs(cos(x))^3", abs(_C) ** 3, 0, mpmath.pi, "0", "\u03c0"),
              ("sin(x)^2*abs(cos(x))", _S ** 2 * abs(_C), 0, 3, "0", "3"),
              ("cos(x)^2*abs(sin(x))", _C ** 2 * abs(_S), -1, 4, "-1", "4")]

# Integrands whose symbolic attempt overflows or exhausts the kernel's heap
# (the residue method's resultant of 1 + x^100): the attempt gives up and
# the value is the numeric one, never the attempt's error. The steep rise
# near 1 splits the reference.
GIVE_UPS = [("1/(1+x^100)", 1 / (1 + X ** 100), 0, mpmath.mpf("0.5"), "0", "1/2"),
            ("1/(1+x^100)", 1 / (1 + X ** 100), 0, 10, "0", "10"),
            ("1/(1+x^100)", 1 / (1 + X ** 100), 0, sympy.oo, "0", "\u221e"),
            ("1/(1+x^70)", 1 / (1 + X ** 70), 0, 10, "0", "10")]


def linear(r):
    a, b = nonzero(r, -3, 3), r.randint(-3, 3)
    return "(%d*x%+d)" % (a, b), a * X + b


def bounds(r, jump=None):
    """Two distinct integer bounds, lower first (a jump point of the
    integrand may lie inside)."""
    lo = r.randint(-3, 2)
    hi = r.randint(lo + 1, 4)
    return lo, hi


def definite(r):
    """(integrand text, sympy integrand, lower, upper) with a closed form."""
    kind = r.randrange(10)
    c = nonzero(r, -5, 5)
    lo, hi = bounds(r)
    if kind == 0:
        coeffs = [r.randint(-4, 4) for _ in range(r.randint(1, 4))]
        text = "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(coeffs))
        return text, sum(k * X ** i for i, k in enumerate(coeffs)), lo, hi
    if kind == 1:
        a = nonzero(r, -2, 2)
        return "(%d)*%s^(%d*x)" % (c, E_CHAR, a), c * sympy.exp(a * X), lo, hi
    if kind == 2:
        a = nonzero(r, -3, 3)
        name, fn = r.choice([("sin", sympy.sin), ("cos", sympy.cos)])
        return "(%d)*%s(%d*x)" % (c, name, a), c * fn(a * X), lo, hi
    if kind == 3:
        # 1/(a x + b) with its pole outside the range.
        a = nonzero(r, 1, 3)
        b = r.randint(1, 4)
        lo, hi = r.randint(0, 2), r.randint(3, 5)
        return "(%d)/(%d*x+%d)" % (c, a, b), sympy.Integer(c) / (a * X + b), lo, hi
    if kind == 4:
        k = r.randint(1, 5)
        return "(%d)/(x^2+%d)" % (c, k), sympy.Integer(c) / (X ** 2 + k), lo, hi
    if kind == 5:
        t, e = linear(r)
        return "(%d)*abs%s" % (c, t), c * sympy.Abs(e), lo, hi, sympy.solve(e, X)
    if kind == 6:
        p = r.randint(lo, hi)
        return "(%d)*signum(x%+d)" % (c, -p), c * sympy.sign(X - p), lo, hi, [p]
    if kind == 7:
        p = r.randint(lo, hi)
        return "(%d)*heaviside(x%+d)" % (c, -p), c * sympy.Heaviside(X - p), lo, hi, [p]
    if kind == 8:
        k = r.randint(1, 4)
        return ("(%d)/(x^2+%d)" % (c, k), sympy.Integer(c) / (X ** 2 + k), r.choice([-sympy.oo, 0]), sympy.oo)
    a = nonzero(r, 1, 2)
    return "(%d)*x*%s^(%d*x)" % (c, E_CHAR, -a), c * X * sympy.exp(-a * X), 0, sympy.oo


def bound_text(v):
    if v == sympy.oo:
        return "\u221e"
    if v == -sympy.oo:
        return "-\u221e"
    return str(v)


def pole(r):
    """c/(x-p)^k over a range with p at a bound, or inside for even k."""
    c = nonzero(r, -3, 3)
    k = r.randint(1, 3)
    p = r.randint(-2, 2)
    where = r.choice(["lo", "hi", "in"]) if k % 2 == 0 else r.choice(["lo", "hi"])
    lo, hi = (p, p + 2) if where == "lo" else (p - 2, p) if where == "hi" else (p - 1, p + 1)
    return "(%d)/(x%+d)^%d" % (c, -p, k), sympy.Integer(c) / (X - p) ** k, lo, hi


def printed_value(printed):
    if printed == "\u221e":
        return sympy.oo
    if printed == "-\u221e":
        return -sympy.oo
    return to_sympy(printed)


def integral_verdict(case, entry, printed, tolerance=TOLERANCE):
    """None when the printed value of the definite integral agrees with
    mpmath.quad (split at the integers and the kinks inside the range) to
    the relative tolerance, else the failure message."""
    f, lo, hi = case[1:4]
    kinks = [mpmath.mpf(sympy.Rational(k)) if not isinstance(k, mpmath.mpf) else k
             for k in (case[4] if len(case) > 4 else [])]
    got = printed_value(printed)
    fn = sympy.lambdify(X, f, modules=["mpmath", {"Heaviside": lambda t, h0=None: mpmath.mpf(1) if t > 0 else
                                                  mpmath.mpf(0) if t < 0 else mpmath.mpf(0.5)}])
    points = [mpmath.mpf(lo) if lo not in (sympy.oo, -sympy.oo) else (mpmath.inf if lo > 0 else -mpmath.inf)]
    inner = sorted(set([mpmath.mpf(v) for v in range(-3, 5)] + kinks))
    points += [v for v in inner if (lo == -sympy.oo or v > lo) and (hi == sympy.oo or v < hi)]
    points.append(mpmath.mpf(hi) if hi not in (sympy.oo, -sympy.oo) else mpmath.inf)
    want = mpmath.quad(fn, points)
    if got is not None and got.is_number and got.is_finite:
        value = mpmath.mpf(str(sympy.N(got, 30)))
        if abs(value - want) <= tolerance * max(1, abs(want)):
            return None
    return "wrong: %s -> %s, want %s" % (entry, printed, mpmath.nstr(want, 15))


def pole_verdict(case, entry, printed):
    """None when the printed infinity is sympy's integrate, else the failure
    message."""
    f, lo, hi = case[1:]
    want = sympy.integrate(f, (X, lo, hi))
    if want.has(sympy.I):
        # An odd pole at a bound: sympy's logarithm adds an imaginary
        # part to the real infinity.
        want = sympy.re(want)
    return None if printed_value(printed) == want else "wrong: %s -> %s, want %s" % (entry, printed, want)


def line_verdict(case, entry, printed):
    """None when the printed tangent line (or, for normal(...), normal line)
    of f at p is right, else the failure message."""
    f, p = case[1:]
    fp = sympy.diff(f, X).subs(X, p)
    fa = f.subs(X, p)
    normal = entry.startswith("normal")
    if normal and fp == 0:
        return None if printed == "Undefined" else "wrong: %s -> %s, want Undefined" % (entry, printed)
    want = fa - (X - p) / fp if normal else fa + fp * (X - p)
    got = to_sympy(printed)
    if got is None or sympy.simplify(got - want) != 0:
        return "wrong: %s -> %s" % (entry, printed)
    return None


# Odd powers of abs(x) (or signum) times another factor: an antiderivative
# must be one on both sides of 0 (once only right for x > 0), or the
# integral is left unevaluated; the definite integrals over ranges that
# cross or end at 0 must be their values.
_A = sympy.Abs(X)
ODD_ABS = [("x^2*abs(x)/(x+3)", X ** 2 * _A / (X + 3)), ("x^2*abs(x)/(x^2+1)", X ** 2 * _A / (X ** 2 + 1)),
           ("x^2*abs(x)/(x^2+2)", X ** 2 * _A / (X ** 2 + 2)), ("x^2*abs(x)/(x^2+4)", X ** 2 * _A / (X ** 2 + 4)),
           ("x^2*abs(x)/(x^2+x+1)", X ** 2 * _A / (X ** 2 + X + 1)),
           ("x^2*abs(x)/(x^4+1)", X ** 2 * _A / (X ** 4 + 1)),
           ("x^2*abs(x)/(x^2+3)^2", X ** 2 * _A / (X ** 2 + 3) ** 2),
           ("x^4*abs(x)/(x^2+4)", X ** 4 * _A / (X ** 2 + 4)), ("abs(x)*\u221a(x^2+1)", _A * sympy.sqrt(X ** 2 + 1)),
           ("x^2*abs(x)*\u221a(x^2+1)", X ** 2 * _A * sympy.sqrt(X ** 2 + 1)),
           ("abs(x^3)*\u2147^x", sympy.Abs(X ** 3) * sympy.exp(X)),
           ("x^3*signum(x)/(x^2+4)", X ** 3 * sympy.sign(X) / (X ** 2 + 4)),
           ("x^2*abs(x-1)/(x^2+1)", X ** 2 * sympy.Abs(X - 1) / (X ** 2 + 1)),
           ("x*abs(2*x+1)", X * sympy.Abs(2 * X + 1))]
ODD_ABS_RANGES = [(-1, 2), (-2, 0), (0, 3)]
ODD_ABS_POINTS = [sympy.Rational(k, 10) for k in (-27, -13, -5, 5, 13, 27)]


def antiderivative_verdict(case, entry, printed):
    """None when the printed result is left unevaluated or is an
    antiderivative of f at points on both sides of its kink, continuous
    there, else the failure message."""
    f, kink = case[1], case[2]
    if printed.startswith("\u222b("):
        return None
    got = to_sympy(printed)
    if got is None:
        return "unreadable: %s -> %s" % (entry, printed)
    d = sympy.diff(got, X)
    for p in ODD_ABS_POINTS + [kink + sympy.Rational(1, 7), kink - sympy.Rational(1, 7)]:
        want = sympy.N(f.subs(X, p), 30)
        value = sympy.N(d.subs(X, p), 30)
        if value.is_finite is not True or abs(value - want) > 1e-20 * max(1, abs(want)):
            return "wrong: %s -> %s, derivative at %s is %s, want %s" % (entry, printed, p, value, want)
    h = sympy.Rational(1, 10 ** 12)
    jump = sympy.N(got.subs(X, kink + h) - got.subs(X, kink - h), 30)
    if jump.is_finite is not True or abs(jump) > 1e-9:
        return "wrong: %s -> %s, jumps by %s at %s" % (entry, printed, jump, kink)
    return None


def run(probe, lines):
    out = subprocess.run([probe, "cas", "--angle", "rad"], input="".join(lines).encode(), capture_output=True,
                         check=True, timeout=1200)
    return out.stdout.decode().splitlines()


def main():
    probe = sys.argv[1]
    r = random.Random(SEED)
    cases = [definite(r) for _ in range(COUNT)]
    poles = [pole(r) for _ in range(POLES)]
    lines_cases = []
    for _ in range(LINES):
        if r.random() < 0.7:
            coeffs = [r.randint(-3, 3) for _ in range(r.randint(2, 4))]
            text = "+".join("(%d)*x^%d" % (k, i) for i, k in enumerate(coeffs))
            f = sum(k * X ** i for i, k in enumerate(coeffs))
        else:
            a = nonzero(r, -2, 2)
            text, f = "sin(%d*x)" % a, sympy.sin(a * X)
        lines_cases.append((text, f, r.randint(-2, 2)))
    lines = ["\u222b(%s,x,%s,%s)\n" % (c[0], bound_text(c[2]), bound_text(c[3])) for c in cases + poles]
    lines += ["\u222b(%s,x,%s,%s)\n" % (c[0], c[4], c[5]) for c in ABS_POWERS + GIVE_UPS]
    odd_kinks = [1 if "x-1" in text else sympy.Rational(-1, 2) if "2*x+1" in text else 0 for text, _ in ODD_ABS]
    odd_cases = [(text, f, k) for (text, f), k in zip(ODD_ABS, odd_kinks)]
    odd_definite = [(text, f, lo, hi, [k]) for text, f, k in odd_cases for lo, hi in ODD_ABS_RANGES]
    lines += ["\u222b(%s,x)\n" % c[0] for c in odd_cases]
    lines += ["\u222b(%s,x,%d,%d)\n" % (c[0], c[2], c[3]) for c in odd_definite]
    for text, _, p in lines_cases:
        lines.append("tanLine(%s,x,%d)\n" % (text, p))
        lines.append("normal(%s,x,%d)\n" % (text, p))
    results = run(probe, lines + ["%s\n" % entry for entry, _ in EXACT])
    if len(results) != len(lines) + len(EXACT):
        print("expected %d results, got %d" % (len(lines) + len(EXACT), len(results)))
        return 1
    failures = 0
    for (entry, want), printed in zip(EXACT, results[len(lines):]):
        if printed != want:
            failures += 1
            print("wrong: %s -> %s, want %s" % (entry, printed, want))
    # The verdicts are kept under the entry and the printed line.
    answers = KeptAnswers.beside(__file__)
    numeric = lambda case, entry, printed: integral_verdict(case, entry, printed, NUMERIC_TOLERANCE)  # noqa: E731
    verdicts = ([integral_verdict] * COUNT + [pole_verdict] * POLES + [numeric] * (len(ABS_POWERS) + len(GIVE_UPS)) +
                [antiderivative_verdict] * len(odd_cases) + [integral_verdict] * len(odd_definite) +
                [line_verdict] * (2 * LINES))
    checked = (cases + poles + [c[:4] + ([mpmath.pi / 2],) for c in ABS_POWERS] + [c[:4] + ([1],) for c in GIVE_UPS] +
               odd_cases + odd_definite +
               [c for c in lines_cases for _ in range(2)])
    for verdict, case, line, printed in zip(verdicts, checked, lines, results):
        entry = line.strip()
        message = answers.get("%s -> %s" % (entry, printed), lambda: verdict(case, entry, printed))
        if message:
            failures += 1
            print(message)
    answers.close()
    total = (COUNT + POLES + len(ABS_POWERS) + len(GIVE_UPS) + len(odd_cases) + len(odd_definite) + 2 * LINES +
             len(EXACT))
    print("%d of %d cases agree" % (total - failures, total))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
