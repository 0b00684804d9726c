#!/usr/bin/env python3
"""One- and two-variable sums of `qvprobe stat` against Python's fractions on
random lists of short decimals: n, mean, sum x, sum x^2 and sum xy exactly
(the exact value rounded to 15 digits), the deviations within 1E-13. The
decimals are short enough (at most 3 integer digits and 2 decimals, tenths
as frequencies) that every partial sum fits in 15 digits.

Usage: sums_oracle.py PROBE
"""

import fractions
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

F = fractions.Fraction


def short_decimal(rng):
    decimals = rng.randint(0, 2)
    return F(rng.randint(-999 * 10 ** decimals, 999 * 10 ** decimals), 10 ** decimals)


def text(value):
    return str(statprobe.round15(value).normalize())


def check_one(result, xs, fs, failures, line):
    n = sum(fs)
    sx = sum(f * x for x, f in zip(xs, fs))
    sx2 = sum(f * x * x for x, f in zip(xs, fs))
    mean = sx / n
    ss = sum(f * (x - mean) ** 2 for x, f in zip(xs, fs))
    exact = {"n": n, "xbar": mean, "sumx": sx, "sumx2": sx2}
    for name, reference in exact.items():
        if not statprobe.exact15(result[name], reference):
            failures.append("%s: %s=%s, exact %s" % (line, name, result[name], text(reference)))
    sigma = math.sqrt(ss / n) if ss else 0
    if not statprobe.rel(1e-13)(result["sigmax"], repr(sigma)) and abs(float(result["sigmax"]) - sigma) > 1e-15:
        failures.append("%s: sigmax=%s, reference %r" % (line, result["sigmax"], sigma))
    if n > 1:
        s = math.sqrt(ss / (n - 1)) if ss else 0
        if not statprobe.rel(1e-13)(result["sx"], repr(s)) and abs(float(result["sx"]) - s) > 1e-15:
            failures.append("%s: sx=%s, reference %r" % (line, result["sx"], s))


def literal(values):
    return "{" + ",".join(text(v) for v in values) + "}"


def line_fits(probe, rng):
    """The straight-line fit against the exact normal equations (rel 1E-12)."""
    cases = []
    for _ in range(80):
        count = rng.randint(3, 25)
        xs = [short_decimal(rng) for _ in range(count)]
        if len(set(xs)) < 2:
            xs[0] += 1
        slope, intercept = short_decimal(rng), short_decimal(rng)
        ys = [slope * x + intercept + short_decimal(rng) / 10 for x in xs]
        fs = [F(rng.randint(0, 9)) for _ in range(count)]
        fs[0] = fs[1] = F(1)
        cases.append((xs, ys, fs))
    lines = []
    for xs, ys, fs in cases:
        lines.append("linearfit %s %s - 0" % (literal(xs), literal(ys)))
        lines.append("linearfit %s %s %s 1" % (literal(xs), literal(ys), literal(fs)))
    results = statprobe.run(probe, lines)
    failures = []
    for index, (xs, ys, fs) in enumerate(cases):
        for weights, result, line in ((None, results[2 * index], lines[2 * index]),
                                      (fs, results[2 * index + 1], lines[2 * index + 1])):
            w = weights or [F(1)] * len(xs)
            n = sum(w)
            mx = sum(f * x for x, f in zip(xs, w)) / n
            my = sum(f * y for y, f in zip(ys, w)) / n
            sxy = sum(f * (x - mx) * (y - my) for x, y, f in zip(xs, ys, w))
            sxx = sum(f * (x - mx) ** 2 for x, f in zip(xs, w))
            a = sxy / sxx
            b = my - a * mx
            # b is formed from the minima (b = ... - a*xmin + ymin): its error
            # is relative to the largest of those terms.
            scale = max(abs(my), abs(a * mx), abs(a * min(xs)), abs(min(ys)), F(1))
            if result.get("code") != 0 or not statprobe.rel(1e-12)(result["a"], a) or \
                    abs(F(str(statprobe.to_decimal(result["b"]))) - b) > scale * F(1, 10 ** 12):
                failures.append("%s: %s, exact a %s b %s" % (line, result, text(a), text(b)))
    return failures


def main(probe):
    rng = random.Random(4066)
    cases = []
    for _ in range(120):
        count = rng.randint(2, 30)
        xs = [short_decimal(rng) for _ in range(count)]
        fs = [F(rng.randint(0, 9)) if rng.random() < 0.5 else F(rng.randint(1, 99), 10) for _ in range(count)]
        if sum(fs) <= 1:
            fs[0] += 2
        ys = [short_decimal(rng) for _ in range(count)]
        cases.append((xs, fs, ys))
    lines = []
    for xs, fs, ys in cases:
        lines.append("onevarsums %s" % literal(xs))
        lines.append("onevarsumsfreq %s %s" % (literal(xs), literal(fs)))
        lines.append("sumxy %s %s" % (literal(xs), literal(ys)))
        lines.append("sumxyfreq %s %s %s" % (literal(xs), literal(ys), literal(fs)))
    results = statprobe.run(probe, lines)
    failures = []
    for index, (xs, fs, ys) in enumerate(cases):
        plain, freq, xy, xyf = results[4 * index:4 * index + 4]
        for result, line in ((plain, lines[4 * index]), (freq, lines[4 * index + 1])):
            if result.get("code") != 0:
                failures.append("%s: %s" % (line, result))
        if plain.get("code") == 0:
            check_one(plain, xs, [F(1)] * len(xs), failures, lines[4 * index])
        if freq.get("code") == 0:
            check_one(freq, xs, fs, failures, lines[4 * index + 1])
        references = (sum(x * y for x, y in zip(xs, ys)), sum(x * y * f for x, y, f in zip(xs, ys, fs)))
        for result, reference, line in ((xy, references[0], lines[4 * index + 2]),
                                        (xyf, references[1], lines[4 * index + 3])):
            if result.get("code") != 0 or not statprobe.exact15(result["sumxy"], reference):
                failures.append("%s: %s, exact %s" % (line, result, text(reference)))
    failures += line_fits(probe, rng)
    for failure in failures[:20]:
        print(failure)
    print("%d failures in %d lines" % (len(failures), len(lines)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
