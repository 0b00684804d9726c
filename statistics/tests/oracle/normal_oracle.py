#!/usr/bin/env python3
"""The error function and the normal distribution of `qvprobe stat` against
mpmath at 30 digits: erf and erfc on grids that cross the range limits 0.5, 4
and 16, the normal interval probability, and the inverses.

Usage: normal_oracle.py PROBE
"""

import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

mpmath.mp.dps = 30


def close(value, reference, rel, absolute):
    """rel or abs agreement (abs for references near zero)."""
    return statprobe.rel(rel)(value, reference) or abs(statprobe.to_decimal(value) - statprobe.reference_decimal(reference)) <= absolute


def grid():
    points = set()
    for limit in ("0.5", "4", "16"):
        base = mpmath.mpf(limit)
        for step in ("0", "1E-9", "0.001", "0.03", "0.2"):
            for sign in (1, -1):
                points.add(mpmath.nstr(base + sign * mpmath.mpf(step), 15))
    for i in range(1, 60):
        points.add(mpmath.nstr(mpmath.mpf(i) / 7, 15))
    values = sorted(points, key=float)
    return values + ["-" + v for v in values]


def main(probe):
    failures = []
    xs = grid()
    lines = ["erf %s 0" % x for x in xs] + ["erf %s 1" % x for x in xs]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        _, x, flag = line.split()
        reference = mpmath.erf(mpmath.mpf(x)) if flag == "0" else mpmath.erfc(mpmath.mpf(x))
        if result.get("code") != 0 or not close(result["out"], str(reference), 1e-13, 1e-15):
            failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(reference, 20)))

    bounds = [("-inf", "0"), ("-1", "1"), ("0.3", "0.7"), ("-3", "-0.2"), ("1.5", "4"), ("-7", "7"), ("2", "9"),
              ("-20", "-6"), ("5", "inf"), ("-0.6", "0.6"), ("0.71", "0.72"), ("-inf", "-22")]
    lines = ["normalcdf %s %s %s %s" % (lo, hi, sigma, mu) for lo, hi in bounds
             for sigma, mu in (("1", "0"), ("2.5", "1"), ("0.3", "-0.2"))]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        _, lo, hi, sigma, mu = line.split()
        def cdf(t):
            if t == "inf":
                return mpmath.mpf(1)
            if t == "-inf":
                return mpmath.mpf(0)
            return mpmath.ncdf(mpmath.mpf(t), mu=mpmath.mpf(mu), sigma=mpmath.mpf(sigma))
        reference = cdf(hi) - cdf(lo)
        if result.get("code") != 0 or not close(result["p"], str(reference), 1e-13, 1e-15):
            failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(reference, 20)))

    ys = [mpmath.nstr(mpmath.mpf(k) / 1000, 15) for k in range(-999, 1000, 37)] + ["0.999", "-0.999", "0.7", "-0.7"]
    lines = ["erfinverse %s" % y for y in ys]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        y = mpmath.mpf(line.split()[1])
        reference = mpmath.erfinv(y)
        if result.get("code") != 0 or not close(result["out"], str(reference), 1e-12, 1e-15):
            failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(reference, 20)))

    areas = [mpmath.nstr((mpmath.mpf(k) + 1) / 2000, 15) for k in range(1, 1998, 53)]
    lines = ["invnormalcdf L %s 1.5 2" % a for a in areas]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        area = mpmath.mpf(line.split()[2])
        reference = 2 + mpmath.mpf("1.5") * mpmath.sqrt(2) * mpmath.erfinv(2 * area - 1)
        if result.get("code") != 0 or not close(result["x1"], str(reference), 1e-12, 1e-14):
            failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(reference, 20)))

    for failure in failures[:20]:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
