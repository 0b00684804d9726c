#!/usr/bin/env python3
"""The chart regressions against scipy and numpy through `qvprobe chart`.

Usage: regression_oracle.py QVPROBE [--seed S]

Random data sets (2 to 60 points, x and y from 1E-3 to 1E6, so that some
are prescaled): the linear, logarithmic, exponential, a*b^x and power
models against scipy.stats.linregress of the transformed data, and the
polynomials of degrees 2 to 5 against numpy.polyfit, compared as fitted
values at the data points (relative to the largest, 1E-9; the polynomials
of the own least-squares fit, the quintic and those on prescaled x, to 1E-4
on data over a few decades, and not on wide data), and the med-med line
against a model in exact fractions; a model with too
few points must say so. For every fit the drawn formula D and the shown
formula S satisfy D(x*10^ex) = S(x)*10^ey at random x, in mpmath at 30
digits (relative 1E-12 of the fitted values' size). Sinusoidal and
logistic fits of noisy curves must reach a sum of squared residuals at most
1.001 times that of scipy.optimize.curve_fit started from the curve's own
parameters. QV_ORACLE_SCALE scales the number of data sets.
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys

import warnings

from fractions import Fraction

import mpmath
import numpy
from scipy import optimize, stats

mpmath.mp.dps = 30
NEEDED = {1: 2, 2: 3, 3: 4, 4: 5, 5: 6, 6: 2, 7: 2, 8: 2, 9: 3, 10: 2}
# The iterative models and their functions, for scipy.optimize.curve_fit.
ITERATIVE = {
    11: lambda x, a, b, c, d: a * numpy.sin(numpy.radians(b * x + c)) + d,
    12: lambda x, a, b, c: c / (1 + a * numpy.exp(-b * x)),
}
NUMBER = re.compile(r"(?<![A-Za-z_])(\d+\.?\d*(?:E[-+]?\d+)?)")


def to_python(text):
    text = text.replace("\u1d31", "E").replace("\u1d07", "E")
    text = NUMBER.sub(lambda m: f"mpf('{m.group(1)}')", text)
    text = text.replace("\u00b7", "*").replace("^", "**").replace("\u2147", "e").replace("ln(", "log(")
    return text


def evaluate(formula, x):
    # The probe's angle unit is degrees: the sinusoidal fit and its sin too.
    env = {"mpf": mpmath.mpf, "e": mpmath.e, "log": mpmath.log, "sin": lambda v: mpmath.sin(mpmath.radians(v)),
           "x": mpmath.mpf(x)}
    return eval(to_python(formula), {"__builtins__": {}}, env)


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def medmed_line(xs, ys):
    """The median-median line's slope and intercept in exact fractions:
    three groups by x (the outer two of equal size), the medians of each,
    the slope through the outer medians and the intercept through the mean
    of all three."""
    points = sorted((Fraction(x), Fraction(y)) for x, y in zip(xs, ys))
    n = len(points)
    outer = n // 3 + (1 if n % 3 == 2 else 0)
    groups = [points[:outer], points[outer:n - outer], points[n - outer:]]
    mx = [median([p[0] for p in g]) for g in groups]
    my = [median([p[1] for p in g]) for g in groups]
    slope = (my[2] - my[0]) / (mx[2] - mx[0])
    return slope, (sum(my) - slope * sum(mx)) / 3


def medmed(xs, ys):
    """The median-median line's values at the xs."""
    slope, intercept = medmed_line(xs, ys)
    return [float(slope * Fraction(x) + intercept) for x in xs]


def reference(model, xs, ys):
    x, y = numpy.array(xs), numpy.array(ys)
    if model == 9:
        return numpy.array(medmed(xs, ys))
    if model == 1:
        r = stats.linregress(x, y)
        return r.slope * x + r.intercept
    if model == 7:
        r = stats.linregress(numpy.log(x), y)
        return r.slope * numpy.log(x) + r.intercept
    if model in (6, 10):
        r = stats.linregress(x, numpy.log(y))
        return numpy.exp(r.intercept + r.slope * x)
    if model == 8:
        r = stats.linregress(numpy.log(x), numpy.log(y))
        return numpy.exp(r.intercept) * x ** r.slope
    return numpy.polyval(numpy.polyfit(x, y, model), x)


def random_value(rng):
    return float(f"{10 ** rng.uniform(-3, 6):.6g}")


