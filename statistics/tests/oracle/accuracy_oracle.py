#!/usr/bin/env python3
"""A reference table for each family of the statistics engine, judged at
1E-10 relative: inputs drawn across each function's domain with weight on
where digits are easily lost (areas within a hair of 0 and 1, tiny upper
areas, huge parameters, ill-conditioned polynomial data, iterative fits
that can stop short, regressions with r near ±1), and the examples that
once came back wrong with no error.

References: mpmath at 40 digits (quantiles by root finding on the exact
areas, incomplete gamma and beta functions, least squares by Newton on the
gradient), exact sums in Python integers and fractions. They are kept in
data/accuracy_oracle_answers.json by probe line (QV_ORACLE_KEEP_ANSWERS=1
writes the ones it lacks).

A case counts as beyond when its code is not 0 or a value differs from the
reference by more than 1E-10 relative (a result below 1E-99 may be the 0
it is flushed to; the iterative fits: the residual sum above the
optimum's by more than 1E-8 relative); every probability with
code 0 must lie in [0, 1]. The script prints the count beyond for each
family and fails when any case is beyond.

Usage: accuracy_oracle.py PROBE [--counts]   (--counts: report, never fail)
"""

import math
import os
import random
import sys
from fractions import Fraction

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
import polynomial_fit_oracle  # noqa: E402
import statprobe  # noqa: E402
from kept_answers import KeptAnswers  # noqa: E402

mpmath.mp.dps = 40
mpf = mpmath.mpf
answers = KeptAnswers.beside(__file__)
TOLERANCE = mpf("1e-10")


def text(value):
    if isinstance(value, int):
        return str(value)
    if isinstance(value, Fraction):
        value = mpf(value.numerator) / value.denominator
    return mpmath.nstr(mpf(value), 30, min_fixed=-1, max_fixed=-1)


# ---- references -----------------------------------------------------------

def normal_quantile(area):
    """x with Phi(x) = area, area a decimal string, by Newton on log Phi (or
    log of the complement above 0.5)."""
    a = mpf(area)
    if a < mpf("0.5"):
        f = lambda x: mpmath.log(mpmath.ncdf(x)) - mpmath.log(a)  # noqa: E731
        x0 = -mpmath.sqrt(2 * mpmath.log(1 / a)) if a < mpf("0.1") else mpf(-1)
    else:
        q = 1 - a
        if q == 0:
            return mpmath.inf
        f = lambda x: mpmath.log(mpmath.ncdf(-x)) - mpmath.log(q)  # noqa: E731
        x0 = mpmath.sqrt(2 * mpmath.log(1 / q)) if q < mpf("0.1") else mpf(1)
    return mpmath.findroot(f, x0, tol=mpf(10) ** -36)


def t_upper(t, v):
    t, v = mpf(t), mpf(v)
    tail = mpmath.betainc(v / 2, mpf(1) / 2, 0, v / (v + t * t), regularized=True) / 2
    return tail if t >= 0 else 1 - tail


def upper_quantile(tail, area, start, lower=mpf(0)):
    """x > lower with tail(x) = area (tail falling), by bisection on
    log tail after bracketing."""
    area = mpf(area)
    lo, hi = mpf(lower), mpf(start)
    while tail(hi) > area:
        lo, hi = hi, hi * 4
    for _ in range(400):
        mid = (lo + hi) / 2 if hi < 4 * lo or lo == 0 else mpmath.sqrt(lo * hi)
        if tail(mid) > area:
            lo = mid
        else:
            hi = mid
        if hi - lo <= hi * mpf(10) ** -30:
            break
    return (lo + hi) / 2


def chi_upper(x, k):
    return mpmath.gammainc(mpf(k) / 2, mpf(x) / 2, mpmath.inf, regularized=True)


def chi_lower(x, k):
    return mpmath.gammainc(mpf(k) / 2, 0, mpf(x) / 2, regularized=True)


def f_upper(x, d1, d2):
    x, d1, d2 = mpf(x), mpf(d1), mpf(d2)
    return mpmath.betainc(d2 / 2, d1 / 2, 0, d2 / (d2 + d1 * x), regularized=True)


