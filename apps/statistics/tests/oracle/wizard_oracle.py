#!/usr/bin/env python3
"""The statistics wizard's calculations (`qvprobe statapp wizard`) against
SciPy.

Each case fills the shown fields of one calculation as a user types them,
runs it and compares the result rows by label: numbers to SciPy's value
within half a unit of the last digit the row shows (a row is nine places
wide), integer-valued rows exactly.

Usage: wizard_oracle.py PROBE
"""

import math
import subprocess
import sys

from scipy import stats

MARGIN = 1.000001


def z_test(mu0, sigma, mean, n):
    z = (mean - mu0) / (sigma / math.sqrt(n))
    return {"z": z, "prob": 2 * stats.norm.sf(abs(z)), "n": n}


def t_test(mu0, mean, s, n):
    t = (mean - mu0) / (s / math.sqrt(n))
    return {"t": t, "prob": stats.t.cdf(t, n - 1), "n": n}


def two_t(m1, s1, n1, m2, s2, n2, pooled):
    res = stats.ttest_ind_from_stats(m1, s1, n1, m2, s2, n2, equal_var=pooled)
    v1, v2 = s1 * s1 / n1, s2 * s2 / n2
    df = n1 + n2 - 2 if pooled else (v1 + v2) ** 2 / (v1 * v1 / (n1 - 1) + v2 * v2 / (n2 - 1))
    out = {"t": res.statistic, "prob": res.pvalue, "df": df}
    if pooled:
        out["sp"] = math.sqrt(((n1 - 1) * s1 * s1 + (n2 - 1) * s2 * s2) / (n1 + n2 - 2))
    return out


def z_interval(c, sigma, mean, n):
    half = stats.norm.ppf((1 + c) / 2) * sigma / math.sqrt(n)
    return {"Lower": mean - half, "Upper": mean + half}


def t_interval(c, mean, s, n):
    half = stats.t.ppf((1 + c) / 2, n - 1) * s / math.sqrt(n)
    return {"Lower": mean - half, "Upper": mean + half}


# (calc, input, field texts, expected rows by label)
CASES = [
    (0, 45, ["≠", "0", "1", "0.5", "10"], z_test(0, 1, 0.5, 10)),
    (0, 45, ["≠", "3", "2", "2.1", "25"], z_test(3, 2, 2.1, 25)),
    (4, 45, ["<", "2", "1.5", "1.2", "20"], t_test(2, 1.5, 1.2, 20)),
    (5, 45, ["≠", "5", "1", "10", "4", "2", "12", "On"], two_t(5, 1, 10, 4, 2, 12, True)),
    (5, 45, ["≠", "5", "1", "10", "4", "2", "12", "Off"], two_t(5, 1, 10, 4, 2, 12, False)),
    (11, 45, ["0.95", "2", "10", "16"], z_interval(0.95, 2, 10, 16)),
    (15, 45, ["0.9", "10", "3", "12"], t_interval(0.9, 10, 3, 12)),
    (17, 44, ["0.3", "1.5", "0.2"], {"prob": stats.norm.pdf(0.3, 0.2, 1.5)}),
    (18, 44, ["-1", "2", "1", "0"], {"prob": stats.norm.cdf(2) - stats.norm.cdf(-1)}),
    (19, 44, ["Left", "0.7", "2", "1"], {"x₁InvN": stats.norm.ppf(0.7, 1, 2)}),
    (20, 44, ["0.5", "7"], {"prob": stats.t.pdf(0.5, 7)}),
    (21, 44, ["-1", "2", "5"], {"prob": stats.t.cdf(2, 5) - stats.t.cdf(-1, 5)}),
    (22, 44, ["2.5", "4"], {"prob": stats.chi2.pdf(2.5, 4)}),
    (23, 44, ["0", "3", "2"], {"prob": stats.chi2.cdf(3, 2)}),
    (24, 44, ["1.2", "3", "8"], {"prob": stats.f.pdf(1.2, 3, 8)}),
    (25, 44, ["0", "2", "4", "9"], {"prob": stats.f.cdf(2, 4, 9)}),
    (26, 44, ["3", "10", "0.4"], {"prob": stats.binom.pmf(3, 10, 0.4)}),
    (27, 44, ["2", "5", "10", "0.4"], {"prob": stats.binom.cdf(5, 10, 0.4) - stats.binom.cdf(1, 10, 0.4)}),
    (28, 44, ["4", "2.5"], {"prob": stats.poisson.pmf(4, 2.5)}),
    (29, 44, ["0", "3", "2.5"], {"prob": stats.poisson.cdf(3, 2.5)}),
    (30, 44, ["3", "0.25"], {"prob": stats.geom.pmf(3, 0.25)}),
    (31, 44, ["1", "4", "0.25"], {"prob": stats.geom.cdf(4, 0.25)}),
    (33, 44, ["0.95", "6"], {"xInv": stats.t.ppf(0.05, 6)}),
    (32, 44, ["0.05", "6"], {"xInv": stats.chi2.ppf(0.95, 6)}),
]


def close(text, want):
    got = float(text.replace("E", "e"))
    if float(want).is_integer() and abs(want) < 1e9:
        return got == want
    mantissa, _, exponent = text.upper().partition("E")
    decimals = len(mantissa.partition(".")[2])
    unit = 10.0 ** (-decimals + (int(exponent) if exponent else 0))
    return abs(got - want) <= 0.5 * unit * MARGIN


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    lines = ["wizard %d %d %s" % (calc, mode, " ".join(texts)) for calc, mode, texts, _ in CASES]
    run = subprocess.run([sys.argv[1], "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True)
    blocks, current = [], None
    for line in run.stdout.splitlines():
        if line.startswith("code="):
            current = {"code": int(line[5:])}
            blocks.append(current)
        elif line.startswith("row ") and current is not None:
            parts = line.split(" ", 3)
            current[parts[2]] = parts[3] if len(parts) > 3 else ""
    failures = 0
    if len(blocks) != len(CASES):
        print("expected %d results, got %d" % (len(CASES), len(blocks)))
        return 1
    for (calc, mode, texts, want), got in zip(CASES, blocks):
        if got["code"] != 0:
            print("calc %d %s: code=%d" % (calc, texts, got["code"]))
            failures += 1
            continue
        for label, value in want.items():
            text = got.get(label)
            if text is None or not close(text, value):
                print("calc %d %s: %s = %s, want %.12g" % (calc, texts, label, text, value))
                failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