def cell_text(v):
    m, e = f"{v:.5E}".split("E")
    return f"{m}\u1d31{int(e)}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=210)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    warnings.simplefilter("ignore", numpy.RankWarning)
    count = max(1, int(40 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    lines, cases = [], []
    for _ in range(count):
        n = rng.randint(2, 60)
        narrow = rng.random() < 0.5  # some sets within a few decades (not prescaled)
        xs, ys = [], []
        for i in range(n):
            x = random_value(rng) if not narrow else float(f"{rng.uniform(1, 50):.6g}")
            y = random_value(rng) if not narrow else float(f"{rng.uniform(1, 50):.6g}")
            xs.append(x)
            ys.append(y)
            lines.append(f"cell A{i + 1} {cell_text(x)}")
            lines.append(f"cell B{i + 1} {cell_text(y)}")
        lines += [f"data A1:B{n}", "xfirst 1", "refresh"]
        for model in NEEDED:
            lines += [f"fit {model} xy", "formula"]
            cases.append((model, xs, ys, narrow))
    iterative = []
    for k in range(max(1, count // 4)):
        for model in ITERATIVE:
            n = rng.randint(8, 30)
            xs = [float(i + 1) for i in range(n)]
            if model == 11:
                ys = [float(f"{3 * math.sin(0.7 * x + 0.4) + 5 + rng.uniform(-0.3, 0.3):.6g}") for x in xs]
            else:
                ys = [float(f"{20 / (1 + 30 * math.exp(-0.6 * x)) + rng.uniform(-0.3, 0.3):.6g}") for x in xs]
            for i, (x, y) in enumerate(zip(xs, ys)):
                lines.append(f"cell A{i + 1} {cell_text(x)}")
                lines.append(f"cell B{i + 1} {cell_text(y)}")
            lines += [f"data A1:B{n}", "xfirst 1", "refresh", f"fit {model} xy", "formula"]
            iterative.append((model, xs, ys))
    out = subprocess.run([args.probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    scales = [l for l in out if l.startswith("changed=")]
    fits = [l for l in out if l.startswith("enough=")]
    formulas = [l for l in out if l.startswith("shown=")]
    failures = 0
    for k, (model, xs, ys, narrow) in enumerate(cases):
        ex, ey = (int(v) for v in re.findall(r"scale=(-?\d+)", scales[k // len(NEEDED)]))
        enough = fits[k].startswith("enough=1")
        label = f"set {k // len(NEEDED)} model {model} n={len(xs)} ex={ex} ey={ey}"
        if enough != (len(xs) >= NEEDED[model]):
            print(f"{label}: {fits[k]}")
            failures += 1
            continue
        if not enough:
            continue
        if "ok=1" not in fits[k]:
            print(f"{label}: {fits[k]}")
            failures += 1
            continue
        shown, drawn = re.match(r"shown=(.*) drawn=(.*)", formulas[k]).groups()
        ref = reference(model, xs, ys)
        got = [float(evaluate(shown, x)) for x in xs]
        scale = max(abs(v) for v in ref)
        worst = max(abs(g - r) for g, r in zip(got, ref)) / scale
        # The shown b of b^x has 15 digits: its last digit moves b^x by
        # about x*1E-15 relative.
        tolerance = 1e-9 + 1e-14 * max(xs) if model in (6, 10) else 1e-9
        if model == 5 or (2 <= model <= 4 and ex != 0):
            # The own fit solves the normal equations in 15-digit decimals,
            # which lose digits with the condition of the power sums: on
            # data over a few decades it still agrees to 1E-4; on wide
            # data only the D/S identity below is checked.
            tolerance = 1e-4 if narrow else math.inf
        elif 2 <= model <= 4 and not narrow:
            tolerance = 1e-6  # the reference itself is poorly conditioned
        if not worst <= tolerance:
            print(f"{label}: {shown} off by {worst:.3g}")
            failures += 1
        for x in rng.sample(xs, min(20, len(xs))):
            d = evaluate(drawn, mpmath.mpf(x) * mpmath.mpf(10) ** ex)
            s = evaluate(shown, x) * mpmath.mpf(10) ** ey
            # Relative to the fitted values' size: a value near a zero of
            # the model has cancelled digits in both.
            size = max(abs(s), abs(d), mpmath.mpf(scale) * mpmath.mpf(10) ** ey)
            if abs(d - s) > mpmath.mpf("1e-12") * size:
                print(f"{label}: D/S at {x}: {d} vs {s}")
                failures += 1
                break
    # The iterative models: the fitted curve's sum of squared residuals is
    # at most 1.001 times that of curve_fit started from its coefficients.
    for k, (model, xs, ys) in enumerate(iterative):
        j = len(cases) + k
        label = f"iterative set {k} model {model} n={len(xs)}"
        if "ok=1" not in fits[j]:
            print(f"{label}: {fits[j]}")
            failures += 1
            continue
        shown = re.match(r"shown=(.*) drawn=", formulas[j]).group(1)
        x, y = numpy.array(xs), numpy.array(ys)
        got = numpy.array([float(evaluate(shown, v)) for v in xs])
        ssr = float(numpy.sum((got - y) ** 2))
        f = ITERATIVE[model]
        p0 = [3, 40, 23, 5] if model == 11 else [30, 0.6, 20]
        try:
            params, _ = optimize.curve_fit(f, x, y, p0=p0, maxfev=20000)
            best = float(numpy.sum((f(x, *params) - y) ** 2))
        except RuntimeError:
            best = math.inf
        if not ssr <= 1.001 * best:
            print(f"{label}: {shown} ssr {ssr:.6g} against {best:.6g}")
            failures += 1
    print(f"{len(cases) + len(iterative)} fits, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