def f_lower(x, d1, d2):
    x, d1, d2 = mpf(x), mpf(d1), mpf(d2)
    return mpmath.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d2 + d1 * x), regularized=True)


def poisson_cdf(k, mu):
    return mpmath.gammainc(k + 1, mpf(mu), mpmath.inf, regularized=True)


def binomial_pmf(n, p, k):
    p = mpf(p)
    return mpmath.exp(mpmath.loggamma(n + 1) - mpmath.loggamma(k + 1) - mpmath.loggamma(n - k + 1)
                      + k * mpmath.log(p) + (n - k) * mpmath.log1p(-p))


def binomial_cdf(k, n, p):
    """P(X <= k): the terms summed for a small k; n = 2k + 2 at p = 1/2 by
    symmetry, (1 - P(X = k + 1))/2."""
    if mpf(p) == mpf("0.5") and n == 2 * k + 2:
        return (1 - binomial_pmf(n, p, k + 1)) / 2
    return mpmath.fsum(binomial_pmf(n, p, j) for j in range(k + 1))


def hyper_pmf(x, n, m, big_n):
    if x < 0 or x > m or n - x < 0 or n - x > big_n - m:
        return Fraction(0)
    return Fraction(math.comb(m, x) * math.comb(big_n - m, n - x), math.comb(big_n, n))


def hyper_cdf(lo, hi, n, m, big_n):
    return sum((hyper_pmf(x, n, m, big_n) for x in range(max(lo, 0), hi + 1)), Fraction(0))


def hyper_inverse(area, n, m, big_n):
    area, total = Fraction(area), Fraction(0)
    for x in range(0, min(n, m) + 1):
        total += hyper_pmf(x, n, m, big_n)
        if total >= area:
            return x
    return min(n, m)


def least_squares(xs, ys, fs, degree):
    """Exact least-squares coefficients, highest power first; the integer
    frequencies as repeated points."""
    repeated = [(x, y) for x, y, f in zip(xs, ys, fs) for _ in range(int(f))]
    return polynomial_fit_oracle.least_squares([x for x, _ in repeated], [y for _, y in repeated], degree)[::-1]


def logistic(x, p):
    return p[2] / (1 + p[0] * mpmath.exp(-p[1] * x))


def sinusoid(x, p):
    return p[0] * mpmath.sin(p[1] * x + p[2]) + p[3]


def optimum(model, xs, ys, start):
    """The residual sum at the local optimum Newton's method on the gradient
    reaches from start (start's own sum when it fails)."""
    def rss(*p):
        return mpmath.fsum((model(x, p) - y) ** 2 for x, y in zip(xs, ys))

    def gradient(*p):
        return [mpmath.diff(lambda t, k=k: rss(*(p[:k] + (t,) + p[k + 1:])), p[k]) for k in range(len(p))]
    best = rss(*start)
    try:
        found = mpmath.findroot(gradient, start, tol=mpf(10) ** -30, maxsteps=60)
        best = min(best, rss(*list(found)))
    except (ZeroDivisionError, ValueError):
        pass
    return best


# ---- the table ------------------------------------------------------------

class Table:
    def __init__(self):
        self.cases = []  # (family, line, checker)

    def value(self, family, line, field, reference, tol=TOLERANCE):
        kept = answers.get(line + " " + field, lambda: text(reference()))
        self.cases.append((family, line, lambda r: close(r.get(field), kept, tol)))

    def values(self, family, line, fields, reference, tol=TOLERANCE):
        kept = answers.get(line, lambda: [text(v) for v in reference()])
        self.cases.append((family, line, lambda r: all(close(r.get(f), k, tol) for f, k in zip(fields, kept))))

    def custom(self, family, line, check):
        self.cases.append((family, line, check))


def close(value, reference, tol):
    v = statprobe.to_decimal(value) if value is not None else None
    if v is None:
        return False
    r = mpf(reference)
    if mpmath.isinf(r):
        return v.is_infinite() and (v > 0) == (r > 0)
    if not v.is_finite():
        return False
    if v == 0 and abs(r) < mpf("1e-99"):
        return True  # results below 1E-99 are flushed to 0
    return abs(mpf(str(v)) - r) <= tol * (abs(r) if r != 0 else 1)


