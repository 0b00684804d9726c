#!/usr/bin/env python3
"""The regressions of `qvprobe stat` against references:

- logarithmic, exponential, ab-exponential and power fits against weighted
  least-squares lines fitted in mpmath (50 digits) to the logarithms of
  random positive short-decimal data, with and without integer frequencies:
  a and b within rel 1E-11 (absolute 1E-11 of the coefficients' scale for
  one near zero);
- the linear-system solver on random short-decimal systems against
  fractions: exact (rounded to 15 digits);
- the quadratic, cubic and quartic fits against their normal equations
  solved in fractions, within 1E-6 (quartics 1E-5) of the coefficients'
  scale: powers of
  short decimals soon outgrow the solver's exact fractions, the normal
  equations of a quartic are ill-conditioned in 15 digits.

Usage: regression_oracle.py PROBE
"""

import fractions
import os
import random
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

F = fractions.Fraction
mpmath.mp.dps = 50


def short_positive(rng):
    decimals = rng.randint(0, 2)
    return F(rng.randint(1, 999 * 10 ** decimals), 10 ** decimals)


def literal(values):
    return "{" + ",".join(str(statprobe.round15(v).normalize()) for v in values) + "}"


def line_fit(xs, ys, fs):
    """The weighted least-squares line y = A x + B in mpmath."""
    w = sum(fs)
    mx = sum(f * x for x, f in zip(xs, fs)) / w
    my = sum(f * y for y, f in zip(ys, fs)) / w
    sxx = sum(f * (x - mx) ** 2 for x, f in zip(xs, fs))
    sxy = sum(f * (x - mx) * (y - my) for x, y, f in zip(xs, ys, fs))
    slope = sxy / sxx
    return slope, my - slope * mx


def model(kind, xs, ys, fs):
    mx = [mpmath.mpf(x.numerator) / x.denominator for x in xs]
    my = [mpmath.mpf(y.numerator) / y.denominator for y in ys]
    lx = [mpmath.log(x) for x in mx]
    ly = [mpmath.log(y) for y in my]
    if kind == "logregression":
        slope, intercept = line_fit(lx, my, fs)
        return intercept, slope
    if kind == "powerregression":
        slope, intercept = line_fit(lx, ly, fs)
        return mpmath.exp(intercept), slope
    slope, intercept = line_fit(mx, ly, fs)
    if kind == "expregression":
        return mpmath.exp(intercept), slope
    return mpmath.exp(intercept), mpmath.exp(slope)


def close(value, reference, scale):
    v = statprobe.to_decimal(value)
    if v is None:
        return False
    r = mpmath.mpf(reference)
    return abs(mpmath.mpf(str(v)) - r) <= mpmath.mpf("1e-11") * max(abs(r), scale)


def solve_fractions(a, b):
    """Gauss-Jordan elimination in fractions; None when singular."""
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for k in range(n):
        p = next((r for r in range(k, n) if m[r][k] != 0), None)
        if p is None:
            return None
        m[k], m[p] = m[p], m[k]
        for r in range(n):
            if r != k and m[r][k] != 0:
                factor = m[r][k] / m[k][k]
                m[r] = [x - factor * y for x, y in zip(m[r], m[k])]
    return [m[i][n] / m[i][i] for i in range(n)]


def polynomial_fit(xs, ys, fs, d):
    """Coefficients from x^d down to the constant, by the normal equations."""
    a = [[sum(f * x ** (r + c) for x, f in zip(xs, fs)) for c in range(d + 1)] for r in range(d + 1)]
    b = [sum(f * y * x ** r for x, y, f in zip(xs, ys, fs)) for r in range(d + 1)]
    c = solve_fractions(a, b)
    return None if c is None else list(reversed(c))


def short_decimal(rng):
    decimals = rng.randint(0, 2)
    return F(rng.randint(-99 * 10 ** decimals, 99 * 10 ** decimals), 10 ** decimals)


def matrix(rows):
    return "[" + ",".join("[" + ",".join(str(statprobe.round15(v).normalize()) for v in row) + "]" for row in rows) + "]"


