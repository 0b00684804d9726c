#!/usr/bin/python3
"""laplace, invLaplace and fourier on generated inputs through `qvprobe cas
--angle rad`, against sympy's laplace_transform and inverse_laplace_transform
(t > 0) and, for fourier under every definition k = (a, b), against
N·∫e^(i·b·w·x)·f(x)dx over real x, computed by mpmath.quadosc on each half
line. Results are compared by value at sample points beyond the poles
(relative 1e-10 for the transforms sympy gives in closed form, 1e-8 for the
numeric integrals). The verdict on each printed result is kept in
data/transforms_reference_answers.json, keyed by the call and the printed
line; QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks.

The number of generated inputs is small by default; the environment
variable QV_ORACLE_SCALE multiplies it (QV_ORACLE_SCALE=10 for a long run).

Usage: transforms_reference.py QVPROBE
"""
import cmath
import os
import random
import subprocess
import sys
from functools import partial

import mpmath
import sympy
from sympy.parsing.sympy_parser import (implicit_multiplication_application, parse_expr,
                                        standard_transformations)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from printed_text import to_python  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

T, S, X, W = sympy.symbols("t s x w", positive=True)
# Fourier integrands run over the whole real line: read with a positive x,
# abs(x) would become x and heaviside(x) 1.
X_REAL = sympy.Symbol("x", real=True)
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
# Definitions k: (a, b).
DEFINITIONS = {0: (0, 1), 1: (1, -1), 2: (1, 1), 3: (-1, 1), 4: (0, -2 * sympy.pi)}


def heaviside(v):
    return sympy.Heaviside(v, sympy.Rational(1, 2))


LOCALS = {"t": T, "s": S, "x": X, "w": W, "E": sympy.E, "heaviside": heaviside, "abs": sympy.Abs,
          "signum": sympy.sign, "delta": sympy.DiracDelta}


def read(text, names):
    python = to_python(text, "pi")
    if python is None:
        return None
    try:
        return parse_expr(python, local_dict={**LOCALS, **names}, transformations=TRANSFORMS)
    except Exception:  # noqa: BLE001 - an unreadable result counts as a difference
        return None


def sympy_text(calc, names=None):
    return parse_expr(calc.replace("^", "**").replace("e**", "E**"), local_dict={**LOCALS, **(names or {})},
                      transformations=TRANSFORMS)


def laplace_inputs(rng, count):
    cases = []
    while len(cases) < count:
        c = rng.randint(1, 5)
        a = rng.randint(-3, 3)
        b = rng.randint(1, 4)
        n = rng.randint(0, 3)
        kind = rng.randrange(6)
        if kind == 0:
            cases.append("%d*t^%d" % (c, n))
        elif kind == 1:
            cases.append("%d*e^(%d*t)" % (c, a))
        elif kind == 2:
            cases.append("%d*sin(%d*t)+%d*cos(%d*t)" % (c, b, a, b))
        elif kind == 3:
            cases.append("%d*t^%d*e^(%d*t)" % (c, n + 1, a))
        elif kind == 4:
            cases.append("%d*e^(%d*t)*cos(%d*t)" % (c, a, b))
        else:
            cases.append("%d*heaviside(t-%d)+t" % (c, b))
    return cases


def inverse_inputs(rng, count):
    cases = []
    while len(cases) < count:
        c = rng.randint(1, 5)
        p = rng.randint(-3, 3)
        q = p + rng.randint(1, 3)
        b = rng.randint(1, 4)
        kind = rng.randrange(5)
        if kind == 0:
            cases.append("%d/(s-(%d))" % (c, p))
        elif kind == 1:
            cases.append("%d/(s-(%d))^%d" % (c, p, rng.randint(2, 3)))
        elif kind == 2:
            cases.append("(%d*s+%d)/(s^2+%d)" % (c, p, b * b))
        elif kind == 3:
            cases.append("%d/((s-(%d))*(s-(%d)))" % (c, p, q))
        else:
            cases.append("%d/s^%d" % (c, rng.randint(1, 4)))
    return cases


def fourier_inputs(rng, count):
    cases = []
    while len(cases) < count:
        k = rng.randrange(5)
        d = rng.randint(1, 3)
        kind = rng.randrange(3)
        if kind == 0:
            cases.append((k, "e^(-%d*x^2)" % d))
        elif kind == 1:
            cases.append((k, "e^(-%d*abs(x))" % d))
        else:
            cases.append((k, "heaviside(x)*e^(-%d*x)" % d))
    return cases


