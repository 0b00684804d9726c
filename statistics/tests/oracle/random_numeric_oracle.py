#!/usr/bin/env python3
"""The random generator, the numeric integral and the extremum search of
`qvprobe stat` against references.

Random numbers: a model of the generator step in Python's decimal
arithmetic (15 digits, halves away from zero, every operation rounded as
the calculator's decimals are; values truncated to 10 digits) gives the
first 20 values for the seeds 1 to 9 and, under a fixed clock, for seed 0
(the first value from the clock number, the next ones with the clock and
the busy count mixed in). They must match exactly, state included.

Integrals: mpmath.quad on finite, infinite and complex-valued integrals;
relative 1E-10 (the result carries 11 digits). (A complex integrand is
tested with a fake evaluator in integration_extremum_test.cpp.)

Extremum search: the values found by fMin and fMax against mpmath's
minimum of f (golden-section search at 30 digits); 1E-10 absolute-relative.

Usage: random_numeric_oracle.py PROBE
"""

import decimal
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

mpmath.mp.dps = 30
D = decimal.Decimal
CTX = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emin=-99999, Emax=99999)
A, M, Q, R, K = D(16807), D(2147483647), D(127773), D(2836), 123459876


def xor32(a, b):
    a, b = int(a) & 0xFFFFFFFF, int(b) & 0xFFFFFFFF
    v = a ^ b
    return D(v - (1 << 32) if v > 0x7FFFFFFF else v)


def step(seed, state):
    """One generator step: (new state, value)."""
    if seed == 0:
        return D(0), D(0)
    if state == -1:
        i = xor32(seed, K)
    elif state == state.to_integral_value(rounding=decimal.ROUND_DOWN):
        i = xor32(state, K)
    else:
        i = CTX.multiply(state, M)
    k = CTX.divide(i, Q).to_integral_value(rounding=decimal.ROUND_DOWN)
    t = CTX.minus(CTX.subtract(CTX.multiply(k, Q), i))
    t = CTX.multiply(t, A)
    i = CTX.subtract(t, CTX.multiply(k, R))
    if i < 0:
        i = CTX.add(i, M)
    value = CTX.multiply(i, CTX.divide(D(1), M))
    return value, value


def truncate10(v):
    if v == 0:
        return v
    return decimal.Context(prec=10, rounding=decimal.ROUND_DOWN).plus(v)


def with_exponent(x, e):
    """x's 15 mantissa digits at decimal exponent e."""
    sign, digits, _ = x.as_tuple()
    return D((sign, digits, e - (len(digits) - 1)))


def exponent(x):
    return x.adjusted()


def clock_number(sec, minute, hour, day):
    digits = "%d" % (1 + sec % 9) + "".join("%02d" % f for f in (minute, hour, day, sec, minute, hour, day))
    return D("0." + digits)


def mix(r, clock, busy):
    c = CTX.divide(D(1), D(busy if busy else 7))
    sign, digits, _ = c.as_tuple()
    digits = list(digits) + [0] * (15 - len(digits))
    digits[1], digits[2] = digits[13], digits[14]
    e = exponent(r)
    c = D((0, tuple(digits), e - 14))
    t = CTX.add(clock, c)
    t = with_exponent(t, e)
    t = D((0, t.as_tuple().digits[:5], e - 4))
    return with_exponent(CTX.add(r, t), e)


def sequence(seed, count, clock=None, busy=0):
    """(value, state) pairs after RandSeed seed."""
    r = D(-1)
    out = []
    for _ in range(count):
        s = D(seed)
        if seed != 0:
            if r == -1:
                r, _ = step(s, r)
        else:
            bits = clock[0] | clock[1]
            s = D(bits if bits else 1)
            t = clock_number(*clock)
            if r == -1:
                r, _ = step(s, t)
            else:
                r = mix(r, t, busy)
        r, value = step(s, r)
        out.append((truncate10(value), r))
    return out


