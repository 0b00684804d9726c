#!/usr/bin/env python3
"""The two-sample F test and the linear-regression T test of `qvprobe
stat` against exact fractions for the F ratio and the regression sums (Sxx,
Sxy, a, b, r) and mpmath at 30 digits for the p-values, with SciPy on the
data lists.

Rules: the F ratio and the regression statistics rel 1E-12; the regression
t-test p-values rel 1E-12 above 1E-90 (5E-14 absolute, as the t tests),
the regression t and slope error rel 1E-14/(1 - r^2) at least, as 1 - r^2
cancels;
F-test p-values pass through the incomplete beta,
whose continued fraction stops at a relative change of 7.5E-10: rel 1E-9
(SciPy works in doubles: rel 1E-9 as well).

Usage: variance_tests_oracle.py PROBE
"""

import os
import sys
from fractions import Fraction

import mpmath
from scipy import stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from inference_oracle import M, Oracle, close, f_tail, t_tail  # noqa: E402

mpmath.mp.dps = 30


def rel(r):
    return lambda v, ref: close(v, ref, r)


def f_p(condition, f, n, d):
    """The p-value of the F test for the condition (-1 >, 0 two-sided, 1 <)."""
    upper = f_tail(f, n, d)
    if condition == -1:
        return upper
    if condition == 1:
        return 1 - upper
    return min(1, 2 * min(upper, 1 - upper))


def f_test(o):
    def typed(a, r):
        c, sx1, n1, sx2, n2 = int(a[0]), Fraction(a[1]), int(a[2]), Fraction(a[3]), int(a[4])
        f = (sx1 / sx2) ** 2
        fm = M(f.numerator) / f.denominator
        return [("f", fm, rel(1e-12)), ("p", f_p(c, fm, n1 - 1, n2 - 1), rel(1e-9))]
    samples = [("3.2", "12", "4.1", "15"), ("0.5", "40", "2.5", "6"), ("7", "3", "1.5", "30"),
               ("1.9", "200", "2.2", "350"), ("2", "5", "2", "9"), ("10", "2000", "9.5", "1500")]
    o.each(["twosampleftest %d %s %s %s %s" % ((c,) + s) for c in (-1, 0, 1) for s in samples], typed)

    # Data lists, the second with frequencies: SciPy's F distribution on the
    # expanded data.
    data1 = [12.1, 9.8, 11.4, 10.2, 13.7, 10.9, 12.5]
    data2, freq2 = [8.5, 9.9, 11.1, 10.4], [2, 1, 3, 2]
    expanded2 = [x for x, f in zip(data2, freq2) for _ in range(f)]
    lit = lambda xs: "{" + ",".join(str(x) for x in xs) + "}"  # noqa: E731
    s1, s2 = stats.tstd(data1), stats.tstd(expanded2)
    f = (s1 / s2) ** 2
    d1, d2 = len(data1) - 1, len(expanded2) - 1
    refs = {-1: stats.f.sf(f, d1, d2), 1: stats.f.cdf(f, d1, d2)}
    refs[0] = min(1, 2 * min(refs[-1], refs[1]))
    for c in (-1, 0, 1):
        o.each(["twosampleftest %d %s - %s %s" % (c, lit(data1), lit(data2), lit(freq2))],
               lambda a, r, c=c: [("f", f, rel(1e-9)), ("p", refs[c], rel(1e-9)), ("sx1", s1, rel(1e-12)),
                                  ("sx2", s2, rel(1e-12)), ("xbar1", sum(data1) / len(data1), rel(1e-12)),
                                  ("xbar2", sum(expanded2) / len(expanded2), rel(1e-12)),
                                  ("n1", len(data1), rel(0)), ("n2", len(expanded2), rel(0))])


def linreg(o):
    def check(a, r):
        c = int(a[0])
        xs = [Fraction(v) for v in a[1].strip("{}").split(",")]
        ys = [Fraction(v) for v in a[2].strip("{}").split(",")]
        fs = [Fraction(v) for v in a[3].strip("{}").split(",")] if a[3] != "-" else [Fraction(1)] * len(xs)
        n = sum(fs)
        xbar = sum(f * x for f, x in zip(fs, xs)) / n
        ybar = sum(f * y for f, y in zip(fs, ys)) / n
        sxx = sum(f * (x - xbar) ** 2 for f, x in zip(fs, xs))
        syy = sum(f * (y - ybar) ** 2 for f, y in zip(fs, ys))
        sxy = sum(f * (x - xbar) * (y - ybar) for f, x, y in zip(fs, xs, ys))
        b = sxy / sxx
        q = lambda v: M(v.numerator) / v.denominator  # noqa: E731
        df = n - 2
        rr = q(sxy) / mpmath.sqrt(q(sxx) * q(syy))
        se = mpmath.sqrt(q((syy - b * sxy) / df))
        t = rr * mpmath.sqrt(q(df)) / mpmath.sqrt(1 - rr * rr)
        tail = t_tail(t, q(df))
        p = 2 * tail if c == 0 else (tail if (t > 0) == (c == -1) else 1 - tail)
        tc = lambda v, ref: close(v, ref, 1e-12, 5e-14)  # noqa: E731
        # t divides by sqrt(1 - r^2), which keeps 1E-14/(1 - r^2) of its digits.
        tr = rel(max(1e-12, float(1e-14 / (1 - rr * rr))))
        return [("a", q(ybar - b * xbar), rel(1e-12)), ("b", q(b), rel(1e-12)), ("r", rr, rel(1e-12)),
                ("r2", rr * rr, rel(1e-12)), ("df", q(df), rel(0)), ("se", se, rel(1e-12)), ("t", t, tr),
                ("seb", q(b) / t, tr), ("p", p, tc)]
    xs, ys = "{1,2,3,4.5,6,7.25}", "{2.1,3.9,6.2,8.8,12.5,13.1}"
    lines = ["linregttest %d %s %s -" % (c, xs, ys) for c in (-1, 0, 1)]
    lines += ["linregttest %d {1,2,3} {3,6,6} -" % c for c in (-1, 0, 1)]
    lines += ["linregttest %d {10,20,30,40,50} {7,3,5,1,2} {1,2,3,1,4}" % c for c in (-1, 0, 1)]
    lines += ["linregttest 0 {1,2,3,4,5,6,7,8,9,10} {1.2,1.9,3.1,4.05,4.9,6.2,6.8,8.1,9.05,9.9} -"]
    o.each(lines, check)
    # SciPy's regression on the same points.
    x, y = [1, 2, 3, 4.5, 6, 7.25], [2.1, 3.9, 6.2, 8.8, 12.5, 13.1]
    fit = stats.linregress(x, y)
    o.each(["linregttest 0 %s %s -" % (xs, ys)],
           lambda a, r: [("b", fit.slope, rel(1e-9)), ("a", fit.intercept, rel(1e-9)), ("r", fit.rvalue, rel(1e-9)),
                         ("p", fit.pvalue, rel(1e-9)), ("seb", fit.stderr, rel(1e-9))])


def main(probe):
    o = Oracle(probe)
    f_test(o)
    linreg(o)
    for failure in o.failures[:40]:
        print(failure)
    print("%d failures" % len(o.failures))
    return 1 if o.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
