#!/usr/bin/env python3
"""The t and F distributions, the t critical value and the Z and T tests
and intervals of `qvprobe stat` against mpmath at 30 digits, with SciPy as
a second reference for the tests on typed statistics and on data lists.

Rules: tails and p-values rel 1E-12 above 1E-90 (the series of integer df
below 500 sums up to 248 rounded terms and loses digits to 0.5 - th/pi
when the tail is small, so those also pass within 5E-14 absolute); for df
of 2E6 and more the reference is the engine's own normal approximation
evaluated in mpmath, not the true t; inverses and critical values rel
1E-11. Values through the incomplete beta (t with fractional df or df of
500 and more, and every F value) carry the precision of its continued
fraction, which stops at a relative change of 7.5E-10: rel 1E-9 for them
and 1E-8 for their inverses. SciPy works in doubles: rel 1E-9.

Usage: inference_oracle.py PROBE
"""

import os
import sys

import mpmath
from scipy import stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

mpmath.mp.dps = 30
M = mpmath.mpf
SQRT2 = M("1.4142135623731")  # the engine's constant


def close(value, reference, rel, absolute=0):
    v = statprobe.to_decimal(value)
    if v is None:
        return False
    return statprobe.rel(rel)(value, reference) or abs(v - statprobe.reference_decimal(reference)) <= absolute


def tail_close(v, r):
    return close(v, r, 1e-12, 5e-14)


def beta_close(v, r):
    return close(v, r, 1e-9, 1e-15)


def by_beta(v):
    """The engine takes the t tail of df v through the incomplete beta."""
    v = M(v)
    return not (v == mpmath.floor(v) and v < 500) and v < M("2E6")


def t_tail_close(v):
    return beta_close if by_beta(v) else tail_close


def t_inverse_close(v):
    rel = 1e-8 if by_beta(v) else 1e-11
    return lambda value, ref: close(value, ref, rel, 1e-15)


def t_tail(t, v):
    """P(T > |t|), the normal approximation from df 2E6 on."""
    t, v = abs(M(t)), M(v)
    if v >= M("2E6"):
        m = t * (1 - 1 / (4 * v)) / mpmath.sqrt(1 + t * t / (2 * v))
        return mpmath.erfc(m / SQRT2) / 2
    return mpmath.betainc(v / 2, M(1) / 2, 0, v / (v + t * t), regularized=True) / 2


def t_cdf(lo, hi, v):
    def below(x):  # P(T <= x)
        if x == "-inf":
            return M(0)
        if x == "inf":
            return M(1)
        x = M(x)
        return t_tail(x, v) if x <= 0 else 1 - t_tail(x, v)
    return below(hi) - below(lo)


def t_pdf(x, v):
    x, v = M(x), M(v)
    return (1 + x * x / v) ** (-(v + 1) / 2) / (mpmath.sqrt(v) * mpmath.beta(v / 2, M(1) / 2))


def f_tail(x, n, d):
    x, n, d = M(x), M(n), M(d)
    if x <= 0:
        return M(1)
    return mpmath.betainc(d / 2, n / 2, 0, d / (d + n * x), regularized=True)


def f_pdf(x, n, d):
    x, n, d = M(x), M(n), M(d)
    return mpmath.exp(n / 2 * mpmath.log(n) + d / 2 * mpmath.log(d) + (n / 2 - 1) * mpmath.log(x)
                      - (n + d) / 2 * mpmath.log(n * x + d)) / mpmath.beta(n / 2, d / 2)


def inverse(tail, area, start):
    """x >= 0 with tail(x) = area, by the secant method from SciPy's double
    answer."""
    return mpmath.findroot(lambda x: tail(x) - area, M(start))


def t_inverse(area, v):
    return inverse(lambda t: t_tail(t, v), M(area), stats.t.isf(float(area), float(v)))


def ncdf_tail(z):
    return mpmath.ncdf(-abs(z))


