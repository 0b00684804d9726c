#!/usr/bin/env python3
"""The chi-square tests and the one- and two-way analyses of variance of
`qvprobe stat` against exact fractions (contributions, expected counts,
chi-square, sums of squares and F ratios), mpmath at 30 digits for the
p-values (gammainc, betainc) and a least-squares fit at 40 digits of the
same effect coding for unbalanced two-way layouts, with SciPy
(stats.chisquare, chi2_contingency, f_oneway) on the same data.

Rules: statistics and chi-square p-values rel 1E-12 (p also 1E-13
absolute, as the chi-square distribution's own check); sums of squares of
the two-way analysis, which come from Householder reflections, rel 1E-10
(5E-13 absolute on a sum that cancels to 0); p-values through the F
distribution carry the precision of the incomplete beta's continued
fraction: rel 1E-9. SciPy works in doubles: rel 1E-9. The two-way analysis
of the same observations in another order gives sums of squares within
1E-13 of the total sum of squares (each is a difference of residual sums
of that size), and F and p by the rules above.

Usage: anova_oracle.py PROBE
"""

import os
import random
import sys
from fractions import Fraction

import mpmath
from scipy import stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402
from inference_oracle import M, Oracle, close, f_tail  # noqa: E402

mpmath.mp.dps = 30


def rel(r, absolute=0):
    return lambda v, ref: close(v, ref, r, absolute)


def q(v):
    return M(v.numerator) / v.denominator


def lit(xs):
    return "{" + ",".join(str(x) for x in xs) + "}"


def mlit(rows):
    return "[" + ",".join(lit(r).replace("{", "[").replace("}", "]") for r in rows) + "]"


def elements(text):
    return text.strip("{}[]").replace("[", "").replace("]", "").split(",")


def each_case(o, cases):
    """Runs (line, checks) pairs in one probe run; checks(words, result)."""
    table = {tuple(line.split()[1:]): checks for line, checks in cases}

    def run(a, r):
        # Exact references as 30-digit numbers, which the failure text prints.
        return [(what, q(ref) if isinstance(ref, Fraction) else ref, compare)
                for what, ref, compare in table[tuple(a)](a, r)]
    o.each([line for line, _ in cases], run)


def chi_tail(chi, df):
    return mpmath.gammainc(M(df) / 2, q(chi) / 2, mpmath.inf, regularized=True)


def goodness_of_fit(o):
    cases = [([10, 20, 30], [20, 20, 20], 2), ([12, 7, 30, 51], ["12.5", "9.5", "28.25", "49.75"], 3),
             ([0, 3, 1, 8, 4], [2, 2, 3, 5, 4], 4), ([105, 95], [100, 100], 1),
             ([3, 9, 14, 20, 5, 1], ["4.2", "8.8", "13", "18.5", "6.1", "1.4"], 2)]

    def check(c):
        obs, exp, df = c
        fo, fe = [Fraction(x) for x in obs], [Fraction(x) for x in exp]
        contrib = [(x - e) ** 2 / e for x, e in zip(fo, fe)]
        chi = sum(contrib)

        def compare(a, r):
            out = [("chi", chi, rel(1e-12)), ("p", chi_tail(chi, df), rel(1e-12, 1e-13)), ("df", df, rel(0))]
            values = elements(r["contrib"])
            if len(values) != len(contrib) or not all(rel(1e-12)(v, x) for v, x in zip(values, contrib)):
                o.failures.append("chigoftest %s: contrib=%s vs %s" % (a, r["contrib"], [str(x) for x in contrib]))
            # SciPy where both totals agree (its df is the number of
            # categories - 1 - ddof).
            if sum(fo) == sum(fe):
                ref = stats.chisquare([float(x) for x in fo], [float(x) for x in fe], ddof=len(obs) - 1 - df)
                out += [("chi", ref.statistic, rel(1e-9)), ("p", ref.pvalue, rel(1e-9, 1e-15))]
            return out
        return compare
    each_case(o, [("chigoftest %s %s %d" % (lit(c[0]), lit(c[1]), c[2]), check(c)) for c in cases])


