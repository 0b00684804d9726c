#!/usr/bin/env python3
"""The Numeric Solver's solve (`qvprobe statapp numsolve`) against SciPy.

Fifty equations with one root between their bounds, drawn from a fixed
seed: polynomials (a simple root times a factor without real roots), e^x,
ln and sin in radians. For each, the probe solves from the lower bound
with the default criterion 1E-10 and stores the root; the root must equal
scipy.optimize.brentq's root within 1E-9 max(1, |root|), and the two sides
at it must agree within 1E-9 relative. QV_ORACLE_SCALE (0 < s <= 1) draws
that share of the cases.

Usage: numsolve_app_oracle.py PROBE
"""

import math
import os
import random
import subprocess
import sys

from scipy.optimize import brentq

TOLERANCE = 1e-9


def polynomial(rng):
    r = rng.randint(-40, 40) / 8
    c = rng.randint(1, 30) / 4
    k = rng.randint(1, 5)
    text = "%d*(x-(%s))*(x^2+%s)" % (k, r, c)
    return text, "0", (lambda x: k * (x - r) * (x * x + c)), r - rng.uniform(0.5, 3), r + rng.uniform(0.5, 3)


def cubic(rng):
    # x^3 + p x - q with p > 0 rises everywhere: one real root.
    p = rng.randint(1, 20) / 2
    q = rng.randint(-50, 50)
    text = "x^3+%s*x" % p
    return text, str(q), (lambda x: x ** 3 + p * x - q), -10, 10


def exponential(rng):
    a = rng.randint(1, 6) / 2
    b = rng.randint(2, 60) / 3
    text = "\u2147^(%s*x)" % a
    root = math.log(b) / a
    return text, str(b), (lambda x: math.exp(a * x) - b), root - 2, root + 1.5


def logarithm(rng):
    a = rng.randint(1, 8)
    b = rng.randint(1, 9)
    c = rng.randint(-10, 20) / 5
    text = "ln(%d*x+%d)" % (a, b)
    root = (math.exp(c) - b) / a
    lo = max(-b / a + 1e-3, root - 2)
    return text, str(c), (lambda x: math.log(a * x + b) - c), lo, root + 2


def sine(rng):
    v = rng.randint(-19, 19) / 20
    return "sin(x)", str(v), (lambda x: math.sin(x) - v), -1.5, 1.5


KINDS = (polynomial, cubic, exponential, logarithm, sine)


def number(text):
    return float(text.replace("E+", "e").replace("E", "e"))


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(161)
    cases = [KINDS[i % len(KINDS)](rng) for i in range(50)]
    cases = cases[: max(len(KINDS), int(len(cases) * scale))]
    lines = ["setup 2 1"]
    for left, right, _, lo, hi in cases:
        lines.append('numsolve "%s=%s" x %r %r %r' % (left, right, lo, hi, lo))
    run = subprocess.run([probe, "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True)
    outputs = run.stdout.splitlines()[1:]
    failures = 0
    for (left, right, f, lo, hi), line in zip(cases, outputs):
        fields = dict(field.split("=", 1) for field in line.split())
        reference = brentq(f, lo, hi, xtol=1e-15, rtol=1e-15, maxiter=500)
        problem = None
        if fields.get("code") != "0":
            problem = "code %s" % fields.get("code")
        else:
            x, lv, rv = number(fields["x"]), number(fields["left"]), number(fields["right"])
            if abs(x - reference) > TOLERANCE * max(1.0, abs(reference)):
                problem = "root %r, brentq %r" % (x, reference)
            elif abs(lv - rv) > TOLERANCE * max(1.0, abs(lv), abs(rv)):
                problem = "sides %r and %r" % (lv, rv)
        if problem is not None:
            failures += 1
            print("FAIL %s=%s on [%r, %r]: %s (%s)" % (left, right, lo, hi, problem, line))
    if len(outputs) != len(cases):
        print("FAIL %d outputs for %d cases" % (len(outputs), len(cases)))
        failures += 1
    print("%d equations, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
