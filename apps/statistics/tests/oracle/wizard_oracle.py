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

import numpy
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


def one_way(*groups):
    res = stats.f_oneway(*groups)
    values = [x for g in groups for x in g]
    grand = sum(values) / len(values)
    ss_a = sum(len(g) * (sum(g) / len(g) - grand) ** 2 for g in groups)
    ss_e = sum((x - sum(g) / len(g)) ** 2 for g in groups for x in g)
    df_a, df_e = len(groups) - 1, len(values) - len(groups)
    return {"A df": df_a, "Errdf": df_e, "A SS": ss_a, "ErrSS": ss_e, "A MS": ss_a / df_a, "ErrMS": ss_e / df_e,
            "A F": res.statistic, "A p": res.pvalue}


def two_way(cells):
    """cells[i][j]: the values of level i of A and level j of B, all cells
    of one size n; n = 1 leaves out the interaction."""
    cube = numpy.array(cells, dtype=float)
    a, b, n = cube.shape
    grand = cube.mean()
    mean_a, mean_b, mean_ab = cube.mean(axis=(1, 2)), cube.mean(axis=(0, 2)), cube.mean(axis=2)
    ss_a = b * n * ((mean_a - grand) ** 2).sum()
    ss_b = a * n * ((mean_b - grand) ** 2).sum()
    inter = mean_ab - mean_a[:, None] - mean_b[None, :] + grand
    df_a, df_b = a - 1, b - 1
    rows = {"A df": df_a, "B df": df_b, "A SS": ss_a, "B SS": ss_b}
    if n == 1:
        ss_e, df_e = n * (inter ** 2).sum(), df_a * df_b
    else:
        ss_ab, df_ab = n * (inter ** 2).sum(), df_a * df_b
        ss_e, df_e = ((cube - mean_ab[:, :, None]) ** 2).sum(), a * b * (n - 1)
        f_ab = (ss_ab / df_ab) / (ss_e / df_e)
        rows.update({"AB df": df_ab, "AB SS": ss_ab, "AB MS": ss_ab / df_ab, "AB F": f_ab,
                     "AB p": stats.f.sf(f_ab, df_ab, df_e)})
    ms_e = ss_e / df_e
    f_a, f_b = (ss_a / df_a) / ms_e, (ss_b / df_b) / ms_e
    rows.update({"Errdf": df_e, "ErrSS": ss_e, "ErrMS": ms_e, "A MS": ss_a / df_a, "B MS": ss_b / df_b, "A F": f_a,
                 "B F": f_b, "A p": stats.f.sf(f_a, df_a, df_e), "B p": stats.f.sf(f_b, df_b, df_e)})
    return rows


def inverse_discrete(cdf, p, step, first=0):
    """xInv, the smallest k with cdf(k) >= p, and the rounding rows: shown
    (the step in the label, the inverse for p - step) exactly when the
    inverse for p - step differs."""
    def inverse(q):
        k = first
        while cdf(k) < q * (1 - 1e-12):
            k += 1
        return k

    x1, x2 = inverse(p), inverse(p - float(step))
    if x1 == x2:
        return {"xInv": x1, "----------": None, "*xInv": None}
    return {"xInv": x1, "----------": "", "prob-" + step: "prob-" + step, "*xInv": x2}


def chi_test(rows):
    chi2, p, df, _ = stats.chi2_contingency(rows, correction=False)
    return {"χ²": chi2, "prob": p, "df": df}


def chi_gof(observed, expected, df):
    chi2 = sum((o - e) ** 2 / e for o, e in zip(observed, expected))
    return {"χ²": chi2, "prob": stats.chi2.sf(chi2, df), "df": df}


# The matrices of the chi-squared cases.
MATRICES = {"m22": [[10, 20], [30, 25]], "m23": [[12, 7, 9], [5, 11, 14]]}

