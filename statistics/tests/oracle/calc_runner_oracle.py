#!/usr/bin/env python3
"""The list calculations of `qvprobe statapp calc` against NumPy and SciPy on
random lists of 5 to 50 short decimals: One-Variable n, mean, sum x, sum x²,
population and sample deviations (with and without integer frequencies),
the linear regression's a, b, r, r² (scipy.stats.linregress) and
MSe = SSE / (n - 2), each within a relative 1E-10.

Usage: calc_runner_oracle.py PROBE
"""

import os
import random
import subprocess
import sys

import numpy
from scipy import stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

TOL = statprobe.rel(1e-10)


def short_decimal(rng):
    return rng.randint(-9999, 9999) / 100


def literal(values):
    return "{" + ",".join(repr(v) for v in values) + "}"


def run_app(probe, lines):
    done = subprocess.run([probe, "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                          check=True)
    return done.stdout.splitlines()


def fields(line):
    return [f.partition("=") for f in line.split()]


def main(probe):
    rng = random.Random(141)
    cases = 0
    tables = []
    for _ in range(100):
        n = rng.randint(5, 50)
        x = [short_decimal(rng) for _ in range(n)]
        y = [short_decimal(rng) for _ in range(n)]
        freq = [rng.randint(1, 4) for _ in range(n)]
        tables.append((n, x, y, freq))
    # One probe run takes every table: each stores its three lists afresh and
    # prints six lines (a probe started per table was most of the time, above
    # all under the sanitizers).
    lines = []
    for n, x, y, freq in tables:
        lines += ["let list1 " + literal(x), "let list2 " + literal(y), "let list3 " + literal(freq),
                  "calc 1 list1 - 1", "calc 1 list1 - list3", "calc 3 list1 list2 1"]
    printed = run_app(probe, lines)
    assert len(printed) == 6 * len(tables), "%d lines for %d tables" % (len(printed), len(tables))
    for k, (n, x, y, freq) in enumerate(tables):
        out = printed[6 * k:6 * k + 6]
        for line, weights in ((out[3], None), (out[4], freq)):
            f = fields(line)
            assert f[0] == ("code", "=", "0"), line
            data = numpy.repeat(x, weights) if weights else numpy.array(x)
            want = [len(data), numpy.mean(data), numpy.sum(data), numpy.sum(data ** 2), numpy.std(data),
                    numpy.std(data), numpy.std(data, ddof=1), numpy.std(data, ddof=1)]
            for (name, _, value), reference in zip(f[1:9], want):
                statprobe.check(value, repr(float(reference)), TOL, "one-variable " + name)
        f = dict((name, value) for name, _, value in fields(out[5]))
        assert f["code"] == "0", out[5]
        fit = stats.linregress(x, y)
        sse = sum((yi - (fit.slope * xi + fit.intercept)) ** 2 for xi, yi in zip(x, y))
        for name, reference in (("aCoef", fit.slope), ("bCoef", fit.intercept), ("rCorr", fit.rvalue),
                                ("r²Corr", fit.rvalue ** 2), ("MSe", sse / (n - 2))):
            statprobe.check(f[name], repr(float(reference)), TOL, "linear " + name)
        cases += 1
    print("%d passed, 0 failed" % cases)


if __name__ == "__main__":
    main(sys.argv[1])