def independence(o):
    tables = [[[10, 20], [30, 40]], [[12, 3], [4, 9]], [[25, 17, 9], [11, 30, 22], [5, 8, 40]],
              [[1, 2, 3, 4], [5, 6, 7, 9]], [[120, 80], [90, 110], [60, 140], [100, 100]],
              [[3, 0, 5], [2, 7, 1]]]

    def check(t):
        rows, cols = len(t), len(t[0])
        rs = [sum(r) for r in t]
        cs = [sum(t[i][j] for i in range(rows)) for j in range(cols)]
        n = sum(rs)
        e = [[Fraction(rs[i] * cs[j], n) for j in range(cols)] for i in range(rows)]
        chi = sum((t[i][j] - e[i][j]) ** 2 / e[i][j] for i in range(rows) for j in range(cols))
        df = (rows - 1) * (cols - 1)
        ref = stats.chi2_contingency(t, correction=False)

        def compare(a, r):
            out = [("chi", chi, rel(1e-12)), ("p", chi_tail(chi, df), rel(1e-12, 1e-13)), ("df", df, rel(0)),
                   ("chi", ref[0], rel(1e-9)), ("p", ref[1], rel(1e-9, 1e-15))]
            values = elements(r["expected"])
            flat = [x for row in e for x in row]
            if len(values) != len(flat) or not all(rel(1e-12)(v, x) for v, x in zip(values, flat)):
                o.failures.append("chitest %s: expected=%s vs %s" % (a, r["expected"], [str(x) for x in flat]))
            return out
        return compare
    each_case(o, [("chitest %s" % mlit(t), check(t)) for t in tables])


def one_way(o):
    cases = [([1, 1, 2, 2], [1, 3, 5, 7]),
             ([1, 2, 3, 1, 2, 3, 1, 2, 3, 3], ["12.5", "14.1", "9.8", "11.9", "15.3", "10.4", "13.2", "13.8", "9.1", "10.9"]),
             ([5, 5, 5, 7, 7, 9, 9, 9, 9], ["2.25", "3.5", "1.75", "6", "5.5", "4", "4.75", "3.25", "5"]),
             ([1, 2, 1, 2, 1, 2], [10, 10.5, 11, 10.25, 9, 10.75])]

    def check(c):
        factor, data = c
        groups = {}
        for f, y in zip(factor, data):
            groups.setdefault(f, []).append(Fraction(str(y)))
        ys = [y for g in groups.values() for y in g]
        grand = sum(ys) / len(ys)
        ass = sum(len(g) * (sum(g) / len(g) - grand) ** 2 for g in groups.values())
        ess = sum((y - sum(g) / len(g)) ** 2 for g in groups.values() for y in g)
        adf, edf = len(groups) - 1, len(ys) - len(groups)
        f = (ass / adf) / (ess / edf)
        ref = stats.f_oneway(*[[float(y) for y in g] for g in groups.values()])

        def compare(a, r):
            return [("adf", adf, rel(0)), ("ass", ass, rel(1e-12)), ("ams", ass / adf, rel(1e-12)),
                    ("af", f, rel(1e-12)), ("ap", f_tail(q(f), adf, edf), rel(1e-9)), ("errdf", edf, rel(0)),
                    ("errss", ess, rel(1e-12)), ("errms", ess / edf, rel(1e-12)),
                    ("af", ref.statistic, rel(1e-9)), ("ap", ref.pvalue, rel(1e-9))]
        return compare
    each_case(o, [("onewayanova %s %s" % (lit(c[0]), lit(c[1])), check(c)) for c in cases])
    # p of F(1, 2) at 8 is 1 - sqrt(0.8): within 1E-13.
    o.each(["onewayanova {1,1,2,2} {1,3,5,7}"],
           lambda a, r: [("ap", 1 - mpmath.sqrt(M("0.8")), lambda v, ref: close(v, ref, 0, 1e-13))])