class Oracle:
    def __init__(self, probe):
        self.probe = probe
        self.failures = []

    def each(self, lines, checks):
        """checks(words, result) -> list of (what, value, reference, compare)."""
        results = statprobe.run(self.probe, lines)
        for line, result in zip(lines, results):
            if result.get("code") != 0:
                self.failures.append("%s: %s" % (line, result))
                continue
            for what, reference, compare in checks(line.split()[1:], result):
                if not compare(result.get(what), reference):
                    self.failures.append("%s: %s=%s vs %s" % (line, what, result.get(what), mpmath.nstr(M(reference), 17)))


def distributions(o):
    dfs = ["1", "2", "3", "7", "30", "499", "7.5", "0.5", "500", "499.5", "12345", "2E6", "3E6"]
    ts = ["0", "0.3", "1", "2.5", "6"]
    o.each(["tuppertail %s %s" % (t, v) for v in dfs for t in ts], lambda a, r: [("out", t_tail(a[0], a[1]), t_tail_close(a[1]))])
    bounds = [("-inf", "inf"), ("-2", "3"), ("-1.5", "-0.25"), ("0.5", "4"), ("-inf", "1"), ("1.2", "inf")]
    o.each(["tcdf %s %s %s" % (lo, hi, v) for v in dfs for lo, hi in bounds],
           lambda a, r: [("probability", t_cdf(a[0], a[1], a[2]), t_tail_close(a[2]))])
    o.each(["tpdf %s %s" % (x, v) for v in dfs[:-2] for x in ("0", "-1.3", "4")],
           lambda a, r: [("density", t_pdf(a[0], a[1]), lambda v, ref: close(v, ref, 1e-11))])
    areas = ["0.001", "0.05", "0.3", "0.5", "0.8"]
    def inv_ref(a):
        area, v = M(a[0]), a[1]
        if area == M("0.5"):
            return M(0)
        x = t_inverse(min(area, 1 - area), v)
        return x if area < M("0.5") else -x
    o.each(["invtcdf %s %s" % (p, v) for v in ("1", "3", "10", "7.5", "800") for p in areas],
           lambda a, r: [("out", inv_ref(a), t_inverse_close(a[1]))])
    levels = ["0", "0.5", "0.9", "0.95", "0.99"]
    def critical(a):
        c, v = M(a[0]), a[1]
        return M(0) if c == 0 else t_inverse((1 - c) / 2, v)
    o.each(["tcriticalvalue %s %s" % (c, v) for v in ("1", "2", "4.5", "10", "29", "600", "3E6") for c in levels],
           lambda a, r: [("upperbound", critical(a), t_inverse_close(a[1])),
                         ("lowerbound", -critical(a), t_inverse_close(a[1]))])
    # SciPy's t for a few df (not the approximation range).
    o.each(["tuppertail %s %s" % (t, v) for v in ("4", "17.5", "600") for t in ("0.7", "2.2")],
           lambda a, r: [("out", stats.t.sf(float(a[0]), float(a[1])), lambda v, ref: close(v, ref, 1e-9))])

    # F: tails through betainc.
    dfs2 = [("1", "1"), ("2", "2"), ("5", "7"), ("12", "3"), ("30", "200"), ("1000", "5")]
    fb = [("0", "inf"), ("0.5", "2"), ("1", "inf"), ("0", "0.3"), ("3", "40")]
    def f_ref(a):
        lo, hi, n, d = a
        up = M(0) if hi == "inf" else f_tail(hi, n, d)
        return f_tail(lo, n, d) - up
    o.each(["fcdf %s %s %s %s" % (lo, hi, n, d) for n, d in dfs2 for lo, hi in fb],
           lambda a, r: [("probability", f_ref(a), beta_close)])
    # ln B(a, b) of large df cancels ln-gamma terms near 2600: 1E-10.
    o.each(["fpdf %s %s %s" % (x, n, d) for n, d in dfs2 for x in ("0.2", "1", "3.5")],
           lambda a, r: [("density", f_pdf(*a), lambda v, ref: close(v, ref, 1e-10))])
    o.each(["invfcdf %s %s %s" % (p, n, d) for n, d in dfs2[:5] for p in ("0.01", "0.05", "0.5", "0.9")],
           lambda a, r: [("out", inverse(lambda x: f_tail(x, a[1], a[2]), M(a[0]), stats.f.isf(float(a[0]), float(a[1]), float(a[2]))),
                          lambda v, ref: close(v, ref, 1e-8))])
    o.each(["fratiopvalue %s %s %s %s" % c for c in (("6", "3", "2", "10"), ("1.5", "4", "3", "20"), ("40", "2", "0.5", "8"))],
           lambda a, r: [("f", M(a[0]) / M(a[2]), lambda v, ref: close(v, ref, 1e-14)),
                         ("p", f_tail(M(a[0]) / M(a[2]), a[1], a[3]) - f_tail("9.99E99", a[1], a[3]), beta_close)])
    o.each(["fcdf %s inf %s %s" % (x, n, d) for x in ("0.8", "2.9") for n, d in (("3", "9"), ("7", "40"))],
           lambda a, r: [("probability", stats.f.sf(float(a[0]), float(a[2]), float(a[3])), lambda v, ref: close(v, ref, 1e-9))])