def d15(x):
    """x as a decimal of at most 15 significant digits."""
    return "%.15g" % x


def build(rng):
    t = Table()
    # Normal quantiles: areas in the middle, within a hair of 0 and of 1.
    areas = ["0.999999999999926", "0.999999999999953", "0.3", "0.975", "1E-300", "3.456789E-7"]
    for _ in range(24):
        kind = rng.choice(["near0", "near1", "mid"])
        if kind == "near0":
            areas.append("%.6fE-%d" % (rng.uniform(1, 9.99), rng.randint(2, 300)))
        elif kind == "near1":
            areas.append("0." + "9" * rng.randint(3, 13) + "%02d" % rng.randint(10, 99))
        else:
            areas.append(d15(rng.uniform(0.001, 0.999)))
    for area in areas:
        sigma, mu = d15(rng.uniform(0.1, 5)), d15(rng.uniform(-20, 20))
        for tail in ("L", "R"):
            line = "invnormalcdf %s %s %s %s" % (tail, area, sigma, mu)
            sign = 1 if tail == "L" else -1
            t.value("normal", line, "x1", lambda a=area, s=sigma, m=mu, g=sign: mpf(m) + g * mpf(s) * normal_quantile(a))
        if mpf(area) < 1:
            line = "invnormalcdf C %s %s %s" % (area, sigma, mu)
            t.values("normal", line, ["x1", "x2"], lambda a=area, s=sigma, m=mu: (
                mpf(m) + mpf(s) * normal_quantile((1 + mpf(a)) / 2), mpf(m) - mpf(s) * normal_quantile((1 + mpf(a)) / 2)))
    t.value("normal", "invnormalcdf C 0.999999999999926 2.03159379 -15.4896142300699", "x1",
            lambda: mpf("-15.4896142300699") + mpf("2.03159379") * normal_quantile((1 + mpf("0.999999999999926")) / 2))
    t.value("normal", "invnormalcdf R 0.999999999999953 1.14 17.0415", "x1",
            lambda: mpf("17.0415") - mpf("1.14") * normal_quantile("0.999999999999953"))
    # Z intervals at levels near 1.
    for level in ["0.95", "0.99999999999", "0.999999999999926", "0.9999999999999", "0.123456789012345"]:
        sigma, xbar, n = d15(rng.uniform(0.5, 3)), d15(rng.uniform(-5, 5)), rng.randint(1, 50)
        line = "onesamplezint %s %s %s %d" % (level, sigma, xbar, n)
        z = lambda lv=level: normal_quantile((1 + mpf(lv)) / 2)  # noqa: E731
        t.values("z interval", line, ["lower", "upper"], lambda s=sigma, x=xbar, n=n, z=z: (
            mpf(x) - z() * mpf(s) / mpmath.sqrt(n), mpf(x) + z() * mpf(s) / mpmath.sqrt(n)))
    # t: quantiles of tiny and ordinary upper areas, tails.
    for area, df in [("1E-300", "38"), ("1E-100", "3"), ("1E-20", "2.5"), ("0.01", "7"), ("1E-50", "600"),
                     ("0.2", "1000"), ("1E-8", "3000000")]:
        line = "invtcdf %s %s" % (area, df)
        t.value("t", line, "out", lambda a=area, v=df: upper_quantile(lambda x: t_upper(x, v), a, 1))
    for _ in range(10):
        df = rng.choice(["1", "4", "17", "250", "0.7", "3.3", "1200", "50000"])
        lo = d15(rng.uniform(0.5, 40))
        line = "tcdf %s inf %s" % (lo, df)
        t.value("t", line, "probability", lambda lo=lo, v=df: t_upper(lo, v))
    # Chi-square: tiny upper areas, upper tails, huge df densities.
    for area, df in [("1E-300", "7"), ("1E-150", "1"), ("1E-20", "100"), ("0.5", "33"), ("1E-40", "20000")]:
        line = "invchisquarecdf %s %s" % (area, df)
        t.value("chi-square", line, "out", lambda a=area, k=df: upper_quantile(lambda x: chi_upper(x, k), a, 10))
    for lo, df in [("100", "7"), ("250", "10"), ("60", "3"), ("1500", "1000"), ("20000", "19500"), ("20", "20")]:
        line = "chisquarecdf %s inf %s" % (lo, df)
        t.value("chi-square", line, "probability", lambda lo=lo, k=df: chi_upper(lo, k))
    for x, df in [("1E12", "1E12"), ("1.000001E12", "1E12"), ("50000", "49990"), ("3", "5")]:
        line = "chisquarepdf %s %s" % (x, df)
        t.value("chi-square", line, "density", lambda x=x, k=df: mpmath.exp(
            (mpf(k) / 2 - 1) * mpmath.log(mpf(x)) - mpf(x) / 2 - mpf(k) / 2 * mpmath.log(2) - mpmath.loggamma(mpf(k) / 2)))
    # F: tiny upper areas and upper tails.
    for area, d1, d2 in [("1E-300", 2, 6), ("1E-100", 5, 9), ("1E-20", 30, 40), ("0.05", 3, 12)]:
        line = "invfcdf %s %d %d" % (area, d1, d2)
        t.value("F", line, "out", lambda a=area, d1=d1, d2=d2: upper_quantile(lambda x: f_upper(x, d1, d2), a, 1))
    # Upper areas near 1: the quantile where the lower area is 1 - area.
    for area, d1, d2, start in [("0.999999999999", 2, 6, "1e-12"), ("0.999999", 40, 60, "0.3"), ("0.6", 3, 4, "0.6")]:
        line = "invfcdf %s %d %d" % (area, d1, d2)
        t.value("F", line, "out", lambda a=area, d1=d1, d2=d2, s=start: upper_quantile(
            lambda x: -f_lower(x, d1, d2), -(1 - mpf(a)), s))
    t.value("chi-square", "invchisquarecdf 0.999999999999 3", "out", lambda: upper_quantile(
        lambda x: -chi_lower(x, 3), mpf("-1e-12"), "1e-9"))
    t.value("t", "invtcdf 0.999999999999 5", "out",
            lambda: -upper_quantile(lambda x: t_upper(x, 5), mpf("1e-12"), 1))
    for lo, d1, d2 in [("50", 3, 8), ("4", 10, 10), ("1000", 1, 2), ("2.5", 40, 100)]:
        line = "fcdf %s inf %d %d" % (lo, d1, d2)
        t.value("F", line, "probability", lambda lo=lo, d1=d1, d2=d2: f_upper(lo, d1, d2))
    # Poisson: inverse of tiny areas, huge means.
    for area, mu in [("1E-300", "31172.5174388092"), ("1E-50", "12.5"), ("0.999999999999", "40"), ("0.5", "1E6")]:
        line = "invpoissoncdf %s %s" % (area, mu)

        def inverse(a=area, mu=mu):
            a, lo, hi = mpf(a), -1, 10
            while poisson_cdf(hi, mu) < a:
                hi *= 2
            while hi - lo > 1:
                mid = (lo + hi) // 2
                lo, hi = (mid, hi) if poisson_cdf(mid, mu) < a else (lo, mid)
            return hi
        t.value("Poisson", line, "out", inverse, tol=0)
    for mu, x in [("316000000", 316010000), ("1E12", 1000000100000), ("50", 10)]:
        line = "poissonpdf %s %d" % (mu, x)
        t.value("Poisson", line, "result", lambda mu=mu, x=x: mpmath.exp(
            -mpf(mu) + x * mpmath.log(mpf(mu)) - mpmath.loggamma(x + 1)))
    for hi, mu in [(5, "30"), (1000, "900"), (316000000, "316000000")]:
        line = "poissoncdf - %d %s" % (hi, mu)
        t.value("Poisson", line, "out", lambda hi=hi, mu=mu: 1 - poisson_cdf(hi, mu) if False else
                mpmath.gammainc(hi + 1, mpf(mu), mpmath.inf, regularized=True))
    # Means from a few dozen to 1E6 near the mean, where the sums take
    # thousands of terms, and small means, whose front takes ln Γ of a
    # whole shape: to 1E-13; a range two points wide by the difference of
    # two such values.
    for hi, mu in [(999998, "1000000"), (1000000, "1000000"), (7450, "7500"), (1903, "1905"), (39, "40"),
                   (38, "47.5696"), (2, "2.72514"), (4, "3.85728"), (16, "18.5112")]:
        t.value("Poisson", "poissoncdf - %d %s" % (hi, mu), "out", lambda hi=hi, mu=mu: poisson_cdf(hi, mu),
                tol=mpf("1e-13"))
    t.value("Poisson", "poissoncdf 999999 1000000 1000000", "out",
            lambda: poisson_cdf(1000000, 1000000) - poisson_cdf(999998, 1000000))
    # Binomial: huge n, small p.
    for hi, n, p in [(0, 1000000000, "1.505977935E-9"), (3, 1000000000, "2.5E-9"), (2, 5, "0.5"),
                     (120, 1000, "0.1"), (499999999, 1000000000, "0.5")]:
        line = "binomialcdf - %d %d %s" % (hi, n, p)
        t.value("binomial", line, "out", lambda hi=hi, n=n, p=p: binomial_cdf(hi, n, p))
    for n, p, x in [(1000000000, "0.241", 241048909), (1000000000, "0.241", 241000000), (5, "0.5", 3),
                    (200, "0.03", 7), (1000000, "1E-6", 0)]:
        line = "binomialpdf %d %s %d" % (n, p, x)
        t.value("binomial", line, "result", lambda n=n, p=p, x=x: binomial_pmf(n, p, x))
    for line, value in [("binomialcdf - 3 10 0", 1), ("binomialcdf - 3 10 1", 0)]:
        t.value("binomial", line, "out", lambda v=value: v, tol=0)

    def binomial_inverse(area, n, p):
        total, k, area = mpf(0), 0, mpf(area)
        while True:
            total += binomial_pmf(n, p, k)
            if total >= area:
                return k
            k += 1
    t.value("binomial", "invbinomialcdf 1E-300 10000 0.5", "out", lambda: binomial_inverse("1E-300", 10000, "0.5"),
            tol=0)
    # Geometric: long waits at tiny p.
    for hi, p in [(426201731991, "1.55945E-12"), (5, "1E-13"), (30, "0.3")]:
        line = "geometriccdf - %d %s" % (hi, p)
        t.value("geometric", line, "result", lambda hi=hi, p=p: -mpmath.expm1(hi * mpmath.log1p(-mpf(p))))
    for p, x in [("1.55945E-12", 426201731991), ("0.25", 7)]:
        line = "geometricpdf %s %d" % (p, x)
        t.value("geometric", line, "result", lambda p=p, x=x: mpf(p) * mpmath.exp((x - 1) * mpmath.log1p(-mpf(p))))
    # Hypergeometric: exact sums in fractions.
    for args in [(4654, 4654, 4928, 10000), (2500, 5000, 50000, 100000), (100, 300, 1000, 5000), (40, 300, 1000, 5000)]:
        line = "hypergeometriccdf - %d %d %d %d" % args
        t.value("hypergeometric", line, "result", lambda a=args: hyper_cdf(0, *a))
    for args in [(100, 300, 1000, 5000), (3, 20, 30, 100)]:
        line = "hypergeometricpdf %d %d %d %d" % args
        t.value("hypergeometric", line, "result", lambda a=args: hyper_pmf(*a))
    for area, n, m, big_n in [("0.99999999999642", 269, 1679, 3000), ("0.9", 3000, 3000, 3000), ("1E-30", 500, 900, 3000),
                              ("0.5", 1000, 1500, 3000)]:
        line = "invhypergeometriccdf %s %d %d %d" % (area, n, m, big_n)
        t.value("hypergeometric", line, "result", lambda a=area, n=n, m=m, b=big_n: hyper_inverse(Fraction(a), n, m, b),
                tol=0)
    # Polynomial fits of x over four decades, 4 to 6 points.
    polys = [("{34.3518,0.0572256,0.0142138,0.0549246}", "{0.5816368296,-121851.8176,-122308.0047,-121876.1935}",
              "{3,1,3,1}", 3)]
    for _ in range(12):
        degree = rng.choice([2, 3, 4])
        count = rng.randint(degree + 1, degree + 2)
        xs = [d15(10 ** rng.uniform(-2, 2)) for _ in range(count)]
        ys = [d15(rng.uniform(-1000, 1000)) for _ in range(count)]
        fs = [str(rng.randint(1, 3)) for _ in range(count)]
        polys.append(("{%s}" % ",".join(xs), "{%s}" % ",".join(ys), "{%s}" % ",".join(fs), degree))
    for xl, yl, fl, degree in polys:
        line = "polynomialregression %s %s %s 1 %d" % (xl, yl, fl, degree)
        parse = lambda s: [Fraction(v) for v in s.strip("{}").split(",")]  # noqa: E731
        fields = "abcde"[:degree + 1]
        if len(set(parse(xl))) <= degree:
            continue
        t.values("polynomial", line, list(fields), lambda xl=xl, yl=yl, fl=fl, d=degree: [
            mpf(c.numerator) / c.denominator for c in least_squares(parse(xl), parse(yl), parse(fl), d)])
    # Iterative fits: the residual sum at the optimum.
    fits = [("logisticregression", "{2.6658,4.8071,6.5008,7.1535,8.1591}",
             "{53.38449672,71.70804894,71.85736211,73.31344414,72.62676898}"),
            ("sinusoidalregression", "{8.3812,12.908,18.199,24.218,25.3,28.016}",
             "{-17.94556241,-9.139329533,-5.024760382,-5.537991446,-6.519520881,-17.85697746}")]
    years = list(range(1990, 2021, 3))
    fits.append(("logisticregression", "{%s}" % ",".join(map(str, years)),
                 "{%s}" % ",".join(d15(float(80 / (1 + 50 * math.exp(-0.3243 * (y - 1990))) + rng.gauss(0, 0.3)))
                                   for y in years)))
    for _ in range(4):
        xs = sorted(d15(rng.uniform(0, 30)) for _ in range(8))
        a, b, c, d = rng.uniform(1, 5), rng.uniform(0.2, 1.5), rng.uniform(-3, 3), rng.uniform(-10, 10)
        ys = [d15(a * math.sin(b * float(x) + c) + d + rng.gauss(0, 0.3)) for x in xs]
        fits.append(("sinusoidalregression", "{%s}" % ",".join(xs), "{%s}" % ",".join(ys)))
    for op, xl, yl in fits:
        line = "%s %s %s" % (op, xl, yl)
        model, fields = (logistic, "abc") if op == "logisticregression" else (sinusoid, "abcd")
        xs = [mpf(v) for v in xl.strip("{}").split(",")]
        ys = [mpf(v) for v in yl.strip("{}").split(",")]

        def check(r, model=model, fields=fields, xs=xs, ys=ys, line=line):
            if r.get("code") != 0:
                return False
            params = tuple(mpf(r[f]) for f in fields)
            got = mpmath.fsum((model(x, params) - y) ** 2 for x, y in zip(xs, ys))
            best = mpf(answers.get(line, lambda: text(optimum(model, xs, ys, params))))
            return got <= best * (1 + mpf("1e-8")) + mpf(10) ** -30
        t.custom("iterative fits", line, check)
    # LinRegTTest with r near ±1 and data far from 0.
    tests = [("{-43.3409,8.75233,-34.8216}", "{115.48152,-25.825204,92.370674}", "{1,2,3}")]
    for _ in range(5):
        xs = [d15(rng.uniform(1E6, 1E6 + 10)) for _ in range(6)]
        ys = [d15(3 * float(x) + rng.gauss(0, 1E-4)) for x in xs]
        tests.append(("{%s}" % ",".join(xs), "{%s}" % ",".join(ys), "-"))
    for xl, yl, fl in tests:
        line = "linregttest 0 %s %s %s" % (xl, yl, fl)

        def reference(xl=xl, yl=yl, fl=fl):
            xs = [Fraction(v) for v in xl.strip("{}").split(",")]
            ys = [Fraction(v) for v in yl.strip("{}").split(",")]
            fs = [Fraction(v) for v in fl.strip("{}").split(",")] if fl != "-" else [Fraction(1)] * len(xs)
            n = sum(fs)
            xbar, ybar = sum(f * x for f, x in zip(fs, xs)) / n, sum(f * y for f, y in zip(fs, ys)) / n
            sxx = sum(f * (x - xbar) ** 2 for f, x in zip(fs, xs))
            sxy = sum(f * (x - xbar) * (y - ybar) for f, x, y in zip(fs, xs, ys))
            b = sxy / sxx
            sse = sum(f * (y - ybar - b * (x - xbar)) ** 2 for f, x, y in zip(fs, xs, ys))
            mp = lambda q: mpf(q.numerator) / q.denominator  # noqa: E731
            return [mp(b) * mpmath.sqrt(mp(sxx)) / mpmath.sqrt(mp(sse) / (mp(n) - 2))]
        t.values("LinRegTTest", line, ["t"], reference)
    return t


