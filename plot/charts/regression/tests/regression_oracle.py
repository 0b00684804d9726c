#!/usr/bin/env python3
"""The chart regressions against scipy and numpy through `qvprobe chart`.

Usage: regression_oracle.py QVPROBE [--seed S]

Random data sets (2 to 60 points, x and y from 1E-3 to 1E6, so that some
are prescaled): the linear, logarithmic, exponential, a*b^x and power
models against scipy.stats.linregress of the transformed data, compared as
fitted values at the data points (relative to the largest, 1E-9), and the
med-med line against a model in exact fractions; a model with too few
points must say so. The polynomials of degrees 2 to 5 (the quintic and
those on prescaled x by the chart's own least squares) against the exact
least-squares fit in fractions: their fitted values at the data points to
1E-10 of the largest, beside what the 15 digits of each printed
coefficient allow (1E-14 of the sum of the terms' sizes); and those of
degrees 2 to 4 coefficient by coefficient against the Statistics
application's polynomial regression (`qvprobe stat`) of the same data, to
a relative 1E-10. For every fit the drawn formula D and the shown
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "statistics",
                                "tests", "oracle"))
import polynomial_fit_oracle  # noqa: E402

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


def decimal_text(v):
    """The number as the cells hold it (6 significant digits)."""
    return f"{v:.5E}"


def exact_polyfit(xs, ys, degree):
    """The exact least-squares coefficients c0..cd (c_k of x^k) of the data
    as the cells hold it (the statistics oracles' fit in fractions)."""
    return polynomial_fit_oracle.least_squares([Fraction(decimal_text(v)) for v in xs],
                                               [Fraction(decimal_text(v)) for v in ys], degree)


def polynomial_coefficients(formula, degree):
    """The coefficients c0..cd of a printed polynomial in x: its values at
    x = 0 .. d in 40 digits, the Vandermonde system solved."""
    with mpmath.workdps(40):
        points = [mpmath.mpf(k) for k in range(degree + 1)]
        values = [evaluate(formula, x) for x in points]
        matrix = mpmath.matrix([[x ** k for k in range(degree + 1)] for x in points])
        return list(mpmath.lu_solve(matrix, mpmath.matrix(values)))


def condition(xs, degree):
    """The condition number of the least-squares problem as the fit solves
    it: the design of powers of t = (x - min x) / 10^j, t in [0, 1)."""
    lo, hi = min(xs), max(xs)
    scale = 10.0 ** (math.floor(math.log10(hi - lo)) + 1)
    t = [(x - lo) / scale for x in xs]
    return float(numpy.linalg.cond(numpy.array([[v ** k for k in range(degree + 1)] for v in t])))


# The unit roundoff of 15 significant decimal digits.
ROUNDOFF = 5e-15


def check_polynomial(label, model, xs, ys, shown):
    """The chart's polynomial against the exact least squares; the failures.
    What the data allows: 1E-10 of the largest fitted value, beside the
    bound of a backward-stable least-squares solution in 15-digit decimals
    (the roundoff times 1 + 2 condition times the length of the shifted y)
    and the rounding of each printed coefficient."""
    exact = exact_polyfit(xs, ys, model)
    got = polynomial_coefficients(shown, model)
    fitted = [sum(c * Fraction(decimal_text(x)) ** k for k, c in enumerate(exact)) for x in xs]
    largest = float(max(abs(v) for v in fitted))
    y = [float(decimal_text(v)) for v in ys]
    shifted = math.sqrt(sum((v - min(y)) ** 2 for v in y))
    stable = ROUNDOFF * (1 + 2 * condition([float(decimal_text(x)) for x in xs], model)) * shifted
    with mpmath.workdps(40):
        for x, f in zip(xs, fitted):
            xv = mpmath.mpf(decimal_text(x))
            value = sum(c * xv ** k for k, c in enumerate(got))
            terms = sum(abs(c * xv ** k) for k, c in enumerate(got))
            off = abs(value - mpmath.mpf(f.numerator) / f.denominator)
            if off > mpmath.mpf(1e-10 * largest + stable) + ROUNDOFF * terms:
                print(f"{label}: {shown} at {decimal_text(x)} off the exact fit by {mpmath.nstr(off, 3)}"
                      f" ({mpmath.nstr(off / largest, 3)} of the largest fitted value)")
                return 1
    return 0


def statistics_line(model, xs, ys):
    """The Statistics application's polynomial regression of the data."""
    x_list = "{" + ",".join(decimal_text(v) for v in xs) + "}"
    y_list = "{" + ",".join(decimal_text(v) for v in ys) + "}"
    return f"polynomialregression {x_list} {y_list} - 0 {model}"


def check_against_statistics(label, model, out, shown):
    """The chart's polynomial of degree 2 to 4 against the Statistics
    application's regression of the same data (its output line),
    coefficient by coefficient."""
    if not out.startswith("code=0"):
        return 0  # the Statistics application refuses the data too (the chart says so)
    values = dict(item.split("=") for item in out.split()[1:])
    statistics = [mpmath.mpf(values["abcde"[model - k]]) for k in range(model + 1)]
    got = polynomial_coefficients(shown, model)
    for k, (a, b) in enumerate(zip(got, statistics)):
        if abs(a - b) > mpmath.mpf("1e-10") * abs(b) + mpmath.mpf("1e-300"):
            print(f"{label}: x^{k} {mpmath.nstr(a, 16)} against the Statistics application's {mpmath.nstr(b, 16)}")
            return 1
    return 0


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
    # The Statistics application's fits of the same data, by case.
    polynomials = [k for k, (model, xs, _, _) in enumerate(cases) if 2 <= model <= 4 and len(xs) > model]
    statistics = subprocess.run([args.probe, "stat"],
                                input="\n".join(statistics_line(*cases[k][:3]) for k in polynomials) + "\n",
                                capture_output=True, text=True, check=True).stdout.splitlines()
    statistics_of = dict(zip(polynomials, statistics))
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
        if 2 <= model <= 5:
            failures += check_polynomial(label, model, xs, ys, shown)
            if model <= 4:
                failures += check_against_statistics(label, model, statistics_of[k], shown)
            scale = max(abs(v) for v in ys)
        else:
            ref = reference(model, xs, ys)
            got = [float(evaluate(shown, x)) for x in xs]
            scale = max(abs(v) for v in ref)
            worst = max(abs(g - r) for g, r in zip(got, ref)) / scale
            # The shown b of b^x has 15 digits: its last digit moves b^x by
            # about x*1E-15 relative.
            tolerance = 1e-9 + 1e-14 * max(xs) if model in (6, 10) else 1e-9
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
