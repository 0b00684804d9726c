#!/usr/bin/python3
"""Differential test of the financial engine through `qvprobe fin`.

Usage: financial_oracle.py QVPROBE [--seed S]

- Compound interest: PV, PMT and FV solves, the residual (code 38) and n
  against the closed forms in Python's decimal at 30 digits (payments at
  the end and the beginning, P/Y and C/Y conversions, the three odd-period
  settings for fractional n); rate solves against the known rate and by the
  residual at the solved rate; n of near-perpetuities (a payment a little
  above the interest of PV) and n at small rates a period to 1e-10; n
  where 1 + i rounds to 1, and error 27 for a ratio of 0.
- Cash flows: NPV and NFV in decimal; IRR against mpmath.findroot.
- Amortisation: the schedule walked in decimal (BAL, INT, PRN, sums).
- Interest conversion: EFF and APR in decimal.
- Days: 500 random pairs of dates in 1901-2099 against datetime.date, and
  shifted dates against datetime arithmetic (out of range: status 15).
Agreement to 1e-9 relative (relative to the size of the values involved).
"""

import argparse
import datetime
import random
import sys
from decimal import ROUND_DOWN, ROUND_HALF_EVEN, ROUND_UP, Decimal, localcontext

import mpmath

from fin_oracle_common import Checker, fmt, outputs, run_probe


def period_rate(rate, py, cy):
    if py == 1 and cy == 1:
        return rate / 100
    j = rate / (100 * cy)
    ratio = Decimal(cy) / Decimal(py)
    return j if ratio == 1 else (1 + j) ** ratio - 1


def residual(n, i, pv, pmt, fv, s, odd):
    """The balance equation in its positive-rate form."""
    big_n = n if odd == 2 else Decimal(int(n))
    phi = n - int(n)
    v = 1 + i
    if odd == 0:
        p = v ** phi
    elif odd == 1:
        p = 1 + i * phi
    else:
        p = Decimal(1)
    a = (1 - v ** -(big_n - s)) / i + s
    f = v ** -big_n
    return pv * p, pmt * a, fv * f, (p, a, f)


def tvm_cases(rng):
    cases = []
    for _ in range(400):
        py = rng.choice([1, 1, 4, 12])
        cy = rng.choice([1, py, 12, 4])
        s = rng.choice([0, 1])
        odd = rng.choice([0, 1, 2])
        n = Decimal(rng.choice([rng.randint(1, 360), fmt(rng.uniform(1, 100), 4)]))
        # n times the rate per period at most 2: the values stay well conditioned
        # (no near-perpetuities whose future value is a small difference).
        top = min(20.0, 200.0 * min(py, cy) / float(n))
        rate = Decimal(fmt(rng.uniform(min(0.5, top / 2), top), 6))
        pv = Decimal(fmt(rng.uniform(1000, 100000), 8))
        fv = Decimal(fmt(-rng.uniform(0, 50000), 8)) if rng.random() < 0.5 else Decimal(0)
        cases.append((n, rate, pv, fv, py, cy, s, odd))
    return cases


