#!/usr/bin/env python3
"""The statistics graphs' prepared data against references, through
`qvprobe statapp` (`graphs`, `show`, `calc`, `collect`):

- histogram bins on random data sets with frequencies: the bin starts are
  HStart + k*HStep in Python's decimal (15 digits, halves away from zero,
  the product rounded before the sum), the counts numpy.histogram's over
  those edges with the frequencies as weights, the bins running up to the
  first start at or above the largest value;
- the default interval (HStart the floor of the smallest value, HStep a
  ninth of the span rounded to four places, 1 for none) and the automatic
  View Window of a scatter (a tenth of the width and a fifth of the height
  on either side, the dots 308 and 184 pixels) in decimal;
- box plots (ModBox) against the quartiles of the median-of-halves rule, the
  fences Q1 - 1.5 IQR, Q3 + 1.5 IQR and the outliers beyond them;
- every regression graph's formula, parsed by sympy and evaluated at ten
  points, against the model of its type with the calculation's own
  coefficients (rel 1E-12), SinR in degrees and in radians;
- the NDist formula against scipy.stats.norm.pdf with the data's mean and
  population deviation.

QV_ORACLE_SCALE scales the number of data sets. sympy's values of the
formulas are kept in data/stat_graphs_oracle_answers.json (QV_ORACLE_KEEP_ANSWERS=1
writes it anew).

Usage: stat_graphs_oracle.py PROBE
"""

import decimal
import math
import os
import random
import subprocess
import sys

import mpmath
import numpy
import scipy.stats
import sympy
from sympy.parsing.sympy_parser import implicit_multiplication_application, parse_expr, standard_transformations

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

D15 = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emin=-99999, Emax=99999)
WIDE = decimal.Context(prec=60, Emin=-99999, Emax=99999)
REL = 1e-12
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
answers = KeptAnswers.beside(__file__)


