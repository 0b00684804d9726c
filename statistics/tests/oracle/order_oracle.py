#!/usr/bin/env python3
"""Quartiles and median of `qvprobe stat` against a model in Python's
fractions on random lists of short decimals, in both states of the
quartiles-on-data setting (setup byte 34): the table of positions without
frequencies, integer frequencies as each value repeated that often, and
real frequencies by the cumulative relative frequency. Real frequencies are
halves of integer weights whose total divides a power of ten, so that each
relative frequency is an exact decimal. Results compare exactly (rounded to
15 digits).

Usage: order_oracle.py PROBE
"""

import fractions
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

F = fractions.Fraction


def short_decimal(rng):
    decimals = rng.randint(0, 2)
    return F(rng.randint(-999 * 10 ** decimals, 999 * 10 ** decimals), 10 ** decimals)


def text(value):
    return str(statprobe.round15(value).normalize())


def literal(values):
    return "{" + ",".join(text(v) for v in values) + "}"


def average(a, b):
    return (a + b) / 2


def table(which, xs, on_data):
    x = [None] + sorted(xs)
    n = len(xs)
    k, r = divmod(n, 4)
    if which == "median":
        return x[(n + 1) // 2] if n % 2 else average(x[n // 2], x[n // 2 + 1])
    if n <= 3:
        return x[1] if which == "first" else x[n]
    if on_data:
        return x[-(-n // 4)] if which == "first" else x[-(-3 * n // 4)]
    if which == "first":
        return average(x[k], x[k + 1]) if r <= 1 else x[k + 1]
    return {0: lambda: average(x[3 * k], x[3 * k + 1]), 1: lambda: average(x[3 * k + 1], x[3 * k + 2]),
            2: lambda: x[3 * k + 2], 3: lambda: x[3 * k + 3]}[r]()


def real_weighted(which, xs, fs, on_data):
    pairs = sorted((x, f) for x, f in zip(xs, fs) if f != 0)
    total = sum(f for _, f in pairs)
    c = F(0)
    if which == "median":
        for i, (x, f) in enumerate(pairs):
            c += f
            if c > total / 2 or i + 1 == len(pairs):
                return x
            if c == total / 2:
                return average(x, pairs[i + 1][0])
    if len(pairs) == 1:
        return pairs[0][0]
    q = F(1, 4) if which == "first" else F(3, 4)
    for i, (x, f) in enumerate(pairs):
        c += f / total
        if c > q or (c == q and on_data):
            return x
        if c == q and i + 1 < len(pairs):
            return average(x, pairs[i + 1][0])
    return None


def modes(xs, fs):
    totals = {}
    for x, f in zip(xs, fs):
        totals[x] = totals.get(x, 0) + f
    top = max(totals.values())
    return sorted(x for x, t in totals.items() if t == top), top


def check_modes(probe, data):
    """Modes by counting, with and without integer frequencies: exact."""
    lines, expected = [], []
    for xs, ints, _ in data:
        lines.append("mode %s - 0" % literal(xs))
        expected.append(modes(xs, [1] * len(xs)))
        lines.append("mode %s %s 1" % (literal(xs), literal(ints)))
        expected.append(modes(xs, ints))
    failures = []
    for line, result, (values, top) in zip(lines, statprobe.run(probe, lines), expected):
        got = result.get("modes", "{}")[1:-1].split(",")
        ok = (result.get("code") == 0 and len(got) == len(values)
              and all(statprobe.exact15(g, v) for g, v in zip(got, values))
              and statprobe.exact15(result["moden"], len(values)) and statprobe.exact15(result["modef"], top))
        if not ok:
            failures.append("%s: %s, modes %s frequency %s" % (line, result, literal(values), text(top)))
    return failures, len(lines)


COEFFICIENTS = ["6.936233982E-13", "3.657763036E-11", "-3.231081277E-9", "8.360937017E-8", "-1.04527497E-6",
                "5.824238515E-6", "6.841218299E-6", "-2.250947176E-4", "-8.364353589E-4", "3.706987906E-2",
                "1.570796288"]


def approx_score(p):
    """The plot's score polynomial evaluated in mpmath at 40 digits."""
    import mpmath
    mpmath.mp.dps = 40
    p = mpmath.mpf(p.numerator) / p.denominator
    q = 1 - p
    y = -mpmath.log(4 * p * q)
    s = mpmath.mpf(0)
    for c in COEFFICIENTS:
        s = (s + mpmath.mpf(c)) * y
    z = mpmath.sqrt(s)
    return -z if q >= 0.5 else z


def check_scores(probe, rng):
    """Scores of short-decimal p against the polynomial: rel 1E-13."""
    ps = []
    while len(ps) < 200:
        p = F(rng.randint(1, 99999), 100000)
        if abs(p - F(1, 2)) > F(1, 100):
            ps.append(p)
    lines = ["normalscore %s" % text(p) for p in ps]
    failures = []
    for line, result, p in zip(lines, statprobe.run(probe, lines), ps):
        reference = approx_score(p)
        if result.get("code") != 0 or not statprobe.rel(1e-13)(result["z"], reference):
            failures.append("%s: %s, polynomial %s" % (line, result, reference))
    return failures, len(lines)


def median(values):
    v = sorted(values)
    m = len(v)
    return v[m // 2] if m % 2 else (v[m // 2 - 1] + v[m // 2]) / 2


def medmed_model(xs, ys):
    """The resistant line's groups (ties kept together) and line in fractions."""
    points = sorted(zip(xs, ys), key=lambda p: p[0])
    x = [p[0] for p in points]
    m = len(x)
    q, r = divmod(m, 3)
    g = q + 1 if r == 2 else q

    def run(k):
        j = k - 1
        while j >= 0 and x[j] == x[k]:
            j -= 1
        e = k + 1
        while e < m and x[e] == x[k]:
            e += 1
        return j, e
    j, k = run(g)
    if k == m:
        return None
    d_low, d_high = g - (j + 1), k - g
    edge1 = j + 1 if d_low < d_high or (d_low == d_high and r == 2) else k
    j, k = run(m - g)
    if j == -1:
        return None
    d_low, d_high = (m - g) - (j + 1), k - (m - g)
    edge2 = j + 1 if d_low < d_high or (d_low == d_high and r != 2) else k
    if edge1 <= 0 or edge2 >= m or edge1 >= edge2:
        return None
    groups = [points[0:edge1], points[edge1:edge2], points[edge2:]]
    (x1, y1), (x2, y2), (x3, y3) = [(median([p[0] for p in grp]), median([p[1] for p in grp])) for grp in groups]
    a = (y3 - y1) / (x3 - x1)
    b = (2 * (y1 - a * x1) + (y2 - a * x2)) / 3
    return {"a": a, "b": b, "x1": x1, "y1": y1, "x2": x2, "y2": y2, "x3": x3, "y3": y3}


def check_medmed(probe, data):
    """The median-median line without frequencies: ulps15(2), b within 1E-13 of its terms."""
    lines, expected = [], []
    for xs, _, _ in data:
        if len(xs) < 3:
            continue
        ys = [x * 2 + F(i % 5) for i, x in enumerate(xs)]
        lines.append("medmedline %s %s - 0" % (literal(xs), literal(ys)))
        expected.append(medmed_model(xs, ys))
    failures = []
    for line, result, model in zip(lines, statprobe.run(probe, lines), expected):
        if model is None:
            ok = result.get("code") == 53
        else:
            # b subtracts a x2 from a mean of similar size: its error is
            # bounded by the terms' size, not by b's own.
            scale = abs(model["a"] * model["x1"]) + abs(model["a"] * model["x2"]) + abs(model["y1"]) + abs(model["y2"])
            ok = (result.get("code") == 0 and all(statprobe.ulps15(2)(result[k], v) for k, v in model.items() if k != "b")
                  and abs(F(result["b"]) - model["b"]) <= scale * F(1, 10 ** 13))
        if not ok:
            failures.append("%s: %s, model %s" % (line, result, model))
    return failures, len(lines)


def check_medmed_integer_frequencies(probe, data):
    """With integer frequencies, the line of each point repeated that often."""
    lines, expected = [], []
    for xs, ints, _ in data:
        ys = [x * 3 - F(i % 4) for i, x in enumerate(xs)]
        kept = [(x, y, f) for x, y, f in zip(xs, ys, ints) if f != 0]
        lines.append("medmedline %s %s %s 1" % (literal(xs), literal(ys), literal(ints)))
        if len(kept) < 3:
            expected.append(None)
            continue
        repeated = [(x, y) for x, y, f in kept for _ in range(int(f))]
        expected.append(medmed_model([p[0] for p in repeated], [p[1] for p in repeated]))
    failures = []
    for line, result, model in zip(lines, statprobe.run(probe, lines), expected):
        if model is None:
            ok = result.get("code") == 53
        else:
            scale = abs(model["a"] * model["x1"]) + abs(model["a"] * model["x2"]) + abs(model["y1"]) + abs(model["y2"])
            ok = (result.get("code") == 0 and all(statprobe.ulps15(2)(result[k], v) for k, v in model.items() if k != "b")
                  and abs(F(result["b"]) - model["b"]) <= scale * F(1, 10 ** 13))
        if not ok:
            failures.append("%s: %s, model %s" % (line, result, model))
    return failures, len(lines)


def cases(rng):
    result = []
    for _ in range(200):
        n = rng.randint(1, 12)
        xs = [short_decimal(rng) for _ in range(n)]
        if rng.random() < 0.3:
            xs = [rng.choice(xs) for _ in range(n)]  # ties
        ints = [F(rng.randint(0, 3)) for _ in range(n)]
        ints[rng.randrange(n)] = F(rng.randint(1, 3))
        total = rng.choice([4, 5, 8, 10, 16, 20, 25, 40, 50])
        weights = [0] * n
        for _ in range(total):
            weights[rng.randrange(n)] += 1
        if n > 1 and all(w % 2 == 0 for w in weights):  # make them real: move one unit
            j = next(i for i, w in enumerate(weights) if w)
            weights[j] -= 1
            weights[(j + 1) % n] += 1
        reals = [F(w, 2) for w in weights]
        result.append((xs, ints, reals))
    return result


def main(probe):
    rng = random.Random(70)
    data = cases(rng)
    failures = []
    count = 0
    for on_data in (0, 1):
        lines = ["setup 34 %d" % on_data]
        expected = [None]
        for xs, ints, reals in data:
            for which in ("first", "median", "third"):
                name = {"first": "firstquartile", "median": "median", "third": "thirdquartile"}[which]
                lines.append("%s %s" % (name, literal(xs)))
                expected.append(table(which, xs, on_data))
                lines.append("%sfreq %s %s" % (name, literal(xs), literal(ints)))
                repeated = [x for x, f in zip(xs, ints) for _ in range(int(f))]
                expected.append(table(which, repeated, on_data))
                lines.append("%sfreq %s %s" % (name, literal(xs), literal(reals)))
                expected.append(real_weighted(which, xs, reals, on_data))
        results = statprobe.run(probe, lines)
        for line, result, reference in zip(lines[1:], results[1:], expected[1:]):
            count += 1
            if reference is None:
                ok = result.get("code") == 1
            else:
                ok = result.get("code") == 0 and statprobe.exact15(result["result"], reference)
            if not ok:
                failures.append("flag %d: %s: %s, model %s" % (on_data, line, result,
                                                                  "9" if reference is None else text(reference)))
    mode_failures, mode_count = check_modes(probe, data)
    failures += mode_failures
    count += mode_count
    line_failures, line_count = check_medmed(probe, data)
    failures += line_failures
    count += line_count
    line_failures, line_count = check_medmed_integer_frequencies(probe, data)
    failures += line_failures
    count += line_count
    score_failures, score_count = check_scores(probe, rng)
    failures += score_failures
    count += score_count
    for failure in failures[:20]:
        print(failure)
    print("%d failures in %d lines" % (len(failures), count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
