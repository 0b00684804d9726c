#!/usr/bin/env python3
"""The statistics values that are easily lost to cancellation, to a search
that stops at the wrong place or to 15 digits, against mpmath and exact
least squares in fractions:

- sinusoidal fits: the residual sum against the least local minimum of the
  bounded frequency search (frequencies from a quarter of pi over the x
  range up to 2(n - 1)·pi over it, or on irregular x up to 2·pi over the
  smallest spacing when that is higher, at most four times as high) done
  in mpmath, within 1E-10 of it;
- geometric probabilities of ranges far out (between 1E-99 and 1E-80) and
  the inverse of areas within a hair of 1 (the least x, exactly);
- the F and t distributions at 5E4 to 1E7 degrees of freedom, the t tail
  and its inverse far out (t up to 1E600) at df down to 0.05, and T tests
  on data near 1E6 with n of 1E5 to 1E6;
- polynomial fits of ill-conditioned data against exact least squares;
- the binomial distribution near its middle at n up to 1E9, the normal
  probability of a very narrow interval, and the chi-square distribution at
  1E9 to 1E12 degrees of freedom with the Poisson at means from 1E9 on;
  point probabilities and cumulative values once a few digits off (the
  Poisson at x ln mu above 1E4, the binomial at p near 1).

Each value must agree to 1E-10 relative with code 0 (a sinusoidal fit's
residual sum lie within 1E-10 of the optimum's, beyond what the rounding of
its printed parameters and of y moves it). The cases are the examples that once came back wrong with no error and random
ones from fixed seeds (QV_ORACLE_SCALE scales their count). References
are kept in data/extreme_inputs_oracle_answers.json by probe line
(QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks). The script prints
each family's worst relative error.

Usage: extreme_inputs_oracle.py PROBE
"""

import math
import os
import random
import sys
from fractions import Fraction

import mpmath
import numpy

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
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))


def count(full):
    return max(2, int(full * SCALE))


def text(value):
    if isinstance(value, Fraction):
        value = mpf(value.numerator) / value.denominator
    return mpmath.nstr(mpf(value), 30, min_fixed=-1, max_fixed=-1)


def d15(x, digits=15):
    return "%.*g" % (digits, x)


def listed(values):
    return "{" + ",".join(values) + "}"


# ---- references -------------------------------------------------------------

def sine_fit_at(xs, ys, b):
    """The linear fit d + A cos(bx) + B sin(bx): its residual sum and half
    the derivative of it in b."""
    c = [mpmath.cos(b * x) for x in xs]
    s = [mpmath.sin(b * x) for x in xs]
    cs = mpmath.fsum(u * v for u, v in zip(c, s))
    m = mpmath.matrix([[len(xs), mpmath.fsum(c), mpmath.fsum(s)], [mpmath.fsum(c), mpmath.fsum(u * u for u in c), cs],
                       [mpmath.fsum(s), cs, mpmath.fsum(v * v for v in s)]])
    r = mpmath.matrix([mpmath.fsum(ys), mpmath.fsum(y * u for y, u in zip(ys, c)),
                       mpmath.fsum(y * v for y, v in zip(ys, s))])
    d, a, bb = mpmath.lu_solve(m, r)
    res = [y - d - a * u - bb * v for y, u, v in zip(ys, c, s)]
    return mpmath.fsum(e * e for e in res), mpmath.fsum(x * e * (a * v - bb * u) for x, e, u, v in zip(xs, res, c, s))


def sine_bound(xs):
    """The top of the frequency search: 2(n - 1) pi/R, or on irregular x a
    full cycle over the smallest spacing, 2 pi/h_min, when that is higher,
    at most four times 2(n - 1) pi/R."""
    ordered = sorted(xs)
    big_r = ordered[-1] - ordered[0]
    top = 2 * (len(xs) - 1) * mpmath.pi / big_r
    gaps = [b - a for a, b in zip(ordered, ordered[1:]) if b > a]
    if max(gaps) - min(gaps) > big_r * mpf("1e-12"):
        return max(top, min(2 * mpmath.pi / min(gaps), 4 * top))
    return top