def check_tvm(probe, rng, check):
    lines, wants = [], []
    for n, rate, pv, fv, py, cy, s, odd in tvm_cases(rng):
        i = period_rate(rate, py, cy)
        tpv, _, tfv, (p, a, f) = residual(n, i, pv, Decimal(0), fv, s, odd)
        pmt = -(tpv + tfv) / a
        pmt_text = fmt(pmt, 12)
        pmt_r = Decimal(pmt_text)
        scale = abs(pv) + abs(fv) + abs(pmt_r) * n
        args = "%s %s %s %s %s %d %d %d %d" % (n, rate, pv, pmt_text, fv, py, cy, s, odd)
        lines.append("compoundinterest 36 " + args)
        wants.append(("PMT " + args, pmt, scale))
        tpv, tpmt, tfv, (p, a, f) = residual(n, i, pv, pmt_r, fv, s, odd)
        lines.append("compoundinterest 35 " + args)
        wants.append(("PV " + args, -(tpmt + tfv) / p, scale))
        lines.append("compoundinterest 37 " + args)
        wants.append(("FV " + args, -(tpv + tpmt) / f, scale))
        lines.append("compoundinterest 38 " + args)
        wants.append(("residual " + args, tpv + tpmt + tfv, scale))
        if n == int(n) and f > Decimal("1e-3"):
            # (n is ill-conditioned where the annuity is nearly a perpetuity.)
            lines.append("compoundinterest 33 0 %s %s %s %s %d %d %d %d" % (rate, pv, pmt_text, fv, py, cy, s, odd))
            # n from the closed form at the rounded payment.
            a0 = pmt_r * (1 + i * s)
            n_want = ((a0 - fv * i) / (a0 + pv * i)).ln() / (1 + i).ln()
            wants.append(("n " + args, n_want, n))
            if n * pmt_r + pv + fv == 0:
                continue  # every rate balances (one payment at the beginning)
            lines.append("compoundinterest 34 %s 0 %s %s %s %d %d %d %d" % (n, pv, pmt_text, fv, py, cy, s, odd))
            wants.append(("rate " + args, ("rate", n, pv, pmt_r, fv, py, cy, s, odd, rate), rate))
    for line, (what, want, scale), out in zip(lines, wants, run_probe(probe, lines)):
        status, values = outputs(out)
        got = values[0] if status == 0 else None
        if isinstance(want, tuple):
            _, n, pv, pmt, fv, py, cy, s, odd, rate = want
            check.close(what, got, rate, Decimal(0))
            if got is not None:
                i = period_rate(got, py, cy)
                tpv, tpmt, tfv, _ = residual(n, i, pv, pmt, fv, s, odd)
                check.close("residual at the solved " + what, tpv + tpmt + tfv, Decimal(0),
                            abs(pv) + abs(fv) + abs(pmt) * n)
        else:
            check.close(what, got, want, scale)


def check_near_perpetuities(probe, rng, check):
    """n where the payment is a little above the interest of PV, so that
    a + PV·i keeps few of the digits of a: against the closed form at 50
    digits, to 1e-10; error 27 where 23-digit work values cannot resolve
    n either."""
    cases = [("18.905998", "544127.15", "-26125.486", "144294.39", 4, 12, 0, False)]
    for _ in range(40):
        py, cy = rng.choice([(1, 1), (12, 12), (4, 12), (12, 4), (1, 12), (2, 1), (365, 12)])
        rate, pv, s = fmt(rng.uniform(1, 25), 8), fmt(rng.uniform(1e3, 1e6), 8), rng.choice([0, 1])
        i = float(period_rate(Decimal(rate), py, cy))
        pmt = fmt(-float(pv) * i / (1 + i * s) * (1 + 10 ** rng.uniform(-9, -1)), 15)
        cases.append((rate, pv, pmt, fmt(rng.uniform(0, 2e5), 8), py, cy, s, False))
    # A payment that exceeds the interest by a part in 1E14: n is beyond the
    # digits of the work values.
    cases.append(("9", "500000", "-3722.22137457878", "0", 12, 4, 0, True))
    lines = ["compoundinterest 33 0 %s %s %s %s %d %d %d 2" % c[:7] for c in cases]
    with localcontext() as context:
        context.prec = 50
        for (rate, pv, pmt, fv, py, cy, s, refused), out in zip(cases, run_probe(probe, lines)):
            what = "near-perpetuity n " + " ".join(map(str, (rate, pv, pmt, fv, py, cy, s)))
            if refused:
                check.same(what, out, "status=0 out=err27")
                continue
            i = period_rate(Decimal(rate), py, cy)
            a = Decimal(pmt) * (1 + i * s)
            want = ((a - Decimal(fv) * i) / (a + Decimal(pv) * i)).ln() / (1 + i).ln()
            status, values = outputs(out)
            check.close(what, values[0] if status == 0 else None, want, Decimal(0), Decimal("1e-10"))