def effect_row(a, b, p, qq):
    ab = [1 if a == s + 1 else 0 for s in range(p - 1)] if a < p else [-1] * (p - 1)
    bb = [1 if b == t + 1 else 0 for t in range(qq - 1)] if b < qq else [-1] * (qq - 1)
    return [1] + [bb[t] * ab[s] for t in range(qq - 1) for s in range(p - 1)] + ab + bb


def rss(x, y):
    """The residual sum of squares of the least-squares fit at 40 digits."""
    with mpmath.workdps(40):
        xm, ym = mpmath.matrix(x), mpmath.matrix(y)
        beta = mpmath.lu_solve(xm.T * xm, xm.T * ym)
        r = ym - xm * beta
        return sum(v * v for v in r)


def two_way_reference(fa, fb, data):
    """The sums of squares by the models of the effect coding; exact for
    balanced layouts and the no-repetition case."""
    la, lb = sorted(set(fa)), sorted(set(fb))
    p, qq = len(la), len(lb)
    n, m, w = len(data), p * qq, (p - 1) * (qq - 1)
    rows = [effect_row(la.index(a) + 1, lb.index(b) + 1, p, qq) for a, b in zip(fa, fb)]
    y = [M(str(v)) for v in data]
    cols = lambda keep: [[r[c] for c in keep] for r in rows]  # noqa: E731
    inter, ablock, bblock = list(range(1, 1 + w)), list(range(1 + w, w + p)), list(range(w + p, m))
    main = rss(cols([0] + ablock + bblock), y)
    no_a = rss(cols([0] + inter + bblock), y)
    no_b = rss(cols([0] + inter + ablock), y)
    norep = n == m
    full = M(0) if norep else rss(cols(list(range(m))), y)
    if norep:
        return {"norep": 1, "adf": p - 1, "ass": no_a, "bdf": qq - 1, "bss": no_b, "abdf": 0, "abss": 0,
                "errdf": w, "errss": main}
    return {"norep": 0, "adf": p - 1, "ass": no_a - full, "bdf": qq - 1, "bss": no_b - full, "abdf": w,
            "abss": main - full, "errdf": n - m, "errss": full}


def balanced_sums(fa, fb, data):
    """Textbook sums of squares of a balanced layout in fractions."""
    la, lb = sorted(set(fa)), sorted(set(fb))
    y = [Fraction(str(v)) for v in data]
    mean = lambda vs: sum(vs) / len(vs)  # noqa: E731
    grand = mean(y)
    ma = {a: mean([v for v, x in zip(y, fa) if x == a]) for a in la}
    mb = {b: mean([v for v, x in zip(y, fb) if x == b]) for b in lb}
    cell = {(a, b): mean([v for v, x, z in zip(y, fa, fb) if x == a and z == b]) for a in la for b in lb}
    ss = {"ass": sum((ma[a] - grand) ** 2 for a in fa), "bss": sum((mb[b] - grand) ** 2 for b in fb),
          "abss": sum((cell[a, b] - ma[a] - mb[b] + grand) ** 2 for a, b in zip(fa, fb))}
    ss["errss"] = sum((v - cell[a, b]) ** 2 for v, a, b in zip(y, fa, fb))
    if len(y) == len(la) * len(lb):
        ss["errss"], ss["abss"] = ss["abss"], 0
    return ss