def z_and_t(o):
    # One-sample Z: statistic by its formula, p by ncdf.
    def z_one(a, r):
        cond, mu0, sigma, xbar, n = int(a[0]), M(a[1]), M(a[2]), M(a[3]), M(a[4])
        z = (xbar - mu0) / (sigma / mpmath.sqrt(n))
        p = 2 * ncdf_tail(z) if cond == 0 else mpmath.ncdf(z) if cond == 1 else 1 - mpmath.ncdf(z)
        return [("z", z, lambda v, ref: close(v, ref, 1e-12, 1e-14)), ("p", p, tail_close)]
    cases = [(c, "10", "2", x, n) for c in (-1, 0, 1) for x, n in (("10.7", "9"), ("9.1", "25"), ("13", "4"))]
    o.each(["onesampleztest %d %s %s %s %s" % c for c in cases], z_one)

    def z_two(a, r):
        cond, s1, s2, x1, n1, x2, n2 = int(a[0]), *map(M, a[1:])
        z = (x1 - x2) / mpmath.sqrt(s1 ** 2 / n1 + s2 ** 2 / n2)
        p = 2 * ncdf_tail(z) if cond == 0 else mpmath.ncdf(z) if cond == 1 else 1 - mpmath.ncdf(z)
        return [("z", z, lambda v, ref: close(v, ref, 1e-12)), ("p", p, tail_close)]
    o.each(["twosampleztest %d 1.5 2.5 %s 12 %s 20" % (c, x1, x2) for c in (-1, 0, 1) for x1, x2 in (("5.2", "4.1"), ("3", "3.4"))], z_two)

    def prop_one(a, r):
        cond, p0, x, n = int(a[0]), M(a[1]), M(a[2]), M(a[3])
        z = (x / n - p0) / mpmath.sqrt(p0 * (1 - p0) / n)
        p = 2 * ncdf_tail(z) if cond == 0 else mpmath.ncdf(z) if cond == 1 else 1 - mpmath.ncdf(z)
        return [("z", z, lambda v, ref: close(v, ref, 1e-12)), ("p", p, tail_close), ("phat", x / n, lambda v, ref: close(v, ref, 1e-14))]
    o.each(["onepropztest %d %s %s %s" % (c, p0, x, n) for c in (-1, 0, 1) for p0, x, n in (("0.5", "61", "100"), ("0.2", "9", "70"))], prop_one)

    def prop_two(a, r):
        cond, x1, n1, x2, n2 = int(a[0]), *map(M, a[1:])
        ph = (x1 + x2) / (n1 + n2)
        z = (x1 / n1 - x2 / n2) / mpmath.sqrt(ph * (1 - ph) * (1 / n1 + 1 / n2))
        p = 2 * ncdf_tail(z) if cond == 0 else mpmath.ncdf(z) if cond == 1 else 1 - mpmath.ncdf(z)
        return [("z", z, lambda v, ref: close(v, ref, 1e-12)), ("p", p, tail_close)]
    o.each(["twopropztest %d 30 80 22 90" % c for c in (-1, 0, 1)], prop_two)

    def zint(a, r):
        c, sigma, xbar, n = map(M, a)
        e = mpmath.sqrt(2) * mpmath.erfinv(c) * sigma / mpmath.sqrt(n)
        return [("lower", xbar - e, lambda v, ref: close(v, ref, 1e-11)), ("upper", xbar + e, lambda v, ref: close(v, ref, 1e-11))]
    o.each(["onesamplezint %s 3 %s %s" % (c, x, n) for c in ("0.9", "0.95") for x, n in (("20.5", "16"), ("-4", "3"))], zint)
    def propint(a, r):
        c, x, n = map(M, a)
        ph = x / n
        e = mpmath.sqrt(2) * mpmath.erfinv(c) * mpmath.sqrt(ph * (1 - ph) / n)
        return [("lower", ph - e, lambda v, ref: close(v, ref, 1e-11)), ("upper", ph + e, lambda v, ref: close(v, ref, 1e-11))]
    o.each(["onepropzint %s %s %s" % (c, x, n) for c in ("0.9", "0.99") for x, n in (("40", "100"), ("3", "50"))], propint)

    # T tests on typed statistics: mpmath formulas, SciPy as second opinion.
    def t_one(a, r):
        cond, mu0, xbar, sx, n = int(a[0]), *map(M, a[1:])
        t = (xbar - mu0) / (sx / mpmath.sqrt(n))
        q = t_tail(t, n - 1)
        p = 2 * q if cond == 0 else (q if t < 0 else 1 - q) if cond == 1 else (q if t > 0 else 1 - q)
        return [("t", t, lambda v, ref: close(v, ref, 1e-12, 1e-14)), ("p", p, t_tail_close(n - 1))]
    o.each(["onesamplettest %d 5 %s %s %s" % (c, x, s, n) for c in (-1, 0, 1) for x, s, n in (("5.8", "1.2", "10"), ("4.1", "2.5", "31"), ("5", "1", "8"))], t_one)

    def t_two(a, r):
        cond, x1, s1, n1, x2, s2, n2, pooled = int(a[0]), *map(M, a[1:7]), int(a[7])
        if pooled:
            df = n1 + n2 - 2
            sp = mpmath.sqrt(((n1 - 1) * s1 ** 2 + (n2 - 1) * s2 ** 2) / df)
            t = (x1 - x2) / (sp * mpmath.sqrt(1 / n1 + 1 / n2))
        else:
            va, vb = s1 ** 2 / n1, s2 ** 2 / n2
            t = (x1 - x2) / mpmath.sqrt(va + vb)
            df = (va + vb) ** 2 / (va ** 2 / (n1 - 1) + vb ** 2 / (n2 - 1))
        q = t_tail(t, df)
        p = 2 * q if cond == 0 else (q if t < 0 else 1 - q) if cond == 1 else (q if t > 0 else 1 - q)
        ttest = stats.ttest_ind_from_stats(float(x1), float(s1), int(n1), float(x2), float(s2), int(n2), equal_var=bool(pooled))
        checks = [("t", t, lambda v, ref: close(v, ref, 1e-12)), ("df", df, lambda v, ref: close(v, ref, 1e-12)), ("p", p, t_tail_close(df)),
                  ("t", ttest.statistic, lambda v, ref: close(v, ref, 1e-9))]
        if cond == 0:
            checks.append(("p", ttest.pvalue, lambda v, ref: close(v, ref, 1e-9)))
        return checks
    o.each(["twosamplettest %d 20.1 3.2 12 18.4 4.1 15 %d" % (c, pooled) for c in (-1, 0, 1) for pooled in (0, 1)] +
           ["twosamplettest 0 7 0.5 40 7.3 2.5 6 0", "twosamplettest 1 7 0.5 40 7.3 2.5 6 1"], t_two)

    def tint_one(a, r):
        c, xbar, sx, n = map(M, a)
        ts = t_inverse((1 - c) / 2, n - 1)
        e = ts * sx / mpmath.sqrt(n)
        return [("lower", xbar - e, t_inverse_close(n - 1)), ("upper", xbar + e, t_inverse_close(n - 1))]
    o.each(["onesampletint %s %s %s %s" % (c, x, s, n) for c in ("0.9", "0.95") for x, s, n in (("12", "3", "5"), ("-1.5", "0.4", "60"))], tint_one)

    # Data lists: SciPy's tests on the expanded data.
    data1 = [12.1, 9.8, 11.4, 10.2, 13.7, 10.9, 12.5]
    data2, freq2 = [8.5, 9.9, 11.1, 10.4], [2, 1, 3, 2]
    expanded2 = [x for x, f in zip(data2, freq2) for _ in range(f)]
    lit = lambda xs: "{" + ",".join(str(x) for x in xs) + "}"  # noqa: E731
    one = stats.ttest_1samp(data1, 10.5)
    o.each(["onesamplettest 0 10.5 %s - -" % lit(data1)],
           lambda a, r: [("t", one.statistic, lambda v, ref: close(v, ref, 1e-9)), ("p", one.pvalue, lambda v, ref: close(v, ref, 1e-9))])
    for pooled in (0, 1):
        two = stats.ttest_ind(data1, expanded2, equal_var=bool(pooled))
        o.each(["twosamplettest 0 %s - - %s - %s %d" % (lit(data1), lit(data2), lit(freq2), pooled)],
               lambda a, r: [("t", two.statistic, lambda v, ref: close(v, ref, 1e-9)),
                             ("p", two.pvalue, lambda v, ref: close(v, ref, 1e-9))])
    mean, sd = mpmath.fsum(map(M, map(str, data1))) / 7, None
    o.each(["onesampleztest 0 10.5 1.3 %s -" % lit(data1)],
           lambda a, r: [("z", (mean - M("10.5")) / (M("1.3") / mpmath.sqrt(7)), lambda v, ref: close(v, ref, 1e-12)),
                         ("sx", stats.tstd(data1), lambda v, ref: close(v, ref, 1e-12))])