def check_cash_flows(probe, rng, check):
    lines, wants = [], []
    for _ in range(200):
        flows = [Decimal(fmt(rng.uniform(-5000, 5000), 7)) for _ in range(rng.randint(1, 12))]
        rate = Decimal(fmt(rng.uniform(-50, 50), 5))
        text = " ".join(str(f) for f in flows)
        v = 1 + rate / 100
        npv = sum(f * v ** -j for j, f in enumerate(flows))
        scale = sum(abs(f) for f in flows)
        lines.append("cashflow 49 %s %s" % (rate, text))
        wants.append(("NPV %s %s" % (rate, text), npv, scale))
        lines.append("cashflow 52 %s %s" % (rate, text))
        wants.append(("NFV %s %s" % (rate, text), npv * v ** (len(flows) - 1), scale * v ** (len(flows) - 1)))
    for _ in range(100):
        # One sign change: a single rate where the NPV is zero.
        m = rng.randint(2, 15)
        flows = [Decimal(fmt(-rng.uniform(1000, 10000), 7))]
        flows += [Decimal(fmt(rng.uniform(0, 3000), 7)) for _ in range(m - 1)]
        if not -flows[0] * Decimal("0.6") < sum(flows[1:]) < -flows[0] * 3:
            continue
        text = " ".join(str(f) for f in flows)
        fl = [mpmath.mpf(str(f)) for f in flows]
        # The NPV falls from positive to negative over (-0.9, 10): one root,
        # bracketed in floats and refined by mpmath.
        npv = lambda r: sum(f * (1 + r) ** -j for j, f in enumerate(fl))
        lo, hi = -0.9, 10.0
        for _ in range(60):
            mid = (lo + hi) / 2
            lo, hi = (mid, hi) if npv(mid) > 0 else (lo, mid)
        root = mpmath.findroot(npv, (lo + hi) / 2)
        want = Decimal(mpmath.nstr(100 * root, 25))
        lines.append("cashflow 50 0 " + text)
        wants.append(("IRR " + text, want if want >= -50 else None, Decimal(1)))
    for (what, want, scale), out in zip(wants, run_probe(probe, lines)):
        status, values = outputs(out)
        if want is None:
            check.same(what + " status", status, 28)
            continue
        check.close(what, values[0] if status == 0 else None, want, scale)


def check_amortization(probe, rng, check):
    lines, wants = [], []
    for _ in range(150):
        py = rng.choice([1, 12, 4])
        cy = rng.choice([1, py, 12])
        s = rng.choice([0, 1])
        rate = Decimal(fmt(rng.uniform(0.5, 20), 6))
        pv = Decimal(fmt(rng.uniform(1000, 100000), 8))
        pmt = Decimal(fmt(-float(pv) / rng.uniform(5, 200), 8))
        pm1 = rng.randint(1, 60)
        pm2 = rng.randint(pm1 + 1, 120)
        i = period_rate(rate, py, cy)
        bal, sint, sprn = pv, Decimal(0), Decimal(0)
        sched = {}
        for k in range(1, pm2 + 1):
            first_begin = k == 1 and s == 1
            interest = Decimal(0) if first_begin else -abs(bal * i)
            prn = pmt if first_begin else bal * i + pmt
            bal += prn
            if k >= pm1:
                sint += interest
                sprn += prn
            sched[k] = (interest, prn, bal)
        scale = abs(pv)
        args = "%d %d %d %d %d %s %s %s" % (pm1, pm2, py, cy, s, rate, pv, pmt)
        for code, want in ((65, sched[pm2][2]), (66, sched[pm1][0]), (67, sched[pm1][1]), (68, sint), (69, sprn)):
            lines.append("amortization %d %s" % (code, args))
            wants.append(("amortization %d %s" % (code, args), want, scale))
    for _ in range(100):
        apr = Decimal(fmt(rng.uniform(0.1, 40), 6))
        n = rng.choice([1, 2, 4, 12, 52, 365])
        eff = 100 * ((1 + apr / (100 * n)) ** n - 1)
        lines.append("effectiverate %s %d" % (apr, n))
        wants.append(("EFF %s %d" % (apr, n), eff, Decimal(0)))
        eff_text = fmt(eff, 12)
        lines.append("nominalrate %s %d" % (eff_text, n))
        apr_want = 100 * n * ((1 + Decimal(eff_text) / 100) ** (Decimal(1) / n) - 1)
        wants.append(("APR %s %d" % (eff_text, n), apr_want, Decimal(0)))
    for (what, want, scale), out in zip(wants, run_probe(probe, lines)):
        status, values = outputs(out)
        check.close(what, values[0] if status == 0 else None, want, scale)


def check_days(probe, rng, check):
    first, last = datetime.date(1901, 1, 1), datetime.date(2099, 12, 31)
    span = (last - first).days
    lines, wants = [], []
    for _ in range(500):
        a = first + datetime.timedelta(days=rng.randint(0, span))
        b = first + datetime.timedelta(days=rng.randint(0, span))
        lines.append("daysbetween %d %d %d %d %d %d 0" % (a.year, a.month, a.day, b.year, b.month, b.day))
        wants.append("status=0 out=" + bcd_text((b - a).days))
        days = rng.randint(-30000, 30000)
        target = a.toordinal() + days
        lines.append("shiftdate 114 0 %d %d %d 0 0 0 %d" % (a.year, a.month, a.day, days))
        if first.toordinal() <= target <= last.toordinal():
            t = datetime.date.fromordinal(target)
            wants.append("status=0 out=%s out=%s out=%s" % (bcd_text(t.year), bcd_text(t.month), bcd_text(t.day)))
        else:
            wants.append("status=15")
        lines.append("shiftdate 115 0 0 0 0 %d %d %d %d" % (a.year, a.month, a.day, -days))
        wants.append(wants[-1])
    for line, want, out in zip(lines, wants, run_probe(probe, lines)):
        check.same(line, out, want)