# The lists the ANOVA cases read, stored before the cases run.
LISTS = {
    "list1": [1, 2, 3, 4], "list2": [2, 4, 5, 7], "list3": [6, 5, 8, 9, 10], "list4": [3.5, 1.25, 2],
    "list5": [7, 3, 4, 6], "list6": [5, 9, 2, 8],
    "main\\c1": [3], "main\\c2": [5], "main\\c3": [4], "main\\c4": [8], "main\\c5": [7], "main\\c6": [12],
}
L = LISTS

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
    (35, 44, ["0.35", "10", "0.4"], inverse_discrete(lambda k: stats.binom.cdf(k, 10, 0.4), 0.35, "0.01")),
    (36, 44, ["0.5", "3"], inverse_discrete(lambda k: stats.poisson.cdf(k, 3), 0.5, "0.1")),
    (36, 44, ["0.95", "2.5"], inverse_discrete(lambda k: stats.poisson.cdf(k, 2.5), 0.95, "0.01")),
    (37, 44, ["0.75", "0.5"], inverse_discrete(lambda k: stats.geom.cdf(k, 0.5), 0.75, "0.01", first=1)),
    (37, 44, ["0.3", "0.3"], inverse_discrete(lambda k: stats.geom.cdf(k, 0.3), 0.3, "0.1", first=1)),
    (55, 44, ["0.5", "5", "10", "20"], inverse_discrete(lambda k: stats.hypergeom.cdf(k, 20, 10, 5), 0.5, "0.1")),
    (55, 44, ["0.9", "8", "6", "30"], inverse_discrete(lambda k: stats.hypergeom.cdf(k, 30, 6, 8), 0.9, "0.1")),
    (7, 44, ["m22"], chi_test(MATRICES["m22"])),
    (7, 44, ["m23"], chi_test(MATRICES["m23"])),
    # The goodness-of-fit test reads its observed and expected lists by name.
    (56, 44, ["list1", "list2", "2"], chi_gof(L["list1"], L["list2"], 2)),
    (56, 44, ["list5", "list6", "3"], chi_gof(L["list5"], L["list6"], 3)),
    (9, 44, ["list1", "list2", "list3", "Off", "Off", "Off"], one_way(L["list1"], L["list2"], L["list3"])),
    (9, 44, ["Off", "list4", "Off", "list1", "list3"], one_way(L["list4"], L["list1"], L["list3"])),
    (10, 0, ["2", "2", "list1", "list2", "list5", "list6"],
     two_way([[L["list1"], L["list2"]], [L["list5"], L["list6"]]])),
    (10, 0, ["2", "3", "main\\c1", "main\\c2", "main\\c3", "main\\c4", "main\\c5", "main\\c6"],
     two_way([[[3], [5], [4]], [[8], [7], [12]]])),
]


def close(text, want):
    text = text.replace("ᴱ", "E")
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
    lines = ["let %s {%s}" % (name, ",".join(str(x) for x in values)) for name, values in LISTS.items()]
    lines += ["let %s [%s]" % (name, ",".join("[%s]" % ",".join(str(x) for x in row) for row in rows))
              for name, rows in MATRICES.items()]
    lines += ["wizard %d %d %s" % (calc, mode, " ".join(texts)) for calc, mode, texts, _ in CASES]
    run = subprocess.run([sys.argv[1], "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True)
    blocks, current = [], None
    for line in run.stdout.splitlines():
        if line.startswith("code="):
            current = {"code": int(line[5:])}
            blocks.append(current)
        elif line.startswith("row ") and current is not None:
            # Labels may hold blanks ("A df"), values never do.
            label, _, value = line.split(" ", 2)[2].rpartition(" ")
            current[label] = value
    failures = 0
    setup = len(LISTS) + len(MATRICES)
    stored, blocks = blocks[:setup], blocks[setup:]
    if any(block["code"] != 0 for block in stored):
        print("storing the lists failed")
        return 1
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
            if value is None:
                if text is not None:
                    print("calc %d %s: row %s shown" % (calc, texts, label))
                    failures += 1
                continue
            if isinstance(value, str):
                if text != value:
                    print("calc %d %s: %s = %s, want %s" % (calc, texts, label, text, value))
                    failures += 1
                continue
            if text is None or not close(text, value):
                print("calc %d %s: %s = %s, want %.12g" % (calc, texts, label, text, value))
                failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