def spec_values(o):
    """The values the kernels promise, against closed forms."""
    pi = mpmath.pi
    cases = [
        ("tuppertail 1 1", "out", M(1) / 4, 1e-13),
        ("tuppertail 1.5 2", "out", M(1) / 2 - M("0.75") / mpmath.sqrt(M("4.25")), 1e-13),  # 0.5 - t/(2 sqrt(t^2 + 2))
        ("tpdf 0 1", "density", 1 / pi, 1e-13),
        ("invtcdf 0.05 10", "out", M("1.8124611228117"), 1e-13),
        ("invtcdf 0.95 10", "out", M("-1.8124611228117"), 1e-13),
        ("tcriticalvalue 0.95 10", "upperbound", M("2.2281388519863"), 1e-13),
        ("tcriticalvalue 0.95 1", "upperbound", mpmath.tan(M("0.475") * pi), 1e-13),
        ("tcriticalvalue 0.95 2", "upperbound", M("4.3026527297495"), 1e-13),
        ("tcriticalvalue 0.95 3E6", "upperbound", M("1.9599647752976"), 1e-13),
        ("fpdf 1 2 2", "density", M("0.25"), 1e-12),
        ("fcdf 4 inf 2 2", "probability", M("0.2"), 1e-12),  # upper tail 1/(1 + x)
        ("invfcdf 0.05 2 2", "out", M(19), 1e-12),
        ("samplesummary {2,4,4,4,5,5,7,9} -", "sx", mpmath.sqrt(M(32) / 7), 1e-14),
        ("onesampleztest -1 0 1 1.96 1", "p", 1 - mpmath.ncdf(M("1.96")), 1e-12),  # about 0.024997895
        ("onesamplezint 0.95 1 0 1", "upper", mpmath.sqrt(2) * mpmath.erfinv(M("0.95")), 1e-12),  # 1.959963985
    ]
    results = statprobe.run(o.probe, [c[0] for c in cases])
    for (line, field, reference, tol), result in zip(cases, results):
        if result.get("code") != 0 or not close(result.get(field), reference, tol):
            o.failures.append("%s: %s vs %s" % (line, result, mpmath.nstr(reference, 17)))


def main(probe):
    o = Oracle(probe)
    spec_values(o)
    distributions(o)
    z_and_t(o)
    for failure in o.failures[:40]:
        print(failure)
    print("%d failures" % len(o.failures))
    return 1 if o.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