def close(got, want, tol):
    # An infinite or NaN reference is a reference that failed, never a match
    # (inf <= tol·inf would hold for any result).
    if not cmath.isfinite(want):
        raise ArithmeticError("reference value %r is not finite" % (want,))
    return abs(got - want) <= tol * max(1.0, abs(want))


def laplace_holds(f, line):
    got = read(line, {})
    want = sympy.laplace_transform(sympy_text(f), T, S, noconds=True)
    ok = got is not None
    for sv in (10, 11.5, 13, 17, 23):
        if not ok:
            break
        ok = close(complex(got.subs(S, sv).evalf(30)), complex(want.subs(S, sv).evalf(30)), 1e-10)
    return ok


def inverse_holds(f, line):
    got = read(line, {})
    # Only its values are compared: sympy's simplify of the result took
    # nearly all of the test's time.
    want = sympy.inverse_laplace_transform(sympy_text(f.replace("t", "s")), S, T, simplify=False)
    ok = got is not None
    for tv in (0.5, 1.3, 2.1, 3.7):
        if not ok:
            break
        ok = close(complex(got.subs(T, tv).evalf(30)), complex(want.subs(T, tv).evalf(30)), 1e-10)
    return ok


def fourier_holds(k, f, line):
    a, b = DEFINITIONS[k]
    norm = sympy.sqrt(abs(b)) * sympy.sqrt((2 * sympy.pi) ** (a - 1))
    got = read(line, {})
    heaviside_at = {"Heaviside": lambda v, h=0.5: mpmath.mpf(1) if v > 0 else (
        mpmath.mpf(h) if v == 0 else mpmath.mpf(0))}
    g = sympy.lambdify(X_REAL, sympy_text(f, {"x": X_REAL}), modules=[heaviside_at, "mpmath"])
    ok = got is not None
    for wv in (0.3, 0.7, 1.9):
        if not ok:
            break
        bw = float(b) * wv
        # mpmath.quad loses digits on these slowly decaying oscillating
        # integrands as b·w grows; quadosc sums them period by period. Each
        # half line apart, since abs and heaviside have a kink or jump at 0.
        def integrand(xv):
            return mpmath.exp(1j * bw * xv) * g(xv)

        value = (mpmath.quadosc(integrand, [-mpmath.inf, 0], omega=abs(bw))
                 + mpmath.quadosc(integrand, [0, mpmath.inf], omega=abs(bw)))
        want = complex(float(norm) * value)
        ok = close(complex(got.subs(W, wv).evalf(30)), want, 1e-8)
    return ok


def main():
    rng = random.Random(150)
    lap = laplace_inputs(rng, max(10, int(20 * SCALE)))
    inv = inverse_inputs(rng, max(10, int(20 * SCALE)))
    fou = fourier_inputs(rng, max(10, int(15 * SCALE)))
    def calc(f):
        return f.replace("e^", "\u2147^")

    def probe(args, lines):
        text = "".join(line + "\n" for line in lines)
        out = subprocess.run([sys.argv[1], "cas", "--angle", "rad"] + args, input=text.encode("utf-8"),
                             stdout=subprocess.PIPE, check=True).stdout.decode("utf-8").splitlines()
        return out + ["(missing)"] * (len(lines) - len(out))

    # (name shown on a failure, input, call, judge of a printed result)
    cases = ([("laplace", f, "laplace(%s,t,s)" % calc(f), partial(laplace_holds, f)) for f in lap]
             + [("invLaplace", f, "invLaplace(%s,s,t)" % calc(f), partial(inverse_holds, f)) for f in inv])
    fourier = [("fourier k=%d" % k, f, "fourier(%s,x,w,%d)" % (calc(f), k), partial(fourier_holds, k, f))
               for k, f in fou]
    out = probe([], [call for _, _, call, _ in cases])
    # Fourier's results are complex in general: Complex mode.
    out += probe(["--complex"], [call for _, _, call, _ in fourier])
    answers = KeptAnswers.beside(__file__)
    bad = [(name, f, line) for (name, f, call, holds), line in zip(cases + fourier, out)
           if not answers.get("%s -> %s" % (call, line), lambda: holds(line))]
    answers.close()
    for kind, f, line in bad[:8]:
        print("%s(%s) = %s" % (kind, f, line))
    print("%d of %d differ" % (len(bad), len(lap) + len(inv) + len(fou)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
