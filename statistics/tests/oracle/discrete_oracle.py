#!/usr/bin/env python3
"""The gamma and beta functions and the chi-square, Poisson, binomial and
hypergeometric distributions of `qvprobe stat` against mpmath at 30 digits
and exact sums in fractions: ln-gamma, the regularized incomplete gamma and
beta functions, the chi-square interval probability and inverse, and the
discrete point and interval probabilities and inverses.

Usage: discrete_oracle.py PROBE
"""

import fractions
import math
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

mpmath.mp.dps = 30
F = fractions.Fraction


def close(value, reference, rel, absolute):
    """rel or abs agreement (abs for references near zero or near 1 - tiny)."""
    v = statprobe.to_decimal(value)
    if v is None:
        return False
    return statprobe.rel(rel)(value, reference) or abs(v - statprobe.reference_decimal(reference)) <= absolute


class Oracle:
    def __init__(self, probe):
        self.probe = probe
        self.failures = []

    def each(self, lines, field, reference, compare):
        results = statprobe.run(self.probe, lines)
        for line, result in zip(lines, results):
            ref = reference(line.split()[1:])
            if result.get("code") != 0 or not compare(result.get(field), ref):
                self.failures.append("%s: %s vs %s" % (line, result, ref))
        return results


def dec(x):
    return mpmath.nstr(mpmath.mpf(x), 15)


def poisson_pmf(k, mu):
    return mpmath.exp(-mu + k * mpmath.log(mu) - mpmath.loggamma(k + 1))


def binomial_pmf(n, p, k):
    return F(math.comb(n, k)) * p ** k * (1 - p) ** (n - k)


def hyper_pmf(x, n, m, total):
    if x < 0 or x > m or n - x < 0 or n - x > total - m:
        return F(0)
    return F(math.comb(m, x) * math.comb(total - m, n - x), math.comb(total, n))