def check_random(probe, failures):
    lines, expected = [], []
    for seed in range(1, 10):
        lines.append("setrandomseed %d" % seed)
        expected.append(None)
        for value, state in sequence(seed, 20):
            lines += ["random", "show randResult"]
            expected += [value, state]
    clock = (37, 14, 9, 23)
    lines += ["clock %d %d %d %d" % clock, "setrandomseed 0"]
    expected += [None, None]
    for value, state in sequence(0, 20, clock):
        lines += ["random", "show randResult"]
        expected += [value, state]
    results = statprobe.run(probe, lines)
    for line, result, ref in zip(lines, results, expected):
        if ref is None:
            continue
        text = result.get("value")
        if result.get("code") != 0 or text is None or D(text) != ref:
            failures.append("%s: probe %s, model %s" % (line, result, ref))
    return len(lines)


INTEGRALS = [
    # integrand, variable, a, b, complex mode, mpmath function, a, b
    ("x^2", "0", "1", 1, lambda x: x**2, 0, 1),
    ("exp(-x^2)", "-inf", "inf", 1, lambda x: mpmath.exp(-x**2), -mpmath.inf, mpmath.inf),
    ("x^(-2)", "1", "inf", 1, lambda x: x**-2, 1, mpmath.inf),
    ("1/(1+x^2)", "-inf", "2", 1, lambda x: 1 / (1 + x**2), -mpmath.inf, 2),
    ("exp(x)", "2", "-1", 1, mpmath.exp, 2, -1),
    ("x^(1/2)", "0", "4", 1, mpmath.sqrt, 0, 4),
]


def close(value, reference, tol):
    return abs(value - reference) <= tol * max(abs(reference), mpmath.mpf("1e-30"))


def check_integrals(probe, failures):
    lines = ['integrate "%s" x %s %s 1E-5 1 %d' % (f, a, b, mode) for f, a, b, mode, *_ in INTEGRALS]
    results = statprobe.run(probe, lines)
    for line, result, (_, _, _, _, g, a, b) in zip(lines, results, INTEGRALS):
        reference = mpmath.quad(g, [a, b])
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        re, im = result["result"].strip("()").split(",")
        value = mpmath.mpc(re, im)
        if not close(value, mpmath.mpc(reference), mpmath.mpf("1e-10")):
            failures.append("%s: probe %s, reference %s" % (line, result["result"], mpmath.nstr(reference, 15)))
    return len(lines)


EXTREMA = [
    # mode, f, lo, hi, mpmath function
    (0, "x^2-3*x+1", "-5", "5", lambda x: x**2 - 3 * x + 1),
    (1, "x*(3-x)^2", "0", "2", lambda x: x * (3 - x)**2),
    (0, "x^4-2*x^2", "0", "3", lambda x: x**4 - 2 * x**2),
    (1, "x*exp(-x)", "0", "10", lambda x: x * mpmath.exp(-x)),
    (0, "exp(x)-2*x", "-1", "6", lambda x: mpmath.exp(x) - 2 * x),
    (0, "(x-1.234567)^2+2", "-100", "100", lambda x: (x - mpmath.mpf("1.234567"))**2 + 2),
]


def golden(f, lo, hi, sign):
    """The minimum of sign * f over [lo, hi] by golden-section search (unimodal f)."""
    lo, hi = mpmath.mpf(lo), mpmath.mpf(hi)
    g = (mpmath.sqrt(5) - 1) / 2
    for _ in range(300):
        c, d = hi - g * (hi - lo), lo + g * (hi - lo)
        if sign * f(c) < sign * f(d):
            hi = d
        else:
            lo = c
    return f((lo + hi) / 2)


def check_extrema(probe, failures):
    lines = ['findextremum %d "%s" x %s %s 9 1 1' % (m, f, lo, hi) for m, f, lo, hi, _ in EXTREMA]
    results = statprobe.run(probe, lines)
    for line, result, (mode, _, lo, hi, g) in zip(lines, results, EXTREMA):
        reference = golden(g, lo, hi, 1 if mode == 0 else -1)
        if result.get("code") != 0:
            failures.append("%s: %s" % (line, result))
            continue
        value = mpmath.mpf(result["y"])
        if abs(value - reference) > mpmath.mpf("1e-10") * max(1, abs(reference)):
            failures.append("%s: probe %s, reference %s" % (line, result["y"], mpmath.nstr(reference, 15)))
    return len(lines)


def main(probe):
    failures = []
    count = check_random(probe, failures)
    count += check_integrals(probe, failures)
    count += check_extrema(probe, failures)
    for failure in failures[:20]:
        print(failure)
    print("%d failures in %d lines" % (len(failures), count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
