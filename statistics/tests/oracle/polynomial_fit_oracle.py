#!/usr/bin/env python3
"""The quadratic, cubic and quartic fits of `qvprobe stat` on data far from
x = 0, and the r² the regression front gives for them, against the exact
least-squares fit in fractions.

Far from 0 the expanded coefficients cancel to far fewer digits than the
residuals need (a quartic on x near 1E6 once gave r² = -1.1E17): the front
evaluates a fit of the data in its shifted form.

Usage: polynomial_fit_oracle.py PROBE
"""

import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402


def least_squares(xs, ys, degree):
    """The exact coefficients c0..cd of the least-squares polynomial."""
    size = degree + 1
    rows = [[sum(x ** (r + c) for x in xs) for c in range(size)] + [sum(y * x ** r for x, y in zip(xs, ys))]
            for r in range(size)]
    for col in range(size):
        pivot = next(r for r in range(col, size) if rows[r][col] != 0)
        rows[col], rows[pivot] = rows[pivot], rows[col]
        for r in range(size):
            if r != col and rows[r][col] != 0:
                factor = rows[r][col] / rows[col][col]
                rows[r] = [a - factor * b for a, b in zip(rows[r], rows[col])]
    return [rows[k][size] / rows[k][k] for k in range(size)]


def r_squared(xs, ys, coefficients):
    mean = sum(ys) / len(ys)
    sse = sum((y - sum(c * x ** k for k, c in enumerate(coefficients))) ** 2 for x, y in zip(xs, ys))
    return 1 - sse / sum((y - mean) ** 2 for y in ys)


def main(probe):
    failures = []
    cases = [
        ([1990 + k for k in range(8)], ["3.1", "4.9", "8.2", "13.1", "19.8", "28.4", "39.9", "52.1"]),
        ([1000000 + k for k in range(7)], ["1", "3", "2", "5", "4", "7", "3"]),
        ([250000 + 3 * k for k in range(9)], ["10.5", "11", "13.25", "12", "15", "18.5", "17", "21", "26"]),
    ]
    for x_values, y_texts in cases:
        xs = [Fraction(v) for v in x_values]
        ys = [Fraction(t) for t in y_texts]
        x_list = "{" + ",".join(str(v) for v in x_values) + "}"
        y_list = "{" + ",".join(y_texts) + "}"
        for degree in (2, 3, 4):
            fit = statprobe.run(probe, ["polynomialregression %s %s - 0 %d" % (x_list, y_list, degree)])[0]
            names = "abcde"[: degree + 1]
            coefficients = [fit[name] for name in names]
            results = statprobe.run(probe, ["regressionresults %d %s %s - {%s} 0" % (
                degree, x_list, y_list, ",".join(coefficients))])[0]
            exact = least_squares(xs, ys, degree)
            reference = r_squared(xs, ys, exact)
            # r² keeps 13 digits of 1 - r².
            if results.get("code") != 0 or not statprobe.rel(1e-12)(results.get("r2"), reference):
                failures.append("degree %d on %s...: r2 %s vs %s" % (degree, x_values[0], results.get("r2"),
                                                                     float(reference)))
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