def check_exact_models(probe, rng):
    """The solver and the polynomial fits against fractions."""
    lines, expected = [], []
    for _ in range(40):
        n = rng.randint(1, 5)
        x = [short_decimal(rng) for _ in range(n)]
        a = [[F(rng.randint(-9, 9)) for _ in range(n)] for _ in range(n)]
        b = [sum(a[r][c] * x[c] for c in range(n)) for r in range(n)]
        if solve_fractions(a, b) is None:
            continue
        lines.append("solvelinearsystem %d %s %s %s" % (n, matrix(a), matrix([[v] for v in b]),
                                                        matrix([[0]] * n)))
        expected.append(("x", x, True))
    for _ in range(60):
        d = rng.randint(2, 4)
        n = rng.randint(d + 1, d + 6)
        exact = rng.random() < 0.5
        # Data near zero: expanding a fit on data near 1000 back to x
        # multiplies its error by powers of 1000 (the tests hold exact cases).
        xs = [F(rng.randint(-50, 50), 10) for _ in range(n)]
        if len(set(xs)) <= d:
            continue
        coefficients = [short_decimal(rng) for _ in range(d + 1)]
        if exact:
            ys = [sum(c * x ** (d - k) for k, c in enumerate(coefficients)) for x in xs]
            if any(abs(y) >= 10 ** 13 for y in ys):
                continue
        else:
            ys = [short_decimal(rng) for _ in range(n)]
        fs = [F(rng.randint(1, 3)) for _ in range(n)] if rng.random() < 0.4 else None
        flist = "-" if fs is None else "{" + ",".join(str(int(f)) for f in fs) + "}"
        lines.append("polynomialregression %s %s %s %d %d" % (literal(xs), literal(ys), flist,
                                                              0 if fs is None else 1, d))
        expected.append(("abcde"[:d + 1], polynomial_fit(xs, ys, fs or [1] * n, d), exact))
    failures = []
    for line, result, (names, reference, exact) in zip(lines, statprobe.run(probe, lines), expected):
        if names == "x":
            values = [v.strip("[]") for v in result.get("x", "").split(",")]
        else:
            values = [result.get(k) for k in names]
        scale = max(abs(v) for v in reference) or 1
        ok = result.get("code") == 0 and len(values) == len(reference)
        if ok and names == "x":
            ok = all(statprobe.exact15(v, r) for v, r in zip(values, reference))
        elif ok:
            tol = F(1, 10 ** 5) if len(names) == 5 else F(1, 10 ** 6)
            ok = all(statprobe.to_decimal(v) is not None and
                     abs(F(statprobe.to_decimal(v)) - r) <= scale * tol for v, r in zip(values, reference))
        if not ok:
            failures.append("%s: %s, reference %s" % (line, result, [str(statprobe.round15(r)) for r in reference]))
    return failures, len(lines)


def main(probe):
    rng = random.Random(71)
    lines, expected = [], []
    for _ in range(120):
        n = rng.randint(2, 12)
        xs = [short_positive(rng) for _ in range(n)]
        if len(set(xs)) < 2:
            xs[0] = xs[-1] + 1
        ys = [short_positive(rng) for _ in range(n)]
        weighted = rng.random() < 0.5
        fs = [rng.randint(1, 4) for _ in range(n)] if weighted else [1] * n
        for kind in ("logregression", "expregression", "abexpregression", "powerregression"):
            flist = literal([F(f) for f in fs]) if weighted else "-"
            lines.append("%s %s %s %s %d" % (kind, literal(xs), literal(ys), flist, 1 if weighted else 0))
            expected.append(model(kind, xs, ys, fs))
    # The fixed case: y = 3 x^2.
    lines.append("powerregression {1,2,4} {3,12,48} - 0")
    expected.append((mpmath.mpf(3), mpmath.mpf(2)))
    lines.append("abexpregression {0,1} {2,6} - 0")
    expected.append((mpmath.mpf(2), mpmath.mpf(3)))
    failures = []
    for line, result, (a, b) in zip(lines, statprobe.run(probe, lines), expected):
        # A slope near zero is compared against the coefficients' own scale.
        scale = max(abs(a), abs(b), mpmath.mpf("1e-3"))
        ok = result.get("code") == 0 and close(result["a"], a, scale) and close(result["b"], b, scale)
        if not ok:
            failures.append("%s: %s, reference a=%s b=%s" % (line, result, mpmath.nstr(a, 17), mpmath.nstr(b, 17)))
    exact_failures, exact_count = check_exact_models(probe, rng)
    failures += exact_failures
    for failure in failures[:20]:
        print(failure)
    print("%d of %d fits differ" % (len(failures), len(lines) + exact_count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
