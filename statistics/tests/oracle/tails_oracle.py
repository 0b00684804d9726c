#!/usr/bin/env python3
"""Distributions and quantiles far in their tails and at large parameters,
where iterations used to stop early or diverge, against mpmath at 40 digits,
SciPy and exact identities.

Each case once gave a value far from the true one with no error: the t
quantile's Newton steps leaving for negative t, the incomplete gamma and
beta functions stopping at their term caps, inverse searches reading two
areas near 1 that agree to 13 digits as a hit, the normal quantile of tiny
areas through 2·area - 1, a binomial probability rounded just above 1; and
hypergeometric sums of many terms, each once formed from its binomials.
The references are kept in data/tails_oracle_answers.json by probe line
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: tails_oracle.py PROBE
"""

import os
import random
import sys

import mpmath
from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
import statprobe  # noqa: E402
from kept_answers import KeptAnswers  # noqa: E402

mpmath.mp.dps = 40
answers = KeptAnswers.beside(__file__)


def t_tail(t, v):
    v = mpmath.mpf(v)
    return mpmath.betainc(v / 2, mpmath.mpf(1) / 2, 0, v / (v + t * t), regularized=True) / 2


def t_quantile(p, v):
    """t > 0 with P(T > t) = p, by bisection on the exact tail."""
    lo, hi = mpmath.mpf(0), mpmath.mpf(1)
    while t_tail(hi, v) > p:
        hi *= 2
    for _ in range(140):
        mid = (lo + hi) / 2
        if t_tail(mid, v) > p:
            lo = mid
        else:
            hi = mid
    return lo


def normal_quantile(area):
    """x with Phi(x) = area (area below 0.5), by bisection on mpmath's ncdf."""
    area = mpmath.mpf(area)
    lo, hi = mpmath.mpf(-80), mpmath.mpf(0)
    for _ in range(160):
        mid = (lo + hi) / 2
        if mpmath.ncdf(mid) < area:
            lo = mid
        else:
            hi = mid
    return lo


def poisson_quantile(area, mu):
    """The least k with P(X <= k) >= area, by summing the terms."""
    k, cdf = 0, mpmath.exp(-mu)
    term = cdf
    while cdf < area:
        k += 1
        term *= mu / k
        cdf += term
    return k


