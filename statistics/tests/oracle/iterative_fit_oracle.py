#!/usr/bin/env python3
"""The logistic and sinusoidal regressions of `qvprobe stat` on noisy
random data (radians):

- the gradient of the residual sum at the returned parameters, in mpmath,
  below 1E-6 of its scale (2 sqrt(S sum (dy/dp)^2) for each parameter p);
- the residual sum no larger than that at the local minimum that mpmath's
  Newton root finder reaches on the gradient from the returned parameters,
  plus rel 1E-9;
- for the sinusoids, the parameters those of the minimum that the root
  finder reaches from the frequency the data were made with (its linear fit
  of a, c and d): b to 1E-6, and a sin(c), a cos(c) and d to 1E-6 of the
  amplitude, so that an alias of another frequency with the same residual
  sum (x on a common step) does not pass. One row has x on a 0.5 step
  (0, 1, 1.5, 2, 2.5, 8) where b = 4 pi - 1.3065 fits as well as 1.3065.

Usage: iterative_fit_oracle.py PROBE
"""

import os
import random
import sys

import mpmath
import math

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

mpmath.mp.dps = 40


def logistic(x, a, b, c):
    return c / (1 + a * mpmath.exp(-b * x))


def sinusoid(x, a, b, c, d):
    return a * mpmath.sin(b * x + c) + d


def residual_sum(f, xs, ys, params):
    return mpmath.fsum((y - f(x, *params)) ** 2 for x, y in zip(xs, ys))


def gradient_ok(f, xs, ys, params):
    """Each component of the gradient of S within 1E-6 of its scale."""
    s = residual_sum(f, xs, ys, params)
    for k in range(len(params)):
        def model_k(t, x=None):
            p = list(params)
            p[k] = t
            return f(x, *p)
        derivs = [mpmath.diff(lambda t: model_k(t, x), params[k]) for x in xs]
        grad = -2 * mpmath.fsum((y - f(x, *params)) * dy for x, y, dy in zip(xs, ys, derivs))
        scale = 2 * mpmath.sqrt(s * mpmath.fsum(dy ** 2 for dy in derivs))
        if scale != 0 and abs(grad) > mpmath.mpf("1e-6") * scale:
            return False, "gradient %d: %s of %s" % (k, mpmath.nstr(grad, 5), mpmath.nstr(scale, 5))
    return True, ""


def gradient(f, xs, ys, params):
    out = []
    for k in range(len(params)):
        def model_k(t, x):
            p = list(params)
            p[k] = t
            return f(x, *p)
        out.append(-2 * mpmath.fsum((y - f(x, *params)) * mpmath.diff(lambda t: model_k(t, x), params[k])
                                    for x, y in zip(xs, ys)))
    return out


def local_minimum(f, xs, ys, start):
    """A root of the gradient of S near start (a local minimum), in mpmath."""
    return list(mpmath.findroot(lambda *p: gradient(f, xs, ys, list(p)), start, tol=mpmath.mpf(10) ** -30))


def linear_fit_at(xs, ys, b):
    """a, b, c, d of the least-squares fit of y = A sin(bx) + B cos(bx) + d."""
    rows = [[mpmath.sin(b * x), mpmath.cos(b * x), 1] for x in xs]
    m = mpmath.matrix(rows)
    coefficients = mpmath.lu_solve(m.T * m, m.T * mpmath.matrix(ys))
    s, c, d = coefficients[0], coefficients[1], coefficients[2]
    return [mpmath.sqrt(s * s + c * c), b, mpmath.atan2(c, s), d]


def same_sinusoid(got, want):
    """b to 1E-6 relative; a sin(c), a cos(c), d to 1E-6 of the amplitude."""
    a, b, c, d = got
    wa, wb, wc, wd = want
    scale = abs(wa) + abs(wd)
    return (abs(b - wb) <= mpmath.mpf("1e-6") * abs(wb) and
            abs(a * mpmath.sin(c) - wa * mpmath.sin(wc)) <= mpmath.mpf("1e-6") * scale and
            abs(a * mpmath.cos(c) - wa * mpmath.cos(wc)) <= mpmath.mpf("1e-6") * scale and
            abs(d - wd) <= mpmath.mpf("1e-6") * scale)


def cases(rng):
    """(probe line, model, numeric model, xs, ys, slot names)."""
    out = []
    for _ in range(6):
        n = rng.randint(8, 25)
        xs = sorted(rng.sample(range(0, 60), n))
        xs = [x / 4 for x in xs]
        a, b, c = rng.uniform(2, 20), rng.uniform(0.3, 2), rng.uniform(5, 50)
        ys = [round(c / (1 + a * math.exp(-b * x)) + rng.gauss(0, 0.02 * c), 3) for x in xs]
        order = list(range(n))
        rng.shuffle(order)
        out.append(("logisticregression", logistic, lambda x, a, b, c: c / (1 + a * math.exp(-b * x)),
                    [xs[i] for i in order], [ys[i] for i in order], "abc", None))
    for _ in range(6):
        n = rng.randint(12, 30)
        equal = rng.random() < 0.5
        xs = [i * 0.5 for i in range(n)] if equal else sorted(rng.sample(range(0, 4 * n), n))
        xs = [float(x) for x in xs]
        a, b, c, d = rng.uniform(1, 5), rng.uniform(0.4, 1.2), rng.uniform(-1.5, 1.5), rng.uniform(-3, 3)
        ys = [round(a * math.sin(b * x + c) + d + rng.gauss(0, 0.05 * a), 3) for x in xs]
        out.append(("sinusoidalregression", sinusoid, lambda x, a, b, c, d: a * math.sin(b * x + c) + d,
                    xs, ys, "abcd", b))
    out.append(("sinusoidalregression", sinusoid, None, [0, 1, 2, 1.5, 8, 2.5],
                [-7.40499, -7.13305, -3.53699, -5.8847, -2.07639, -2.2264], "abcd", 1.3065))
    return out


def literal(values):
    return "{" + ",".join(repr(v) for v in values) + "}"


def main(probe):
    rng = random.Random(71)
    table = cases(rng)
    lines = ["setup 2 1"] + ["%s %s %s" % (kind, literal(xs), literal(ys)) for kind, _, _, xs, ys, _, _ in table]
    results = statprobe.run(probe, lines)[1:]
    failures = []
    for (kind, f, fnum, xs, ys, names, made_b), line, result in zip(table, lines[1:], results):
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        params = [mpmath.mpf(result[name]) for name in names]
        mxs = [mpmath.mpf(repr(x)) for x in xs]
        mys = [mpmath.mpf(repr(y)) for y in ys]
        ok, why = gradient_ok(f, mxs, mys, params)
        s = residual_sum(f, mxs, mys, params)
        best = residual_sum(f, mxs, mys, local_minimum(f, mxs, mys, params))
        if s > best * (1 + mpmath.mpf("1e-9")):
            ok, why = False, "S %s above the local minimum %s" % (mpmath.nstr(s, 17), mpmath.nstr(best, 17))
        if ok and made_b is not None:
            want = local_minimum(f, mxs, mys, linear_fit_at(mxs, mys, mpmath.mpf(made_b)))
            if not same_sinusoid(params, want):
                ok, why = False, "not the fit of the data's frequency: %s" % mpmath.nstr(want, 12)
        if not ok:
            failures.append("%s: %s (%s)" % (line, result, why))
    for failure in failures:
        print(failure)
    print("%d of %d fits fail" % (len(failures), len(table)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
