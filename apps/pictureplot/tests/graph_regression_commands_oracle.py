#!/usr/bin/env python3
"""The x-y graph window's eleven regression commands against scipy and
numpy, end to end through `qvprobe screen`.

Usage: graph_regression_commands_oracle.py QVPROBE [--seed S]

For each of 12 random point sets the points are typed into the sheet and
plotted, the graph window takes the focus, DispStat goes off and the
commands are clicked; `dump 243` lists each curve with its formula text.
The coefficients of a direct model (Linear, MedMed, Quadratic, Cubic,
Quartic, Exponential, Logarithmic, abExponential, Power) are read from the
text in their order and must be the reference (scipy.stats.linregress of
the transformed points, numpy.polyfit, the med-med line in fractions)
rounded to the text's digits, so that both agree after rounding to four
significant digits. The iterative models (Sinusoidal, Logistic) get their
own noisy curves, and the formula as shown must reach a sum of squared
residuals at most 1.001 times that of scipy.optimize.curve_fit started from
its coefficients. QV_ORACLE_SCALE scales the number of sets.
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys
import warnings

import numpy
from scipy import optimize, stats

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "plot", "charts",
                                "regression", "tests"))
import regression_oracle as chart  # noqa: E402

# Command ids by model, in the order of the toolbar's drop-down.
DIRECT = {1: 2281, 9: 2303, 2: 2282, 3: 2283, 4: 2284, 6: 2286, 7: 2288, 10: 2304, 8: 2287}
ITERATIVE = {11: 2305, 12: 2306}
NUMBER = re.compile(r"[-+]?\d+\.?\d*(?:\u1d31[-+]?\d+)?")


def session(probe, xs, ys, commands):
    lines = ["launch PICTPLOT"]
    for x in xs:
        lines += ["type %s" % x, "key 13"]
    lines += ["key 609"] + ["key 606"] * len(xs)
    for y in ys:
        lines += ["type %s" % y, "key 13"]
    lines += ["click 2655", "down 40 470", "up 40 470", "click 2302"]
    lines += ["click %d" % c for c in commands] + ["dump 243"]
    out = subprocess.run([probe, "screen"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=120, check=True).stdout
    curves = {}
    for line in out.splitlines():
        m = re.match(r"curve \d+ model=(\d+) .* state=(\w+) text=(.*)$", line)
        if m:
            curves[int(m.group(1))] = (m.group(2), m.group(3))
    return curves


def coefficients(model, text):
    """The numbers of the formula text in their order (the powers of x of
    the polynomials left out)."""
    if 2 <= model <= 4:
        text = re.sub(r"x\^\d", "x", text)
    return [float(v.replace("\u1d31", "E")) for v in NUMBER.findall(text)]


def reference(model, xs, ys):
    x, y = numpy.array(xs, dtype=float), numpy.array(ys, dtype=float)
    if model == 1:
        r = stats.linregress(x, y)
        return [r.slope, r.intercept]
    if model == 9:
        return [float(v) for v in chart.medmed_line(xs, ys)]
    if 2 <= model <= 4:
        return list(numpy.polyfit(x, y, model))
    if model == 6:
        r = stats.linregress(x, numpy.log(y))
        return [math.exp(r.intercept), r.slope]
    if model == 7:
        r = stats.linregress(numpy.log(x), y)
        return [r.slope, r.intercept]
    if model == 10:
        r = stats.linregress(x, numpy.log(y))
        return [math.exp(r.intercept), math.exp(r.slope)]
    r = stats.linregress(numpy.log(x), numpy.log(y))
    return [math.exp(r.intercept), r.slope]


def shown_rounding(got, want):
    """The shown number is the reference rounded to five significant digits
    (trailing zeros dropped), with a hair for a reference on a half."""
    if want == 0:
        return abs(got) < 1e-12
    unit = 10.0 ** (math.floor(math.log10(abs(want))) - 4)
    return abs(got - want) <= 0.5 * unit * (1 + 1e-6)


def value(rng, low, high):
    return float("%.4g" % rng.uniform(low, high))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=219)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    warnings.simplefilter("ignore", numpy.RankWarning)
    sets = max(1, int(12 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    failures = 0
    for k in range(sets):
        n = rng.randint(6, 12)
        xs = sorted({value(rng, 0.5, 20) for _ in range(n)})
        slope, start = rng.uniform(0.2, 3), rng.uniform(0.5, 5)
        ys = [float("%.4g" % max(0.1, start + slope * x * rng.uniform(0.8, 1.2))) for x in xs]
        curves = session(args.probe, xs, ys, DIRECT.values())
        for model in DIRECT:
            label = "set %d model %d n=%d" % (k, model, len(xs))
            if model not in curves or curves[model][0] != "fitted":
                print("%s: %r" % (label, curves.get(model)))
                failures += 1
                continue
            got = coefficients(model, curves[model][1])
            want = reference(model, xs, ys)
            if len(got) != len(want) or not all(shown_rounding(g, w) for g, w in zip(got, want)):
                print("%s: %s against %r" % (label, curves[model][1], want))
                failures += 1
        # The iterative models on curves of their own kind, with noise.
        m = rng.randint(10, 16)
        xs = list(range(1, m + 1))
        a, b, c = rng.uniform(2, 8), rng.uniform(20, 50), rng.uniform(0, 90)
        d = a + rng.uniform(2, 10)
        sine = [float("%.4g" % (a * math.sin(math.radians(b * x + c)) + d + rng.uniform(-0.3, 0.3))) for x in xs]
        top, scale, rate = rng.uniform(10, 50), rng.uniform(5, 50), rng.uniform(0.3, 1.0)
        logistic = [float("%.4g" % (top / (1 + scale * math.exp(-rate * x)) + rng.uniform(-0.3, 0.3)))
                    for x in xs]
        for model, ys in ((11, sine), (12, logistic)):
            label = "set %d model %d n=%d" % (k, model, len(xs))
            shown = session(args.probe, xs, ys, [ITERATIVE[model]]).get(model)
            if shown is None or shown[0] != "fitted":
                print("%s: %r" % (label, shown))
                failures += 1
                continue
            x, y = numpy.array(xs, dtype=float), numpy.array(ys)
            fitted = numpy.array([float(chart.evaluate(shown[1], v)) for v in xs])
            ssr = float(numpy.sum((fitted - y) ** 2))
            p0 = coefficients(model, shown[1])
            # "c/(a/e^(b·x)+1)": the scale, the rate and the top.
            p0 = p0[:4] if model == 11 else [p0[1], p0[2], p0[0]]
            f = chart.ITERATIVE[model]
            try:
                params, _ = optimize.curve_fit(f, x, y, p0=p0, maxfev=20000)
                best = float(numpy.sum((f(x, *params) - y) ** 2))
            except RuntimeError:
                best = math.inf
            if not ssr <= 1.001 * best:
                print("%s: %s ssr %.6g against %.6g" % (label, shown[1], ssr, best))
                failures += 1
    print("%d sets, %d failures" % (sets, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