def main(probe):
    o = Oracle(probe)
    lg_close = lambda v, r: close(v, r, 1e-12, 5e-13)  # noqa: E731
    xs = ["0.1", "0.5", "1", "1.5", "2", "3.7", "10", "25.5", "100", "171", "1000", "1E6"]
    o.each(["lngamma %s" % x for x in xs], "out", lambda a: mpmath.loggamma(mpmath.mpf(a[0])), lg_close)

    pq = [(a, x) for a in ("0.5", "1", "2.5", "5", "10", "30") for x in ("0.1", "1", "3.5", "6", "11", "31", "60")]
    # P and Q: rel 1E-12 on values above 1E-90, else 1E-13 absolute (1 - P cancels).
    g_close = lambda v, r: close(v, r, 1e-12, 1e-13)  # noqa: E731
    o.each(["gammap %s %s" % t for t in pq], "out", lambda a: mpmath.gammainc(mpmath.mpf(a[0]), 0, mpmath.mpf(a[1]), regularized=True), g_close)
    o.each(["gammaq %s %s" % t for t in pq], "out", lambda a: mpmath.gammainc(mpmath.mpf(a[0]), mpmath.mpf(a[1]), mpmath.inf, regularized=True), g_close)

    # The continued fraction stops at a relative change of 7.5E-10.
    beta_close = lambda v, r: close(v, r, 1e-9, 1e-13)  # noqa: E731
    # Densities from ln-gamma: its 15-digit terms (lnΓ(151) is about 600)
    # leave about 1E-12 relative.
    log_close = lambda v, r: close(v, r, 1e-11, 1e-99)  # noqa: E731
    beta = [(a, b, x) for a in ("0.5", "1", "2", "7.5", "30") for b in ("0.5", "3", "12") for x in ("0.01", "0.2", "0.5", "0.77", "0.99")]
    lines = ["incompletebeta %s %s %s %s" % (a, b, x, dec(1 - mpmath.mpf(x))) for a, b, x in beta]
    o.each(lines, "i", lambda a: mpmath.betainc(mpmath.mpf(a[0]), mpmath.mpf(a[1]), 0, mpmath.mpf(a[2]), regularized=True), beta_close)

    # Chi-square through gammainc.
    chi = [(lo, hi, df) for lo, hi in (("0", "1"), ("0.5", "3"), ("2", "inf"), ("10", "40"), ("-inf", "7")) for df in ("1", "2", "5", "30")]
    def chi_ref(a):
        k = mpmath.mpf(a[2]) / 2
        cdf = lambda t: 1 if t == "inf" else 0 if t == "-inf" else mpmath.gammainc(k, 0, mpmath.mpf(t) / 2, regularized=True)  # noqa: E731
        return cdf(a[1]) - cdf(a[0])
    o.each(["chisquarecdf %s %s %s" % t for t in chi], "probability", chi_ref, lambda v, r: close(v, r, 1e-12, 1e-13))
    o.each(["chisquarepdf %s %s" % (x, df) for x in ("0.5", "3", "17") for df in ("1", "4", "25")], "density",
           lambda a: mpmath.exp((mpmath.mpf(a[1]) / 2 - 1) * mpmath.log(mpmath.mpf(a[0])) - mpmath.mpf(a[0]) / 2 - mpmath.mpf(a[1]) / 2 * mpmath.log(2) - mpmath.loggamma(mpmath.mpf(a[1]) / 2)),
           lambda v, r: close(v, r, 1e-12, 0))
    inv = [(area, df) for area in ("0.9", "0.5", "0.05", "0.001") for df in ("1", "3", "10")]
    def chi_quantile(a):
        area, k = mpmath.mpf(a[0]), mpmath.mpf(a[1]) / 2
        lo, hi = mpmath.mpf(0), mpmath.mpf(200)
        for _ in range(120):  # Q decreases: bisection to 30 digits
            mid = (lo + hi) / 2
            if mpmath.gammainc(k, mid / 2, mpmath.inf, regularized=True) > area:
                lo = mid
            else:
                hi = mid
        return lo
    o.each(["invchisquarecdf %s %s" % t for t in inv], "out", chi_quantile, lambda v, r: close(v, r, 1e-11, 0))

    # Poisson: points, intervals as exact sums of the points, inverses.
    mus = ("0.5", "3", "12.5", "100")
    o.each(["poissonpdf %s %d" % (mu, k) for mu in mus for k in (0, 1, 4, 20, 130)], "result",
           lambda a: poisson_pmf(int(a[1]), mpmath.mpf(a[0])), log_close)
    ranges = [(0, 3), (2, 6), (10, 15), (40, 60)]
    o.each(["poissoncdfrange %d %d %s" % (lo, hi, mu) for lo, hi in ranges for mu in mus], "out",
           lambda a: mpmath.fsum(poisson_pmf(k, mpmath.mpf(a[2])) for k in range(int(a[0]), int(a[1]) + 1)),
           lambda v, r: close(v, r, 1e-12, 1e-14))
    lines = ["invpoissoncdf %s %s" % (area, mu) for area in ("0.01", "0.5", "0.9", "0.999") for mu in mus]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        area, mu = mpmath.mpf(line.split()[1]), mpmath.mpf(line.split()[2])
        cdf = lambda x: mpmath.fsum(poisson_pmf(k, mu) for k in range(0, x + 1))  # noqa: E731
        x = int(statprobe.to_decimal(result.get("out", "nan")) or 0)
        if result.get("code") != 0 or not (cdf(x) >= area * (1 - mpmath.mpf("1E-12")) and (x == 0 or cdf(x - 1) < area * (1 + mpmath.mpf("1E-12")))):
            o.failures.append("%s: %s" % (line, result))

    # Binomial against exact fractions.
    cases = [(n, p) for n in (1, 5, 20, 150) for p in ("0.05", "0.3", "0.5", "0.93")]
    o.each(["binomialpdf %d %s %d" % (n, p, k) for n, p in cases for k in sorted({0, 1, n // 3, n})], "result",
           lambda a: binomial_pmf(int(a[0]), F(a[1]), int(a[2])), log_close)
    o.each(["binomialpdf 7 %s %d" % (p, k) for p in ("0", "1") for k in (0, 3, 7)], "result",
           lambda a: binomial_pmf(7, F(a[1]), int(a[2])), statprobe.exact15)
    o.each(["binomialcdfrange %d %d %d %s" % (lo, hi, n, p) for n, p in cases for lo, hi in ((0, n // 2), (1, n))], "out",
           lambda a: sum(binomial_pmf(int(a[2]), F(a[3]), k) for k in range(int(a[0]), int(a[1]) + 1)),
           beta_close)
    lines = ["invbinomialcdf %s %d %s" % (area, n, p) for n, p in cases for area in ("0.1", "0.5", "0.95")]
    results = statprobe.run(probe, lines)
    for line, result in zip(lines, results):
        _, area, n, p = line.split()
        area, n, p = F(area), int(n), F(p)
        x = int(statprobe.to_decimal(result.get("out", "nan")) or 0)
        cdf = lambda x: sum(binomial_pmf(n, p, k) for k in range(0, x + 1))  # noqa: E731
        if result.get("code") != 0 or not (cdf(x) >= area * (1 - F(1, 10 ** 12)) and (x == 0 or cdf(x - 1) < area * (1 + F(1, 10 ** 12)))):
            o.failures.append("%s: %s" % (line, result))

    # Hypergeometric: exact below N = 20, logarithms above.
    small = [(x, n, m, t) for t in (10, 19) for n in (3, 7) for m in (4, 9) for x in range(0, 5)]
    o.each(["hypergeometricpdf %d %d %d %d" % c for c in small], "result", lambda a: hyper_pmf(*map(int, a)), statprobe.exact15)
    large = [(x, n, m, t) for t in (20, 40, 300) for n, m in ((10, 20), (15, 5)) for x in (0, 2, 5)]
    o.each(["hypergeometricpdf %d %d %d %d" % c for c in large], "result", lambda a: hyper_pmf(*map(int, a)), lambda v, r: close(v, r, 1e-12, 1e-99))
    o.each(["hypergeometriccdf %d %d %d %d %d" % (lo, hi, n, m, t) for lo, hi in ((0, 3), (2, 9)) for _, n, m, t in large[::3]], "result",
           lambda a: sum(hyper_pmf(x, *map(int, a[2:])) for x in range(int(a[0]), int(a[1]) + 1)), lambda v, r: close(v, r, 1e-11, 1e-14))
    # The ln-gamma route of ln C(a, b) for many pairs: within 1E-3.
    big = "hypergeometricpdf 250000000 500000000 500000000 1000000000"
    ref = mpmath.exp(2 * mpmath.log(mpmath.binomial(500000000, 250000000)) - mpmath.log(mpmath.binomial(1000000000, 500000000)))
    o.each([big], "result", lambda a: ref, lambda v, r: close(v, r, 1e-3, 0))

    for failure in o.failures[:30]:
        print(failure)
    print("%d failures" % len(o.failures))
    return 1 if o.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