PROBABILITY_FIELDS = {"normalcdf": "p", "tcdf": "probability", "chisquarecdf": "probability", "fcdf": "probability",
                      "poissoncdf": "out", "poissonpdf": "result", "binomialcdf": "out", "binomialpdf": "result",
                      "geometriccdf": "result", "geometricpdf": "result", "hypergeometriccdf": "result",
                      "hypergeometricpdf": "result"}


def probability_lines(rng):
    """Lines whose probability must lie in [0, 1] with code 0."""
    lines = []
    for _ in range(40):
        n, m = rng.randint(1, 6000), rng.randint(1, 6000)
        big_n = max(n, m) + rng.randint(0, 6000)
        hi = rng.randint(0, min(n, m))
        lines.append("hypergeometriccdf - %d %d %d %d" % (hi, n, m, big_n))
        lines.append("binomialcdf - %d %d %s" % (rng.randint(0, 1000), rng.randint(1000, 10 ** 9), d15(rng.random())))
        lines.append("poissoncdf - %d %s" % (rng.randint(0, 10 ** 6), d15(10 ** rng.uniform(-3, 6))))
        lines.append("binomialpdf %d %s %d" % (n, d15(rng.random()), hi))
        lines.append("tcdf %s %s %s" % (d15(rng.uniform(-50, 0)), d15(rng.uniform(0, 50)), d15(rng.uniform(0.5, 1E5))))
        lines.append("normalcdf %s %s 1 0" % (d15(rng.uniform(-40, 0)), d15(rng.uniform(0, 40))))
        lines.append("chisquarecdf %s inf %d" % (d15(rng.uniform(0, 2E4)), rng.randint(1, 20000)))
    return lines