def two_way(o):
    random.seed(66)
    layouts = []
    # Balanced: 2 x 2 one per cell, 2 x 2 x 2, 3 x 2 x 3, 3 x 4 one per cell.
    layouts.append(([1, 1, 2, 2], [1, 2, 1, 2], [1, 2, 3, 5]))
    layouts.append(([1, 1, 1, 1, 2, 2, 2, 2], [1, 1, 2, 2, 1, 1, 2, 2], [1, 2, 3, 5, 4, 6, 8, 9]))
    fa, fb = [a for a in (1, 2, 3) for b in (10, 20) for _ in range(3)], [b for a in (1, 2, 3) for b in (10, 20) for _ in range(3)]
    layouts.append((fa, fb, ["%.2f" % random.uniform(5, 15) for _ in fa]))
    fa, fb = [a for a in (0.5, 1.5, 2.5) for b in (1, 2, 3, 4)], [b for a in (0.5, 1.5, 2.5) for b in (1, 2, 3, 4)]
    layouts.append((fa, fb, ["%.1f" % random.uniform(-20, 20) for _ in fa]))
    balanced = len(layouts)
    # Unbalanced 3 x 2 layouts with cells of 1 to 3 observations.
    for sizes in ([[1, 2], [3, 1], [2, 2]], [[3, 3], [1, 2], [2, 1]], [[2, 1], [1, 3], [3, 2]]):
        fa, fb = [], []
        for i, a in enumerate((1, 2, 3)):
            for j, b in enumerate((7, 8)):
                fa += [a] * sizes[i][j]
                fb += [b] * sizes[i][j]
        layouts.append((fa, fb, ["%.2f" % random.uniform(0, 30) for _ in fa]))

    cases, pairs = [], []
    for k, (fa, fb, data) in enumerate(layouts):
        ref = two_way_reference(fa, fb, data)
        exact = balanced_sums(fa, fb, data) if k < balanced else {}

        def compare(a, r, ref=ref, exact=exact):
            ssrel = rel(1e-10, 5e-13)
            out = [("norep", ref["norep"], lambda v, x: int(v) == x)]
            for f in ("adf", "bdf", "abdf", "errdf"):
                out.append((f, ref[f], rel(0)))
            for f in ("ass", "bss", "abss", "errss"):
                out.append((f, ref[f], ssrel))
                if f in exact:
                    out.append((f, exact[f], ssrel))
            ems = ref["errss"] / ref["errdf"]
            for e in ("a", "b", "ab"):
                if ref[e + "df"] == 0:
                    continue
                ms = ref[e + "ss"] / ref[e + "df"]
                out += [(e + "ms", ms, ssrel), (e + "f", ms / ems, rel(1e-10)),
                        (e + "p", f_tail(ms / ems, ref[e + "df"], ref["errdf"]), rel(1e-9))]
            out.append(("errms", ems, ssrel))
            return out
        line = "twowayanova %s %s %s" % (lit(fa), lit(fb), lit(data))
        cases.append((line, compare))
        # The same observations in another order.
        order = list(range(len(data)))
        random.shuffle(order)
        pairs += [line, "twowayanova %s %s %s" % (lit([fa[i] for i in order]), lit([fb[i] for i in order]),
                                                  lit([data[i] for i in order]))]
    each_case(o, cases)

    results = statprobe.run(o.probe, pairs)
    for k in range(len(layouts)):
        first, second = results[2 * k], results[2 * k + 1]
        # Each sum of squares is a difference of residual sums, whose last
        # digits are at the scale of the total sum of squares: 1E-13 of it
        # (the reflections, scaled with a 14-digit root of 2, keep about
        # 13 digits of a residual sum); ratios and p-values as above.
        total = sum(statprobe.to_decimal(first[f]) for f in ("ass", "bss", "abss", "errss"))
        unit = statprobe.decimal.Decimal("1E-13") * total
        for f, v in first.items():
            if f == "code":
                continue
            if f.endswith("ss"):
                same = abs(statprobe.to_decimal(second.get(f)) - statprobe.to_decimal(v)) <= unit
            elif f.endswith("p"):
                same = rel(1e-9)(second.get(f), statprobe.to_decimal(v))
            else:
                same = rel(1e-10)(second.get(f), statprobe.to_decimal(v))
            if not same:
                o.failures.append("shuffled layout %d: %s=%s vs %s" % (k, f, second.get(f), v))


def main(probe):
    o = Oracle(probe)
    goodness_of_fit(o)
    independence(o)
    one_way(o)
    two_way(o)
    for failure in o.failures[:40]:
        print(failure)
    print("%d failures" % len(o.failures))
    return 1 if o.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
