#!/usr/bin/env python3
"""The Program regression commands against exact and numpy least squares.

Fifty random data sets, each fitted by LinearReg, QuadReg, ExpReg and
PowerReg as a program line hands them to their handlers (`qvprobe
statapp`'s `cmd`, which prints the result variables in full): the
coefficients agree to 1E-10, relative to the fit's largest coefficient,
with least squares solved exactly in rational arithmetic (y = a*x + b,
y = a*x^2 + b*x + c) and with numpy's fits of the logarithms
(y = a*e^(b*x), y = a*x^b). A few of the sets also run as whole programs
through the interpreter (`qvprobe prog`), whose variables show ten digits,
and the fit read back from there agrees to 1E-9.

Usage: prog_regression_oracle.py PROBE
"""

import math
import os
import random
import subprocess
import sys
from fractions import Fraction

import numpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "statistics",
                                "tests", "oracle"))
from polynomial_fit_oracle import least_squares  # noqa: E402

REL = 1e-10
TOKENS = {"a": "E486", "b": "E487", "c": "E488"}


def data_set(rng):
    n = rng.randint(6, 20)
    xs = sorted({round(rng.uniform(0.5, 20.0), 3) for _ in range(n)})
    slope, curve, scale = rng.uniform(0.2, 3.0), rng.uniform(0.05, 0.5), rng.uniform(0.05, 0.3)
    ys = [round(1.0 + curve * x * x + slope * x + rng.uniform(-2.0, 2.0) + scale * x, 3) for x in xs]
    return xs, ys


def exact_polyfit(xs, ys, degree):
    """Least squares solved exactly in rational arithmetic; the
    coefficients, highest first."""
    coefficients = least_squares([Fraction(x) for x in xs], [Fraction(y) for y in ys], degree)
    return [float(c) for c in reversed(coefficients)]


def expected(kind, xs, ys):
    if kind == "LinearReg":
        a, b = exact_polyfit(xs, ys, 1)
        return {"a": a, "b": b}
    if kind == "QuadReg":
        a, b, c = exact_polyfit(xs, ys, 2)
        return {"a": a, "b": b, "c": c}
    # The transformed fits: least squares on the logarithms (numpy's fit in
    # double precision is exact enough for two parameters).
    x, y = numpy.array(xs), numpy.log(numpy.array(ys))
    if kind == "PowerReg":
        x = numpy.log(x)
    b, la = numpy.polyfit(x, y, 1)
    return {"a": math.exp(la), "b": b}


def literal(values):
    return "{" + ",".join(repr(v) for v in values) + "}"


def fields(line):
    out = {}
    for word in line.split():
        key, _, value = word.partition("=")
        out[key] = value
    return out


def close(got, want, rel, scale):
    """Within rel of the fit's own scale (its largest coefficient): a small
    coefficient of a fit is as exact as the fit, not on its own."""
    return abs(got - want) <= rel * max(scale, 1e-3)


def main():
    probe = sys.argv[1]
    rng = random.Random(20261219)
    sets = [data_set(rng) for _ in range(50)]
    kinds = ["LinearReg", "QuadReg", "ExpReg", "PowerReg"]
    lines, cases = [], []
    for xs, ys in sets:
        lines += ["let list1 " + literal(xs), "let list2 " + literal(ys)]
        for kind in kinds:
            lines.append("cmd %s list1,list2" % kind)
            cases.append((kind, xs, ys))
    run = subprocess.run([probe, "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=600)
    outputs = [line for line in run.stdout.splitlines() if line.startswith("code=") and "statcalc" in line]
    failures = 0
    if len(outputs) != len(cases):
        print("FAIL %d outputs for %d cases" % (len(outputs), len(cases)))
        return 1
    for (kind, xs, ys), line in zip(cases, outputs):
        got = fields(line)
        if got.get("code") != "0":
            failures += 1
            print("FAIL %s on %s, %s: %s" % (kind, xs, ys, line))
            continue
        coefficients = expected(kind, xs, ys)
        scale = max(abs(v) for v in coefficients.values())
        for name, want in coefficients.items():
            value = float(got.get(TOKENS[name], "nan"))
            if not close(value, want, REL, scale):
                failures += 1
                print("FAIL %s %s=%r, numpy %r (%s)" % (kind, name, value, want, line))
    # Whole programs through the interpreter.
    arrow = "\u21d2"
    prog_lines, prog_cases = [], []
    for number, (xs, ys) in enumerate(sets[:6]):
        for kind in ("LinearReg", "QuadReg"):
            name = "p%d%s" % (number, kind[0].lower())
            body = "\\x0d".join([literal(xs) + arrow + "list1", literal(ys) + arrow + "list2",
                                 kind + " list1,list2", "aCoef" + arrow + "main\\\\a", "bCoef" + arrow + "main\\\\b"])
            prog_lines += ["store main %s 0 %s" % (name, body), "run main " + name, "var main a", "var main b"]
            prog_cases.append((kind, xs, ys))
    run = subprocess.run([probe, "prog"], input="\n".join(prog_lines) + "\n", capture_output=True, text=True,
                         timeout=600)
    out = run.stdout.splitlines()
    if len(out) != 4 * len(prog_cases):
        print("FAIL %d program lines for %d programs:\n%s" % (len(out), len(prog_cases), run.stdout))
        return 1
    for i, (kind, xs, ys) in enumerate(prog_cases):
        stored, status, a, b = out[4 * i:4 * i + 4]
        want = expected(kind, xs, ys)
        scale = max(abs(v) for v in want.values())
        if stored != "status=0 pos=0" or not status.startswith("status=106 ") or \
                not close(float(a), want["a"], 1e-9, scale) or not close(float(b), want["b"], 1e-9, scale):
            failures += 1
            print("FAIL program %s: %s / %s / a=%s b=%s, numpy %r" % (kind, stored, status, a, b, want))
    total = len(cases) + len(prog_cases)
    print("%d passed, %d failed" % (total - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