def check_n_digits(probe, rng, check):
    """n in ordinary cases at small rates a period (P/Y 52, C/Y 365 and the
    like), where 15 digits of the rate or of the ratio under the logarithm
    once cost n its tenth digit: one payment at the beginning that pays PV
    (n is 1 for every rate) and other cases, and ratios far from 1,
    against the closed form at 50 digits, to 1e-10."""
    cases = [("0.80521543", "911615.94", "-911615.94", "0", 52, 365, 1, 0),
             ("0.0078996777", "665317.24", "-63315.951", "474367.73", 52, 12, 1, 1),
             # Ratios far from 1 (a payment that hardly pays), where 1 plus
             # the ratio's excess keeps few or none of its digits.
             ("-4.0494921", "174078.68", "-7.860028E-15", "0", 1, 1, 0, 2),
             ("-4.0494921", "174078.68", "-1E-10", "0", 1, 1, 0, 2),
             ("5", "1000", "-100", "1000", 1, 1, 0, 2)]
    for _ in range(8):
        py, cy = rng.choice([(52, 365), (52, 12), (365, 12), (12, 365), (26, 365)])
        pv = fmt(rng.uniform(1e3, 1e6), 8)
        cases.append((fmt(rng.uniform(0.01, 3), 8), pv, "-" + pv, "0", py, cy, 1, rng.choice([0, 1])))
    lines = ["compoundinterest 33 1 %s %s %s %s %d %d %d %d" % c for c in cases]
    with localcontext() as context:
        context.prec = 50
        for (rate, pv, pmt, fv, py, cy, s, odd), out in zip(cases, run_probe(probe, lines)):
            i = period_rate(Decimal(rate), py, cy)
            a = Decimal(pmt) * (1 + i * s)
            want = ((a - Decimal(fv) * i) / (a + Decimal(pv) * i)).ln() / (1 + i).ln()
            status, values = outputs(out)
            what = "n " + " ".join(map(str, (rate, pv, pmt, fv, py, cy, s, odd)))
            check.close(what, values[0] if status == 0 else None, want, Decimal(0), Decimal("1e-10"))


def check_small_rates(probe, rng, check):
    """n at rates so small that 1 + i rounds to 1 in 15 digits (I% from
    1E-9 down to 1E-15, P/Y = C/Y = 1 and conversions), with PMT = 0 and
    with a payment, at the end and the beginning: against the closed form
    at 50 digits, to 1e-10. A ratio of exactly 0 (FV = 0 with PMT = 0, or
    a payment equal to the interest of FV) has no n: error 27."""
    cases = [("1E-13", "-1", "0", "2", 1, 1, 0), ("1E-12", "-1", "0", "2", 1, 1, 0),
             ("1E-9", "-1000", "1", "0", 1, 1, 0), ("1E-10", "-1000", "1", "0", 1, 1, 0),
             ("1E-11", "-1000", "1", "0", 1, 1, 0), ("1E-12", "-1000", "1", "0", 1, 1, 0),
             ("1E-12", "-1000", "1", "0", 1, 1, 1), ("1E-13", "-1", "0", "2", 12, 12, 0),
             ("1E-13", "-1", "0", "2", 1, 12, 0)]
    for _ in range(30):
        py, cy = rng.choice([(1, 1), (1, 1), (12, 12), (4, 12), (1, 12)])
        rate = fmt(rng.uniform(1, 9), 3) + "E-" + str(rng.randint(9, 15))
        pv = fmt(-rng.uniform(1e2, 1e5), 8)
        if rng.random() < 0.4:
            pmt, fv = "0", fmt(-float(pv) * rng.uniform(1.5, 4), 8)
        else:
            pmt, fv = fmt(-float(pv) * rng.uniform(1e-3, 1e-1), 8), fmt(rng.uniform(0, 1e3), 8)
        cases.append((rate, pv, pmt, fv, py, cy, rng.choice([0, 1])))
    refused = [("5", "-1000", "0", "0", 1, 1, 0), ("1E-13", "-1000", "0", "0", 1, 1, 0),
               ("5", "-500", "50", "1000", 1, 1, 0), ("4", "-1000", "0", "0", 12, 4, 1)]
    lines = ["compoundinterest 33 0 %s %s %s %s %d %d %d 2" % c for c in cases + refused]
    outs = run_probe(probe, lines)
    with localcontext() as context:
        context.prec = 50
        for (rate, pv, pmt, fv, py, cy, s), out in zip(cases, outs):
            i = period_rate(Decimal(rate), py, cy)
            a = Decimal(pmt) * (1 + i * s)
            want = ((a - Decimal(fv) * i) / (a + Decimal(pv) * i)).ln() / (1 + i).ln()
            status, values = outputs(out)
            what = "small-rate n " + " ".join(map(str, (rate, pv, pmt, fv, py, cy, s)))
            check.close(what, values[0] if status == 0 else None, want, Decimal(0), Decimal("1e-10"))
    for c, out in zip(refused, outs[len(cases):]):
        check.same("ratio 0 n " + " ".join(map(str, c)), out, "status=0 out=err27")