def main(argv):
    probe, counts_only = argv[1], "--counts" in argv
    rng = random.Random(234)
    table = build(rng)
    lines = [c[1] for c in table.cases]
    results = statprobe.run(probe, ["setup 2 1"] + lines)[1:]
    beyond, failures = {}, []
    def passes(check, result):
        try:
            return result.get("code") == 0 and check(result)
        except (ValueError, TypeError, KeyError):
            return False
    for (family, line, check), result in zip(table.cases, results):
        beyond.setdefault(family, 0)
        if not passes(check, result):
            beyond[family] += 1
            failures.append("%s: %s -> %s" % (family, line[:140], str(result)[:300]))
    plines = probability_lines(random.Random(235))
    outside = 0
    for line, result in zip(plines, statprobe.run(probe, plines)):
        if result.get("code") != 0:
            continue
        v = statprobe.to_decimal(result.get(PROBABILITY_FIELDS[line.split()[0]]))
        if v is None or v < 0 or v > 1:
            outside += 1
            failures.append("probability outside [0, 1]: %s -> %s" % (line, result))
    answers.close()
    for failure in failures:
        print(failure)
    total = sum(1 for _ in table.cases)
    for family, count in beyond.items():
        print("%-16s %3d of %3d beyond 1E-10" % (family, count, sum(1 for c in table.cases if c[0] == family)))
    print("probabilities outside [0, 1]: %d of %d" % (outside, len(plines)))
    print("%d of %d cases beyond" % (sum(beyond.values()), total))
    return 0 if counts_only or (not failures) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