def run(probe, lines):
    done = subprocess.run([probe, "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                          check=True)
    return done.stdout.splitlines()


def literal(values):
    return "{" + ",".join(str(v) for v in values) + "}"


def fields(line):
    out = {}
    for word in line.split(" ")[1:]:
        name, _, value = word.partition("=")
        out[name] = value
    return out


def shown_list(line):
    """The values of a `show` line's list ({a,b,...})."""
    text = line.split("value=", 1)[1].strip("{}")
    return [decimal.Decimal(v) for v in text.split(",")] if text else []


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def close(value, reference, what, tol=REL):
    try:
        value, reference = float(value), float(reference)
    except (TypeError, ValueError):
        raise AssertionError("%s: probe %s is no number" % (what, value))
    bound = tol * max(abs(reference), 1e-300)
    check(abs(value - reference) <= bound or value == reference, "%s: probe %r, reference %r" % (what, value,
                                                                                                 reference))


# ---- histograms ---------------------------------------------------------------------------


def histogram_case(rng):
    n = rng.randint(1, 25)
    xs = [decimal.Decimal(rng.randint(-400, 900)).scaleb(-rng.randint(0, 2)) for _ in range(n)]
    fs = [rng.randint(0, 4) for _ in range(n)]
    if not any(fs):
        fs[rng.randrange(n)] = 1
    # HStart at or below the data (values below it would be left out).
    start = min(xs).to_integral_value(rounding=decimal.ROUND_FLOOR) - rng.randint(0, 20)
    step = decimal.Decimal(rng.randint(1, 400)).scaleb(-rng.randint(0, 2))
    return xs, fs, start, step


def expected_bins(xs, fs, start, step):
    hi = max(xs)
    starts = []
    k = 0
    while True:
        s = D15.plus(D15.add(start, D15.multiply(step, decimal.Decimal(k))))
        starts.append(s)
        k += 1
        if s >= hi or k > 155:
            break
    if k > 155:
        return None, None
    edges = starts + [D15.add(start, D15.multiply(step, decimal.Decimal(k)))]
    counts, _ = numpy.histogram([float(x) for x in xs], bins=[float(e) for e in edges], weights=fs)
    return starts, [int(round(c)) for c in counts]


def check_histograms(probe, rng, count):
    lines, cases = ["statsys create 10"], []
    for _ in range(count):
        xs, fs, start, step = histogram_case(rng)
        cases.append((xs, fs, start, step))
        lines += ["let list1 " + literal(xs), "let list2 " + literal(fs), "statsys save 1 1 4 list1 - list2 1",
                  "interval %s %s" % (start, step), "graphs", "show Sres11", "show Sres12"]
    out = run(probe, lines)
    # Per case: save (code=0 ...), graphs (code, record?, view), two shows.
    at = 1
    for xs, fs, start, step in cases:
        at += 3  # the two lets and the save
        code = int(out[at].split("=")[1])
        at += 1
        starts, counts = expected_bins(xs, fs, start, step)
        what = "histogram %s %s start %s step %s" % (xs, fs, start, step)
        if starts is None:
            check(code == 51, what + ": code %d, 51 expected after 155 bins" % code)
            at += 3  # view, two shows of the lists left from before
            continue
        check(code == 0, what + ": code %d" % code)
        record = fields(out[at])
        at += 2  # record, view
        check(int(record["points"]) == len(starts), what + ": %s bins, %d expected" % (record["points"],
                                                                                      len(starts)))
        got_starts, got_counts = shown_list(out[at]), shown_list(out[at + 1])
        at += 2
        check(got_starts == starts, what + ": starts %s, expected %s" % (got_starts, starts))
        check([int(c) for c in got_counts] == counts, what + ": counts %s, expected %s" % (got_counts, counts))


def check_default_intervals(probe, rng, count):
    lines, cases = ["statsys create 10"], []
    for _ in range(count):
        n = rng.randint(1, 12)
        xs = [decimal.Decimal(rng.randint(-3000, 3000)).scaleb(-rng.randint(0, 3)) for _ in range(n)]
        cases.append(xs)
        lines += ["let list1 " + literal(xs), "statsys save 1 1 4 list1 - - 1", "graphs", "show HStart", "show HStep"]
    out = iter(run(probe, lines)[1:])
    for xs in cases:
        next(out), next(out)  # let, save
        code = next(out)
        check(code == "code=0", "defaults of %s: %s" % (xs, code))
        next(out), next(out)  # record, view
        start = decimal.Decimal(next(out).split("value=")[1])
        step = decimal.Decimal(next(out).split("value=")[1])
        low = min(xs).to_integral_value(rounding=decimal.ROUND_FLOOR)
        ninth = WIDE.divide(max(xs) - low, 9)
        want = ninth.quantize(decimal.Decimal("0.0001"), rounding=decimal.ROUND_HALF_UP)
        if want == 0:
            want = decimal.Decimal(1)
        check(start == low, "HStart of %s: %s, expected %s" % (xs, start, low))
        check(step == want, "HStep of %s: %s, expected %s" % (xs, step, want))


def check_view_windows(probe, rng, count):
    lines, cases = ["statsys create 10"], []
    for _ in range(count):
        n = rng.randint(2, 12)
        xs = [decimal.Decimal(rng.randint(-999, 999)).scaleb(-rng.randint(0, 2)) for _ in range(n)]
        ys = [decimal.Decimal(rng.randint(-999, 999)).scaleb(-rng.randint(0, 2)) for _ in range(n)]
        if max(xs) == min(xs) or max(ys) == min(ys):
            continue
        cases.append((xs, ys))
        lines += ["let list1 " + literal(xs), "let list2 " + literal(ys), "statsys save 1 1 1 list1 list2 - 1",
                  "graphs"]
    out = iter(run(probe, lines)[1:])
    for xs, ys in cases:
        next(out), next(out), next(out)
        check(next(out) == "code=0", "scatter %s %s" % (xs, ys))
        next(out)
        view = [decimal.Decimal(v) for v in next(out).split(" ")[1:]]
        span = D15.subtract(max(xs), min(xs))
        tenth = D15.divide(span, 10)
        xmin, xmax = D15.subtract(min(xs), tenth), D15.add(max(xs), tenth)
        height = D15.subtract(max(ys), min(ys))
        fifth = D15.divide(height, 5)
        ymin, ymax = D15.subtract(min(ys), fifth), D15.add(max(ys), fifth)
        what = "view of %s %s: %s" % (xs, ys, view)
        for got, want, name in ((view[0], xmin, "xmin"), (view[1], xmax, "xmax"), (view[3], ymin, "ymin"),
                                (view[4], ymax, "ymax")):
            close(got, want, what + " " + name, 1e-14)
        close(view[2], (xmax - xmin) / 308, what + " xdot", 1e-13)
        close(view[5], (ymax - ymin) / 184, what + " ydot", 1e-13)


# ---- box plots ----------------------------------------------------------------------------


def quartiles(xs):
    x = sorted(xs)
    n = len(x)

    def median(v):
        m = len(v)
        return v[m // 2] if m % 2 else (v[m // 2 - 1] + v[m // 2]) / 2

    if n <= 3:
        return x[0], median(x), x[-1]
    half = n // 2
    return median(x[:half]), median(x), median(x[half + (n % 2):])


def check_boxes(probe, rng, count):
    lines, cases = ["statsys create 10"], []
    for _ in range(count):
        n = rng.randint(2, 20)
        xs = [decimal.Decimal(rng.randint(-500, 500)).scaleb(-rng.randint(0, 1)) for _ in range(n)]
        if rng.random() < 0.5:
            xs.append(decimal.Decimal(rng.choice([-1, 1]) * rng.randint(2000, 5000)))
        if len(set(xs)) < 2:
            continue
        cases.append(xs)
        lines += ["let list1 " + literal(xs), "statsys save 1 1 6 list1 - - 1", "graphs"]
    out = iter(run(probe, lines)[1:])
    for xs in cases:
        next(out), next(out)
        check(next(out) == "code=0", "box of %s" % xs)
        next(out)
        box = next(out).split(" ")
        next(out)
        values = [decimal.Decimal(v) for v in box[2:9]]
        q1, med, q3 = quartiles(xs)
        iqr = q3 - q1
        low_fence, high_fence = q1 - decimal.Decimal("1.5") * iqr, q3 + decimal.Decimal("1.5") * iqr
        want = [min(xs), q1, med, q3, max(xs), low_fence, high_fence]
        for got, ref, name in zip(values, want, ("min", "q1", "med", "q3", "max", "lowfence", "highfence")):
            close(got, ref, "box of %s %s" % (xs, name), 1e-14)
        # The outlier list holds the distinct values beyond a fence (the
        # fence itself included) other than the data's ends, which the box
        # plot draws as its ends.
        lows = len({x for x in xs if min(xs) < x <= low_fence})
        highs = len({x for x in xs if high_fence <= x < max(xs)})
        check(int(box[9]) == lows and int(box[10]) == highs,
              "outliers of %s: %s %s, expected %d %d" % (xs, box[9], box[10], lows, highs))


# ---- formulas -----------------------------------------------------------------------------

TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def formula_function(text, degrees):
    text = text.replace("ᴱ", "E").replace("ⅇ", " EULER ").replace("π", " PI ").replace("√", "sqrt").replace("ln(", "log(")
    text = text.replace("^", "**")
    x = sympy.Symbol("x")
    sin = (lambda u: sympy.sin(u * sympy.pi / 180)) if degrees else sympy.sin
    expr = parse_expr(text, local_dict={"x": x, "EULER": sympy.E, "PI": sympy.pi, "sin": sin},
                      transformations=TRANSFORMS)
    return lambda value: sympy.N(expr.subs(x, sympy.Rational(str(value))), 30)


def formula_values(formula, degrees, points):
    """The probe's formula at the points as sympy evaluates it: floats, or the
    text of a value that is no real number. Kept by angle mode, formula and
    points."""
    def compute():
        f = formula_function(formula, degrees)
        values = []
        for x in points:
            v = f(x)
            try:
                values.append(float(v))
            except TypeError:
                values.append(str(v))
        return values
    key = "%s %s at %s" % ("deg" if degrees else "rad", formula, ",".join(str(x) for x in points))
    return answers.get(key, compute)


def model(kind, c, x, degrees):
    a, b, cc, d, e = c
    mpmath.mp.dps = 30
    x = mpmath.mpf(str(x))
    if kind in (9, 10):
        return a * x + b
    if kind == 11:
        return a * x ** 2 + b * x + cc
    if kind == 12:
        return a * x ** 3 + b * x ** 2 + cc * x + d
    if kind == 13:
        return a * x ** 4 + b * x ** 3 + cc * x ** 2 + d * x + e
    if kind == 14:
        return a + b * mpmath.log(x)
    if kind == 15:
        return a * mpmath.e ** (b * x)
    if kind == 16:
        return a * b ** x
    if kind == 17:
        return a * x ** b
    if kind == 18:
        angle = b * x + cc
        return a * mpmath.sin(angle * mpmath.pi / 180 if degrees else angle) + d
    return cc / (1 + a * mpmath.e ** (-b * x))


def regression_data(rng, kind):
    n = rng.randint(8, 16)
    xs = sorted({decimal.Decimal(rng.randint(5, 200)).scaleb(-1) for _ in range(n)})
    ys = []
    for x in xs:
        f = float(x)
        if kind == 18:
            y = 3 * math.sin(0.8 * f + 0.3) + 5
        elif kind == 19:
            y = 12 / (1 + 9 * math.exp(-0.7 * f))
        elif kind in (15, 16, 17):
            y = 1.5 * math.exp(0.12 * f)
        else:
            y = 0.03 * f ** 2 + 1.1 * f + 2
        ys.append(decimal.Decimal(str(round(y * (1 + rng.uniform(-0.05, 0.05)), 3))))
    return xs, ys


def check_regression_formulas(probe, rng, count):
    for degrees in (True, False):
        lines, cases = ["statsys create 10", "setup 2 %d" % (0 if degrees else 1)], []
        for _ in range(count):
            for kind in range(9, 20):
                xs, ys = regression_data(rng, kind)
                cases.append((kind, xs, ys))
                lines += ["let list1 " + literal(xs), "let list2 " + literal(ys), "calc %d list1 list2 1" % (kind - 6),
                          "collect", "statsys save 1 1 %d list1 list2 - 1" % kind, "graphs"]
        out = iter(run(probe, lines)[2:])
        checked = set()
        for kind, xs, ys in cases:
            next(out), next(out)
            calc = next(out)
            collected = fields(next(out))
            next(out)
            code = next(out)
            what = "type %d (%s) on %s %s" % (kind, "deg" if degrees else "rad", xs, ys)
            if not calc.startswith("code=0"):
                # A fit the calculation refuses is refused by the graph too.
                check(code != "code=0", what + ": prepared although the calculation failed: " + calc)
                next(out)
                continue
            checked.add(kind)
            check(code == "code=0", what + ": " + code)
            formula = fields(next(out))["formula"]
            next(out)
            slots = [mpmath.mpf(v) for v in collected["slots"].split(",")[:5]]
            lo, hi = float(min(xs)), float(max(xs))
            points = [decimal.Decimal(repr(round(lo + (hi - lo) * i / 9, 6))) for i in range(10)]
            for x, value in zip(points, formula_values(formula, degrees, points)):
                close(value, model(kind, slots, x, degrees), what + " at %s: %s" % (x, formula))
        check(checked == set(range(9, 20)), "types checked: %s" % sorted(checked))


def check_normal_curves(probe, rng, count):
    lines, cases = ["statsys create 10"], []
    for _ in range(count):
        n = rng.randint(2, 15)
        xs = [decimal.Decimal(rng.randint(-300, 300)).scaleb(-1) for _ in range(n)]
        fs = [rng.randint(1, 4) for _ in range(n)]
        if len(set(xs)) < 2:
            continue
        cases.append((xs, fs))
        lines += ["let list1 " + literal(xs), "let list2 " + literal(fs), "statsys save 1 1 7 list1 - list2 1",
                  "graphs"]
    out = iter(run(probe, lines)[1:])
    for xs, fs in cases:
        next(out), next(out), next(out)
        check(next(out) == "code=0", "NDist of %s" % xs)
        formula = fields(next(out))["formula"]
        next(out)
        values = numpy.repeat([float(x) for x in xs], fs)
        mean, sigma = values.mean(), values.std()
        points = [decimal.Decimal(repr(round(float(x), 6)))
                  for x in numpy.linspace(mean - 3 * sigma, mean + 3 * sigma, 10)]
        for x, value in zip(points, formula_values(formula, False, points)):
            close(value, scipy.stats.norm.pdf(float(x), mean, sigma), "NDist of %s %s at %s: %s" % (xs, fs, x, formula),
                  1e-11)


def main():
    probe = sys.argv[1]
    rng = random.Random(142)
    n = max(10, int(200 * SCALE))
    check_histograms(probe, rng, n)
    check_default_intervals(probe, rng, max(5, n // 4))
    check_view_windows(probe, rng, max(5, n // 4))
    check_boxes(probe, rng, max(5, n // 4))
    check_regression_formulas(probe, rng, max(1, n // 50))
    check_normal_curves(probe, rng, max(5, n // 10))
    answers.close()
    print("stat graphs oracle: all checks passed")


if __name__ == "__main__":
    main()