def check_tiny_logarithms(probe, check):
    """n where both logarithms take a tiny argument (a rate below 1E-9 a
    period and a ratio within 1E-6 of 1): the closed form at 50 digits
    rounded to the 15 digits shown, digit for digit."""
    cases = [(rate, pv, pmt, py, cy, s) for rate in ("1E-13", "1E-12", "3E-11", "1E-9")
             for pv, pmt in (("-1", "-1500"), ("-2", "-3"), ("-1000", "1"))
             for py, cy in ((4, 1), (1, 1), (12, 12), (12, 4)) for s in (0, 1)]
    lines = ["compoundinterest 33 0 %s %s %s 0 %d %d %d 2" % c for c in cases]
    outs = run_probe(probe, lines)
    with localcontext() as context:
        context.prec = 50
        for (rate, pv, pmt, py, cy, s), out in zip(cases, outs):
            i = period_rate(Decimal(rate), py, cy)
            a = Decimal(pmt) * (1 + i * s)
            want = (a / (a + Decimal(pv) * i)).ln() / (1 + i).ln()
            what = "tiny-logarithm n " + " ".join(map(str, (rate, pv, pmt, py, cy, s)))
            if near_tie(want):
                # Halfway between two 15-digit values to past the 23 digits
                # the work values hold: either neighbour is the answer.
                lower = rounded_text(want, ROUND_DOWN)
                check.same(what, out, "status=0 out=" + (lower if out.endswith(lower) else rounded_text(want, ROUND_UP)))
            else:
                check.same(what, out, "status=0 out=" + rounded_text(want))


def near_tie(d):
    """Whether d lies within 1E-7 of a unit in the 15th digit from halfway
    between two 15-digit values."""
    scaled = d.scaleb(14 - d.adjusted())
    return abs(abs(scaled - scaled.to_integral_value(ROUND_DOWN)) - Decimal("0.5")) < Decimal("1e-7")


def rounded_text(d, rounding=ROUND_HALF_EVEN):
    """A value rounded to 15 significant digits in `qvprobe bcd`'s value text."""
    with localcontext() as context:
        context.prec = 15
        context.rounding = rounding
        r = +d
    sign, digits, exponent = r.as_tuple()
    text = "".join(map(str, digits)).rstrip("0") or "0"
    power = len(digits) + exponent - 1
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return "%s%sE%s%d" % ("-" if sign else "", mantissa, "+" if power >= 0 else "-", abs(power))


def bcd_text(n):
    """An integer in `qvprobe bcd`'s value text."""
    if n == 0:
        return "0E+0"
    digits = str(abs(n)).rstrip("0") or "0"
    exponent = len(str(abs(n))) - 1
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return "%s%sE+%d" % ("-" if n < 0 else "", mantissa, exponent)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=84)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    check = Checker()
    check_tvm(args.probe, rng, check)
    check_cash_flows(args.probe, rng, check)
    check_amortization(args.probe, rng, check)
    check_days(args.probe, rng, check)
    check_near_perpetuities(args.probe, random.Random(251), check)
    check_n_digits(args.probe, random.Random(261), check)
    check_small_rates(args.probe, random.Random(277), check)
    check_tiny_logarithms(args.probe, check)
    return check.report()


if __name__ == "__main__":
    sys.exit(main())