def sine_optimum(xs, ys):
    """The least residual sum over the local minima of the linear fits'
    residual sum in the frequency, from pi/(4R) to the search's top: a fine
    scan in doubles finds the valleys, bisection on the derivative in
    mpmath their floors."""
    big_r = max(xs) - min(xs)
    lo, hi = mpmath.pi / (4 * big_r), sine_bound(xs)
    points = min(max(128 * (len(xs) - 1), int(hi / lo * 16)), 2000000)
    grid = numpy.linspace(float(lo), float(hi), points + 1)
    x, y = numpy.array([float(v) for v in xs]), numpy.array([float(v) for v in ys])
    sums = []
    # The linear fits d + A cos(bx) + B sin(bx) of many b at once, by their
    # normal equations.
    for chunk in numpy.array_split(grid, max(1, len(grid) // 20000)):
        c, s = numpy.cos(numpy.outer(chunk, x)), numpy.sin(numpy.outer(chunk, x))
        design = numpy.stack([numpy.ones_like(c), c, s], axis=2)
        normal = numpy.einsum("gni,gnj->gij", design, design)
        right = numpy.einsum("gni,n->gi", design, y)
        coefficients = numpy.linalg.solve(normal, right[..., None])[..., 0]
        residuals = y[None, :] - numpy.einsum("gni,gi->gn", design, coefficients)
        sums.extend(float(v) for v in numpy.sum(residuals ** 2, axis=1))
    valleys = sorted((k for k in range(1, len(grid) - 1) if sums[k] <= sums[k - 1] and sums[k] <= sums[k + 1]),
                     key=lambda k: sums[k])
    best = None
    for k in valleys[:8]:
        a, b = mpf(grid[k - 1]), mpf(grid[k + 1])
        if not sine_fit_at(xs, ys, a)[1] < 0 < sine_fit_at(xs, ys, b)[1]:
            continue
        while b - a > b * mpf(10) ** -30:
            mid = (a + b) / 2
            a, b = (mid, b) if sine_fit_at(xs, ys, mid)[1] < 0 else (a, mid)
        floor = sine_fit_at(xs, ys, (a + b) / 2)[0]
        best = floor if best is None else min(best, floor)
    return best


def geometric_range(lo, hi, p):
    """P(lo <= X <= hi) = (1 - p)^(lo - 1) - (1 - p)^hi."""
    q = 1 - mpf(p)
    return q ** max(lo - 1, 0) - q ** hi


def geometric_inverse(area, p):
    """The least x with 1 - (1 - p)^x >= area, exactly: x ln(1 - p) <= ln(1 - area)."""
    with mpmath.workdps(60):
        area, p = mpf(area), mpf(p)
        x = int(mpmath.ceil(mpmath.log(1 - area) / mpmath.log1p(-p)))
        while x > 1 and 1 - (1 - p) ** (x - 1) >= area:
            x -= 1
        while 1 - (1 - p) ** x < area:
            x += 1
        return x


def f_density(x, d1, d2):
    x, d1, d2 = mpf(x), mpf(d1), mpf(d2)
    return mpmath.exp(mpmath.loggamma((d1 + d2) / 2) - mpmath.loggamma(d1 / 2) - mpmath.loggamma(d2 / 2)
                      + d1 / 2 * mpmath.log(d1 / d2) + (d1 / 2 - 1) * mpmath.log(x)
                      - (d1 + d2) / 2 * mpmath.log1p(d1 * x / d2))


def beta_cdf(a, b, x):
    """I_x(a, b) by its series of positive terms on the side of the mean
    x lies on, x^a (1 - x)^b/(a B(a, b)) · Σ (a + b)_n/(a + 1)_n x^n, at 50
    digits (SciPy's keeps about 9 digits of the far tails of two large
    shapes)."""
    with mpmath.workdps(50):
        a, b, x = mpf(a), mpf(b), mpf(x)
        if x > a / (a + b):
            return 1 - beta_cdf(b, a, 1 - x)
        front = mpmath.exp(a * mpmath.log(x) + b * mpmath.log1p(-x) - mpmath.log(a) - mpmath.log(mpmath.beta(a, b)))
        term, total, n = mpf(1), mpf(0), 0
        while term > total * mpf(10) ** -45:
            total += term
            term *= (a + b + n) / (a + 1 + n) * x
            n += 1
        return front * total


def f_upper(x, d1, d2):
    """P(F > x): mpmath's incomplete beta, the series where it does not
    converge (both shapes large)."""
    x, d1, d2 = mpf(x), mpf(d1), mpf(d2)
    try:
        return mpmath.betainc(d2 / 2, d1 / 2, 0, d2 / (d2 + d1 * x), regularized=True)
    except mpmath.libmp.libhyper.NoConvergence:
        return beta_cdf(d2 / 2, d1 / 2, d2 / (d2 + d1 * x))


def t_upper(t, v):
    t, v = mpf(t), mpf(v)
    tail = mpmath.betainc(v / 2, mpf(1) / 2, 0, v / (v + t * t), regularized=True) / 2
    return tail if t >= 0 else 1 - tail


def t_density(t, v):
    t, v = mpf(t), mpf(v)
    return mpmath.exp(mpmath.loggamma((v + 1) / 2) - mpmath.loggamma(v / 2) - mpmath.log(mpmath.pi * v) / 2
                      - (v + 1) / 2 * mpmath.log1p(t * t / v))


def t_quantile(area, v):
    """t with P(T > t) = area (area below 1/2)."""
    area = mpf(area)
    return mpmath.findroot(lambda t: t_upper(t, v) - area, mpmath.sqrt(2) * mpmath.erfinv(1 - 2 * area),
                           tol=mpf(10) ** -34)


def t_far_quantile(area, v):
    """t with P(T > t) = area far out in the tail, found on ln t."""
    area = mpf(area)
    guess = mpmath.log(1 / area) / mpf(v)
    return mpmath.exp(mpmath.findroot(lambda u: mpmath.log(t_upper(mpmath.exp(u), v)) - mpmath.log(area), guess,
                                      tol=mpf(10) ** -30))


def poisson_point(k, mu):
    mu = mpf(mu)
    return mpmath.exp(k * mpmath.log(mu) - mu - mpmath.loggamma(k + 1))


def binomial_point(k, n, p):
    p = mpf(p)
    return mpmath.binomial(n, k) * p ** k * (1 - p) ** (n - k)


def normal_interval(lo, hi, sigma, mu):
    """P(lo <= X <= hi), the difference of the two tails on lo's side of mu."""
    lo, hi, sigma, mu = mpf(lo), mpf(hi), mpf(sigma), mpf(mu)
    if lo < mu:
        return mpmath.ncdf(hi, mu, sigma) - mpmath.ncdf(lo, mu, sigma)
    return mpmath.ncdf(-lo, -mu, sigma) - mpmath.ncdf(-hi, -mu, sigma)


def binomial_cdf(k, n, p):
    """P(X <= k), the terms summed outwards from k by their ratios in
    mpmath (the complement above the mean)."""
    with mpmath.workdps(50):
        p = mpf(p)
        q = 1 - p
        upper = k >= n * p
        j = k + 1 if upper else k
        term = mpmath.exp(mpmath.loggamma(n + 1) - mpmath.loggamma(j + 1) - mpmath.loggamma(n - j + 1)
                          + j * mpmath.log(p) + (n - j) * mpmath.log(q))
        total = mpf(0)
        while term > total * mpf(10) ** -45 and 0 <= j <= n:
            total += term
            if upper:
                term *= mpf(n - j) / (j + 1) * p / q
                j += 1
            else:
                term *= mpf(j) / (n - j + 1) * q / p
                j -= 1
        return 1 - total if upper else total


def chi_square_tail(k, x, upper):
    """P(X > x) (upper) or P(X <= x) of chi-square with k df: the gamma
    density of shape k/2 integrated by mpmath.quad in standard units about
    its mean over the smaller side (mpmath's incomplete gamma does not
    converge at these shapes, and SciPy's lower tail there is off by far
    more than 1E-10)."""
    with mpmath.workdps(60):
        a, y = k / 2, x / 2
        s = mpmath.sqrt(a)
        lg = mpmath.loggamma(a)
        density = lambda u: mpmath.exp((a - 1) * mpmath.log(a + s * u) - (a + s * u) - lg) * s  # noqa: E731
        edge = (y - a) / s
        if edge >= 0:
            tail = mpmath.quad(density, [edge, edge + 2, edge + 10, edge + 60])
            return tail if upper else 1 - tail
        tail = mpmath.quad(density, [edge - 60, edge - 10, edge - 2, edge])
        return 1 - tail if upper else tail


# ---- the table --------------------------------------------------------------

class Table:
    def __init__(self):
        self.cases = []  # (family, line, checker returning the relative error or None)

    def value(self, family, line, field, reference):
        kept = answers.get(line + " " + field, lambda: text(reference()))
        self.cases.append((family, line, lambda r: judged(r, field, kept)))

    def custom(self, family, line, check):
        self.cases.append((family, line, check))


def judged(result, field, reference):
    """The relative error of field, None without a value."""
    if result.get("code") != 0:
        return None
    value = statprobe.to_decimal(result.get(field)) if result.get(field) is not None else None
    if value is None or not value.is_finite():
        return None
    r = mpf(reference)
    if value == 0 and abs(r) < mpf("1e-99"):
        return mpf(0)  # results below 1E-99 are flushed to 0
    return abs(mpf(str(value)) - r) / (abs(r) if r != 0 else 1)


def build(seed):
    """The table; each loop of random cases draws from a generator of its
    own, so that a scaled run draws the first cases of each loop that a full
    run draws (and finds their kept answers)."""
    t = Table()
    # Sinusoidal fits: the two inputs that once ended far from the optimum
    # and random sinusoids, noisy or exact, over 6 to 25 unequally spaced x.
    fits = [("1.3597,1.8981,4.5535,6.1777,6.646,7.9378,13.026,14.913,17.761,18.24,18.387,19.034,19.522,20.163,"
             "21.097,22.55,25.738,27.21,27.786,28.538,28.613",
             "-11.5632005,-12.46022035,-9.07087418,-1.665201646,3.050712763,-8.591340001,-1.563973533,"
             "-10.26544364,-2.132860251,-9.127088584,-10.84552583,-12.25916299,-6.69738472,1.908076609,"
             "-0.9541542144,-11.52930609,-12.90213766,3.225269565,0.9165048286,-9.586972015,-10.46519371"),
            ("2.8258,7.1074,15.229,18.336,21.533,27.953",
             "-12.29141922,-6.861963803,-3.252386559,-13.0563074,-1.078613791,-10.00132955"),
            # Exact sinusoids whose frequency lies above 2(n - 1)·pi/R.
            ("0.87,3.396,13.969,19.469,27.027,28.301",
             "3.225459122,4.051978383,0.5961668927,4.272017391,-1.445745701,2.446257248"),
            ("0.393,6.502,7.397,14.072,16.313,17.218",
             "4.280679651,-1.738942816,2.242409678,-1.804916164,-0.6557673951,0.4712632196")]
    rng = random.Random("%d-0" % seed)
    for _ in range(count(24)):
        n = rng.randint(6, 25)
        xs = sorted(set(d15(rng.uniform(0, 30), 5) for _ in range(n)), key=float)
        a, c, d = rng.uniform(1, 10), rng.uniform(-3, 3), rng.uniform(-10, 10)
        b = rng.uniform(0.1, 1.5 * (len(xs) - 1) * math.pi / (float(xs[-1]) - float(xs[0])))
        noise = rng.choice([0, 0, 0.05 * a, 0.5 * a])
        ys = [d15(a * math.sin(b * float(x) + c) + d + rng.gauss(0, noise), 10) for x in xs]
        fits.append((",".join(xs), ",".join(ys)))
    for xl, yl in fits:
        line = "sinusoidalregression {%s} {%s}" % (xl, yl)
        xs, ys = [mpf(v) for v in xl.split(",")], [mpf(v) for v in yl.split(",")]
        best = mpf(answers.get(line, lambda: text(sine_optimum(xs, ys))))

        def check(r, xs=xs, ys=ys, best=best):
            if r.get("code") != 0:
                return None
            a, b, c, d = (mpf(r[f]) for f in "abcd")
            got = mpmath.fsum((a * mpmath.sin(b * x + c) + d - y) ** 2 for x, y in zip(xs, ys))
            # What 15 digits can resolve of the sum: e bounds the rounding of
            # one residual (of the parameters' last digits and of y), which
            # moves the sum by 2|r|e + e² a point.
            e = mpf("1e-14") * (abs(a) * (1 + abs(b) * max(abs(x) for x in xs)) + abs(d) + max(abs(y) for y in ys))
            floor = 2 * mpmath.sqrt(len(xs) * best) * e + len(xs) * e * e
            return max(mpf(0), got - best - floor) / best if best > 0 else (mpf(0) if got <= floor else None)
        t.custom("sinusoidal", line, check)

    # Geometric: ranges whose probability lies between 1E-99 and 1E-80 (the
    # points of such a range fall below 1E-99 one by one), ordinary ranges,
    # and inverses of areas within a hair of 1 at small p.
    ranges = [(325, 330, "0.5"), (329, 960, "0.4892378331")]
    rng = random.Random("%d-1" % seed)
    for _ in range(count(16)):
        p = d15(rng.uniform(0.05, 0.95), 10)
        lo = int(rng.uniform(80, 99) * math.log(10) / -math.log1p(-float(p))) + 1
        ranges.append((lo, lo + rng.randint(0, 5000), p))
    rng = random.Random("%d-2" % seed)
    for _ in range(count(8)):
        p = d15(10 ** rng.uniform(-12, -0.3), 10)
        lo = rng.randint(1, 10 ** 6)
        ranges.append((lo, lo + rng.randint(0, 10 ** 6), p))
    for lo, hi, p in ranges:
        line = "geometriccdf %d %d %s" % (lo, hi, p)
        t.value("geometric", line, "result", lambda lo=lo, hi=hi, p=p: geometric_range(lo, hi, p))
    inverses = [("0.999999999999949", "5.836834782E-5")]
    rng = random.Random("%d-3" % seed)
    for _ in range(count(16)):
        area = rng.choice(["0." + "9" * rng.randint(10, 14) + "%d" % rng.randint(1, 9), d15(rng.uniform(1e-9, 1), 12)])
        inverses.append((area, d15(10 ** rng.uniform(-9, -1), 10)))
    for area, p in inverses:
        line = "invgeometriccdf %s %s" % (area, p)
        least = int(mpf(answers.get(line + " out", lambda a=area, p=p: text(geometric_inverse(a, p)))))
        # The search runs up to 1E10: a least x beyond it answers 53.
        t.custom("geometric", line, lambda r, least=least: (mpf(0) if r.get("code") == 53 else None)
                 if least > 10 ** 10 else judged(r, "out", least))

    # F and t at large degrees of freedom; T tests on data near 1E6.
    t.value("F and t", "fpdf 1.08 10 2000000", "density", lambda: f_density("1.08", 10, 2000000))
    t.value("F and t", "invtcdf 0.451054888173257 1999999", "out",
            lambda: -t_quantile(1 - mpf("0.451054888173257"), 1999999))
    rng = random.Random("%d-4" % seed)
    for _ in range(count(12)):
        d1 = rng.choice([1, 2, 5, 10, 37, 400, 30000, rng.randint(100000, 2000000)])
        d2 = rng.randint(100000, 2000000)
        x = d15(rng.uniform(0.8, 1.2) if d1 > 1000 else rng.uniform(0.05, 3), 12)
        t.value("F and t", "fpdf %s %d %d" % (x, d1, d2), "density", lambda x=x, d1=d1, d2=d2: f_density(x, d1, d2))
        t.value("F and t", "fcdf %s inf %d %d" % (x, d1, d2), "probability",
                lambda x=x, d1=d1, d2=d2: f_upper(x, d1, d2))
    rng = random.Random("%d-5" % seed)
    for _ in range(count(12)):
        df = rng.choice([rng.randint(50000, 2000000), rng.randint(2000000, 10 ** 7), d15(rng.uniform(5e4, 2e6), 8)])
        x = d15(rng.uniform(-6, 6), 12)
        area = d15(10 ** rng.uniform(-8, math.log10(0.5)), 12)
        t.value("F and t", "tpdf %s %s" % (x, df), "density", lambda x=x, df=df: t_density(x, df))
        t.value("F and t", "tcdf %s inf %s" % (x, df), "probability", lambda x=x, df=df: t_upper(x, df))
        t.value("F and t", "invtcdf %s %s" % (area, df), "out", lambda a=area, df=df: t_quantile(a, df))
    # The t tail where x = v/(v + t^2) lies below the numbers' range, and
    # its inverse.
    for x, df in [("1E600", "0.1"), ("3E520", "0.15"), ("1E450", "0.05"), ("1E9", "1"), ("2E12", "3"),
                  ("5E30", "2.5")]:
        t.value("t far out", "tcdf %s inf %s" % (x, df), "probability", lambda x=x, df=df: t_upper(x, df))
    for area, df in [("1E-60", "0.1"), ("1E-80", "0.12"), ("3E-40", "0.2")]:
        t.value("t far out", "invtcdf %s %s" % (area, df), "out", lambda a=area, df=df: t_far_quantile(a, df))
    rng = random.Random("%d-6" % seed)
    for _ in range(count(6)):
        n = rng.randint(100000, 1000000)
        sx = d15(rng.uniform(0.5, 5), 8)
        mu0 = d15(1e6 + rng.uniform(-1, 1), 12)
        xbar = d15(float(mu0) + rng.uniform(-3, 3) * float(sx) / math.sqrt(n), 14)
        line = "onesamplettest 0 %s %s %s %d" % (mu0, xbar, sx, n)
        tv = lambda x=xbar, m=mu0, s=sx, n=n: (mpf(x) - mpf(m)) / (mpf(s) / mpmath.sqrt(n))  # noqa: E731
        t.value("F and t", line, "p", lambda tv=tv, n=n: 2 * t_upper(abs(tv()), n - 1))

    # Polynomial fits of ill-conditioned data: x over decades or clustered,
    # as many points as coefficients or a few more, some with frequencies.
    polys = [("-1.912,0.33654,-6.7154,8.5324,-15.649,15.988",
              "-0.7032765091,34.77120232,970.2981831,19479.04171,63026.99234,171688.458", None, 4)]
    rng = random.Random("%d-7" % seed)
    for _ in range(count(16)):
        degree = rng.choice([2, 3, 4])
        size = rng.randint(degree + 1, degree + 3)
        kind = rng.choice(["wide", "decades", "clustered"])
        if kind == "wide":
            xs = [d15(rng.uniform(-20, 20), 5) for _ in range(size)]
        elif kind == "decades":
            xs = [d15(rng.choice([-1, 1]) * 10 ** rng.uniform(-2, 2), 6) for _ in range(size)]
        else:
            centre = rng.uniform(-1e4, 1e4)
            xs = [d15(centre + rng.uniform(-1, 1), 9) for _ in range(size)]
        coefficients = [rng.uniform(-5, 5) for _ in range(degree + 1)]
        ys = [d15(sum(c * float(x) ** k for k, c in enumerate(coefficients)) + rng.gauss(0, 1), 10) for x in xs]
        fs = [str(rng.randint(1, 3)) for _ in xs] if rng.random() < 0.3 else None
        polys.append((",".join(xs), ",".join(ys), fs and ",".join(fs), degree))
    for xl, yl, fl, degree in polys:
        xs, ys = [Fraction(v) for v in xl.split(",")], [Fraction(v) for v in yl.split(",")]
        if len(set(xs)) <= degree:
            continue
        weights = [int(f) for f in fl.split(",")] if fl else [1] * len(xs)
        line = "polynomialregression {%s} {%s} %s %d %d" % (xl, yl, "{%s}" % fl if fl else "-", 1 if fl else 0, degree)
        # Whole frequencies as repeated points.
        repeated = [(x, y) for x, y, w in zip(xs, ys, weights) for _ in range(w)]
        exact = answers.get(line, lambda r=repeated, d=degree: [
            text(c) for c in polynomial_fit_oracle.least_squares([x for x, _ in r], [y for _, y in r], d)[::-1]])
        t.custom("polynomial", line, lambda r, exact=exact: worst(judged(r, f, e) for f, e in zip("abcde", exact)))

    # The binomial distribution near its middle at huge n, very narrow
    # normal intervals, chi-square at huge df.
    binomials = [(499999636, 1000000000, "0.5")]
    rng = random.Random("%d-8" % seed)
    for _ in range(count(8)):
        n = rng.randint(10 ** 8, 10 ** 9)
        p = d15(rng.uniform(0.05, 0.95), 6)
        k = int(n * float(p) + rng.uniform(-3, 3) * math.sqrt(n * float(p) * (1 - float(p))))
        binomials.append((k, n, p))
    for k, n, p in binomials:
        t.value("binomial middle", "binomialcdf - %d %d %s" % (k, n, p), "out", lambda a=(k, n, p): binomial_cdf(*a))
    normals = [("-0.0725", "-0.0724999920591864", "0.00706", "0")]
    rng = random.Random("%d-9" % seed)
    for _ in range(count(10)):
        sigma, mu = d15(rng.uniform(0.001, 5), 6), d15(rng.uniform(-5, 5), 6)
        lo = float(mu) + float(sigma) * rng.uniform(-12, 12)
        hi = lo + abs(lo) * 10 ** rng.uniform(-13, -4) + float(sigma) * 10 ** rng.uniform(-12, -6)
        normals.append((d15(lo), d15(hi), sigma, mu))
    for lo, hi, sigma, mu in normals:
        line = "normalcdf %s %s %s %s" % (lo, hi, sigma, mu)
        t.value("normal narrow", line, "p", lambda a=(lo, hi, sigma, mu): normal_interval(*a))
    chis = [("0", "1E12", "1E12"), ("999992236559.989", "999997688428.265", "1E12")]
    rng = random.Random("%d-10" % seed)
    for _ in range(count(8)):
        df = d15(10 ** rng.uniform(9, 12), 6)
        x = d15(float(df) + rng.uniform(-4, 4) * math.sqrt(2 * float(df)), 14)
        chis.append((rng.choice(["0", x]), rng.choice([x, "inf"]), df))
    for lo, hi, df in chis:
        if lo == hi:
            continue
        line = "chisquarecdf %s %s %s" % (lo, hi, df)

        def chi(lo=lo, hi=hi, df=df):
            tail = lambda x, upper: chi_square_tail(mpf(df), mpf(x), upper)  # noqa: E731
            if hi == "inf":
                return tail(lo, True) if lo != "0" else mpf(1)
            return tail(hi, False) - (tail(lo, False) if lo != "0" else 0)
        t.value("chi-square huge df", line, "probability", chi)
    # Poisson at means from 1E9 on: P(X <= k) = P(Gamma(k + 1) > mean).
    rng = random.Random("%d-11" % seed)
    for _ in range(count(4)):
        mu = d15(10 ** rng.uniform(9, 12), 8)
        k = int(float(mu) + rng.uniform(-4, 4) * math.sqrt(float(mu)))
        t.value("chi-square huge df", "poissoncdf - %d %s" % (k, mu), "out",
                lambda k=k, mu=mu: chi_square_tail(mpf(2 * (k + 1)), 2 * mpf(mu), True))
    # Point probabilities whose logarithms once cancelled, and a cumulative
    # value from the point probability next to it at p near 1.
    for mu, k in [("7150", 7396), ("9000.5", 9300), ("2500", 2420)]:
        t.value("points", "poissonpdf %s %d" % (mu, k), "result", lambda mu=mu, k=k: poisson_point(k, mu))
    for n, p, k in [(50, "0.999999669151715", 49), (20, "0.999999989530524", 19), (1000, "0.99999912345678", 998)]:
        t.value("points", "binomialpdf %d %s %d" % (n, p, k), "result", lambda a=(k, n, p): binomial_point(*a))
    for k, n, p in [(19, 20, "0.999999989530524"), (48, 50, "0.999999669151715")]:
        t.value("points", "binomialcdf - %d %d %s" % (k, n, p), "out", lambda a=(k, n, p): binomial_cdf(*a))
    return t


def worst(errors):
    errors = list(errors)
    return None if any(e is None for e in errors) else max(errors)


def main(probe):
    table = build(251)
    results = statprobe.run(probe, ["setup 2 1"] + [c[1] for c in table.cases])[1:]
    failures, worst_of = [], {}
    for (family, line, check), result in zip(table.cases, results):
        try:
            error = check(result)
        except (ValueError, TypeError, KeyError):
            error = None
        worst_of.setdefault(family, mpf(0))
        if error is None or error > TOLERANCE:
            failures.append("%s: %s -> %s (%s)" % (family, line[:160], str(result)[:200],
                                                   "no value" if error is None else mpmath.nstr(error, 3)))
            if error is None:
                error = mpmath.inf
        worst_of[family] = max(worst_of[family], error)
    answers.close()
    for failure in failures:
        print(failure)
    for family, error in worst_of.items():
        cases = sum(1 for c in table.cases if c[0] == family)
        print("%-20s %3d cases, worst relative error %s" % (family, cases, mpmath.nstr(error, 3)))
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