def chi_square_quantile(upper, df):
    """x with P(X > x) = upper at an even df, by bisection on the lower area."""
    lo, hi = mpmath.mpf(0), mpmath.mpf(1000)
    for _ in range(140):
        mid = (lo + hi) / 2
        if mpmath.gammainc(df // 2, 0, mid / 2, regularized=True) < 1 - upper:
            lo = mid
        else:
            hi = mid
    return lo


def hyper_cdf(lo, hi, n, big_m, big_n):
    """P(lo <= X <= hi), the hypergeometric terms summed from their log-gammas."""
    def pmf(x):
        lg = mpmath.loggamma
        return mpmath.exp(lg(big_m + 1) - lg(x + 1) - lg(big_m - x + 1) + lg(big_n - big_m + 1) - lg(n - x + 1)
                          - lg(big_n - big_m - n + x + 1) - lg(big_n + 1) + lg(n + 1) + lg(big_n - n + 1))
    return mpmath.fsum(pmf(x) for x in range(lo, hi + 1))


def kept(value):
    """A reference as JSON keeps it: ints and floats as they are, an mpf as
    the text statprobe compares (str at 40 digits)."""
    return value if isinstance(value, int) else float(value) if isinstance(value, float) else str(value)


def main(probe):
    failures = []
    # Every line is run at the end in one probe run (a run a line was most
    # of the time under the sanitizers); each line's result stands alone.
    checks = []

    def check(line, field, reference, tol):
        """reference() works the line's reference out when the file lacks it."""
        checks.append((line, field, answers.get(line, lambda: kept(reference())), tol))

    # The t quantile: from 0.999999 at 7 df the Newton steps used to fall
    # below 0 (4.66); a confidence level at df 0.5 and a t interval at
    # 0.9999 used to end in 53. For integer df below 500 the tail far out is
    # the rest of the series (no longer 0.5 less its head, which kept 8 to 9
    # digits), and at 1 df the quantile is 1/tan(πp): 13 digits and more.
    check("tcriticalvalue 0.999999 7", "upperbound", lambda: t_quantile(mpmath.mpf("5e-7"), 7), 1e-13)
    check("tcriticalvalue 0.95 0.5", "upperbound", lambda: t_quantile(mpmath.mpf("0.025"), "0.5"), 1e-8)
    check("tcriticalvalue 0.9999999 3", "upperbound", lambda: t_quantile(mpmath.mpf("5e-8"), 3), 1e-13)
    check("onesampletint 0.9999 0 1 11", "upper", lambda: t_quantile(mpmath.mpf("0.00005"), 10) / mpmath.sqrt(11),
          1e-13)
    rng = random.Random(11)
    for _ in range(40):
        level = rng.choice(["0.5", "0.9", "0.95", "0.99", "0.9999", "0.999999", "0.9999999"])
        df = rng.choice([1, 2, 3, 4, 5, 7, 11, 20, 33, 99, 250, 499])
        p = (1 - mpmath.mpf(level)) / 2
        check("tcriticalvalue %s %d" % (level, df), "upperbound", lambda: t_quantile(p, df), 5e-13)
    for _ in range(40):
        t = rng.choice(["0.1", "0.7", "1.5", "2.2", "3", "5", "9", "25", "120"])
        df = rng.choice([1, 2, 3, 4, 5, 7, 11, 20, 33, 99, 250, 499])
        check("tuppertail %s %d" % (t, df), "out", lambda: t_tail(mpmath.mpf(t), df), 5e-13)

    # Large shapes: the series and fractions run to convergence (SciPy's
    # gamma functions use their uniform expansion here); the binomial and F
    # cases are symmetric, so their values are exact.
    check("chisquarecdf 0 1E7 1E7", "probability", lambda: stats.chi2.cdf(1e7, 1e7), 1e-11)
    check("chisquarecdf 0 100000 100000", "probability", lambda: stats.chi2.cdf(1e5, 1e5), 1e-11)
    check("chisquarecdf 20000 inf 19500", "probability", lambda: stats.chi2.sf(20000, 19500), 1e-10)
    check("poissoncdf 0 316000000 316000000", "out", lambda: stats.poisson.cdf(316000000, 316000000), 1e-11)
    check("poissoncdf 0 316010000 316000000", "out", lambda: stats.poisson.cdf(316010000, 316000000), 1e-11)
    n = 10 ** 9
    # The beta fraction of two large shapes keeps 10 digits.
    check("binomialcdf 0 500000000 1000000000 0.5", "out",
          lambda: (1 + mpmath.exp(mpmath.loggamma(n + 1) - 2 * mpmath.loggamma(n // 2 + 1) - n * mpmath.log(2))) / 2,
          1e-9)
    check("fcdf 0 1 100000 100000", "probability", lambda: mpmath.mpf("0.5"), 1e-11)

    # Inverses near 1: the discrete search and the chi-square upper area.
    check("invpoissoncdf 0.999999999999239 10", "out",
          lambda: poisson_quantile(mpmath.mpf("0.999999999999239"), mpmath.mpf(10)), 0)
    check("invchisquarecdf 0.999999999999984 1000", "out",
          lambda: chi_square_quantile(mpmath.mpf("0.999999999999984"), 1000), 1e-11)

    # Tiny normal tails, each side, down to the smallest areas.
    for area in ("1E-100", "1.23456789E-300", "1E-999", "3.456789E-7"):
        check("invnormalcdf L %s 1 0" % area, "x1", lambda: normal_quantile(area), 1e-13)
        check("invnormalcdf R %s 2 5" % area, "x1", lambda: 5 - 2 * normal_quantile(area), 1e-13)

    # Hypergeometric ranges of many terms, summed by the terms' ratios from
    # the largest one (its binomials, formed from sums of logarithms, keep
    # about 11 digits at these sizes).
    for lo, hi, n, big_m, big_n in ((None, 2500, 5000, 50000, 100000), (0, 100, 300, 1000, 5000),
                                    (10, 50, 300, 1000, 5000), (200, 400, 700, 2000, 5000)):
        line = "hypergeometriccdf %s %d %d %d %d" % ("-" if lo is None else lo, hi, n, big_m, big_n)
        check(line, "result", lambda: hyper_cdf(lo or 0, hi, n, big_m, big_n), 1e-10)

    # A probability of 1 rounded a little above it.
    check("binomialpdf 1 1.59835832411209E-15 0", "result", lambda: 1 - mpmath.mpf("1.59835832411209E-15"), 1e-14)

    for (line, field, reference, tol), result in zip(checks, statprobe.run(probe, [c[0] for c in checks])):
        if result.get("code") != 0 or not statprobe.rel(tol)(result.get(field), reference):
            failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(mpmath.mpf(reference), 17)))
    answers.close()
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
