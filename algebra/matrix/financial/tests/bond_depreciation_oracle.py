#!/usr/bin/python3
"""Differential test of depreciation, bonds and break-even through `qvprobe fin`.

Usage: bond_depreciation_oracle.py QVPROBE [--seed S]

- Bond prices in term mode and in date mode (actual days; the coupon dates
  stepped back from maturity by whole months, end-of-month maturities on
  month ends, with datetime.date day counts) against the price formula in
  Python's decimal at 30 digits; yields against mpmath.findroot on the
  same price equation, to 1e-10.
- The four depreciation schedules walked in decimal.
- Break-even, margin of safety and leverage: each value solved back from
  the others of a consistent set.
Agreement to 1e-9 relative (relative to the size of the values involved).
"""

import argparse
import calendar
import datetime
import random
import sys
from decimal import Decimal

import mpmath

from fin_oracle_common import TOL, Checker, fmt, outputs, run_probe


def coupon_date(maturity, months_back):
    eom = maturity.day == calendar.monthrange(maturity.year, maturity.month)[1]
    total = maturity.year * 12 + maturity.month - 1 - months_back
    y, m = divmod(total, 12)
    last = calendar.monthrange(y, m + 1)[1]
    return datetime.date(y, m + 1, last if eom else min(maturity.day, last))


def schedule(settlement, maturity, m):
    """A, B, D, N in actual days."""
    step = 12 // m
    k = 0
    while coupon_date(maturity, (k + 1) * step) > settlement:
        k += 1
    nxt = coupon_date(maturity, k * step)
    prev = coupon_date(maturity, (k + 1) * step)
    return (settlement - prev).days, (nxt - settlement).days, (nxt - prev).days, k + 1


def clean_price(rdv, cpn, yld, m, a, b, d, n):
    c = cpn / m
    t = Decimal(b) / Decimal(d)
    accrued = Decimal(a) / Decimal(d) * c
    if n == 1:
        return (rdv + c) / (1 + t * yld / (100 * m)) - accrued
    v = 1 + yld / (100 * m)
    coupons = n * c * v ** -t if v == 1 else c * v ** -t * v * (1 - v ** -n) / (v - 1)
    return rdv * v ** -(n - 1 + t) + coupons - accrued


def check_bonds(probe, rng, check):
    lines, wants = [], []
    first = datetime.date(1902, 1, 1)
    for _ in range(300):
        rdv = Decimal(rng.choice(["100", fmt(rng.uniform(90, 110), 6)]))
        cpn = Decimal(fmt(rng.uniform(0, 12), 5))
        yld = Decimal(fmt(rng.uniform(0.5, 15), 6))
        comp = rng.choice([0, 1])
        m = 2 if comp == 1 else 1
        if rng.random() < 0.5:
            n = rng.randint(1, 60)
            a, b, d = 0, 360 // m, 360 // m
            dates = "0 0 0 0 0 0"
            interval = 1
        else:
            settlement = first + datetime.timedelta(days=rng.randint(0, 60000))
            maturity = settlement + datetime.timedelta(days=rng.randint(1, 30 * 365))
            if maturity.year > 2097:
                continue
            a, b, d, n = schedule(settlement, maturity, m)
            dates = "%d %d %d %d %d %d" % (settlement.year, settlement.month, settlement.day, maturity.year,
                                           maturity.month, maturity.day)
            interval = 0
        price = clean_price(rdv, cpn, yld, m, a, b, d, n)
        accrued = Decimal(a) / Decimal(d) * (cpn / m)
        what = "bond %s %s %s n=%d %s comp=%d" % (rdv, cpn, yld, n, dates, comp)
        lines.append("bondprice %s %s %s %d %s %d %d 0" % (rdv, cpn, yld, n, dates, comp, interval))
        wants.append((what, [-price, -accrued, -price - accrued]))
        price_text = fmt(-price, 13)
        lines.append("bondyield %s %s %s %d %s %d %d 0" % (rdv, cpn, price_text, n, dates, comp, interval))
        given = -Decimal(price_text)
        root = mpmath.findroot(lambda y: clean_mp(rdv, cpn, y, m, a, b, d, n) - mpmath.mpf(str(given)),
                               mpmath.mpf(str(yld)))
        wants.append(("yield of " + what, [Decimal(mpmath.nstr(root, 25))]))
    for (what, want), out in zip(wants, run_probe(probe, lines)):
        status, got = outputs(out)
        # Yields to 1e-10: the solve goes on past its 1e-4 stop while its
        # steps still fall.
        tol = Decimal("1e-10") if what.startswith("yield") else TOL
        for g, w in zip(got if status == 0 else [None] * len(want), want):
            check.close(what, g, w, Decimal(1), tol)


def clean_mp(rdv, cpn, y, m, a, b, d, n):
    """The price equation in mpmath, for findroot."""
    rdv, c = mpmath.mpf(str(rdv)), mpmath.mpf(str(cpn)) / m
    t = mpmath.mpf(b) / d
    accrued = mpmath.mpf(a) / d * c
    if n == 1:
        return (rdv + c) / (1 + t * y / (100 * m)) - accrued
    v = 1 + y / (100 * m)
    return rdv * v ** -(n - 1 + t) + c * v ** -t * v * (1 - v ** -n) / (v - 1) - accrued


def depreciation(code, n, rate, pv, fv, yr1):
    """The schedule as (dep, remaining) per year."""
    years = n if yr1 == 12 else n + 1
    base = pv - fv
    if years == 1:
        return [(base, Decimal(0))]
    share = Decimal(yr1) / 12
    nd = Decimal(n)
    syd = nd * (nd + 1) / 2
    n_prime = nd - share
    whole = Decimal(int(n_prime))
    frac = n_prime - whole
    syd_prime = (whole + 1) * (whole + 2 * frac) / 2
    rest, exhausted, out, syd_base = base, False, [], base
    for k in range(1, years + 1):
        if k == years:
            dep, rest = (Decimal(0) if exhausted else rest), Decimal(0)
        elif exhausted:
            dep = rest = Decimal(0)
        else:
            if code == 129:
                dep = base / nd * (share if k == 1 else 1)
            elif code in (130, 132):
                r = rate / 100 if code == 130 else rate / (100 * nd)
                dep = min(pv * r * share, base) if k == 1 else (rest + fv) * r
            elif k == 1:
                dep = nd / syd * share * base
                syd_base = base - dep
            else:
                dep = (n_prime - k + 2) / syd_prime * syd_base
            before, rest = rest, rest - dep
            if rest < 0:
                rest, dep, exhausted = Decimal(0), before, True
        out.append((dep, rest))
    return out


def check_depreciation(probe, rng, check):
    lines, wants = [], []
    for _ in range(150):
        code = rng.choice([129, 130, 131, 132])
        n = rng.randint(1, 30)
        yr1 = rng.choice([12, 12, rng.randint(1, 11)])
        rate = Decimal(fmt(rng.uniform(1, 60), 5))
        pv = Decimal(fmt(rng.uniform(1000, 100000), 8))
        fv = Decimal(fmt(rng.uniform(0, float(pv) / 3), 7))
        sched = depreciation(code, n, rate, pv, fv, yr1)
        for j in sorted({1, len(sched), rng.randint(1, len(sched))}):
            lines.append("depreciation %d %d %s %s %s %d %d" % (code, n, rate, pv, fv, j, yr1))
            wants.append(("depreciation %d n=%d %s %s %s j=%d yr1=%d" % (code, n, rate, pv, fv, j, yr1),
                          [sched[j - 1][0], sched[j - 1][1], Decimal(j)], pv))
    for (what, want, scale), out in zip(wants, run_probe(probe, lines)):
        status, got = outputs(out)
        for g, w in zip(got if status == 0 else [None] * 3, want):
            check.close(what, g, w, scale)


def check_break_even(probe, rng, check):
    lines, wants = [], []
    for _ in range(100):
        prc = Decimal(fmt(rng.uniform(5, 100), 6))
        vcu = Decimal(fmt(float(prc) * rng.uniform(0.1, 0.8), 6))
        fc = Decimal(fmt(rng.uniform(100, 10000), 6))
        prf = Decimal(fmt(rng.uniform(0, 5000), 6))
        qbe = (fc + prf) / (prc - vcu)
        sbe = qbe * prc
        ratio = 100 * prf / sbe  # the same profit as a share of sales
        q, s, r = fmt(qbe, 15), fmt(sbe, 15), fmt(ratio, 15)
        cases = [
            ("breakevenquantity %s %s %s 0 %s 0" % (fc, prc, prf, vcu), qbe),
            ("breakevensales %s %s %s 0 %s 0" % (fc, prc, prf, vcu), sbe),
            ("breakevenquantity %s %s 0 %s %s 1" % (fc, prc, r, vcu), qbe),
            ("breakevenprice %s %s %s 0 0 %s 0 0" % (fc, prf, q, vcu), prc),
            ("breakevenprice %s %s 0 0 %s %s 1 0" % (fc, prf, s, vcu), prc),
            ("breakevenunitcost %s %s %s %s 0 0 0 0" % (fc, prc, prf, q), vcu),
            ("breakevenfixedcost %s %s %s 0 0 %s 0 0" % (prc, prf, q, vcu), fc),
            ("breakevenprofit %s %s %s 0 %s 0" % (fc, prc, q, vcu), prf),
            ("breakevenratio %s %s 0 %s %s 1" % (fc, prc, s, vcu), ratio),
        ]
        sal = Decimal(fmt(rng.uniform(1000, 100000), 7))
        vc = Decimal(fmt(float(sal) * rng.uniform(0.1, 0.5), 7))
        fc2 = Decimal(fmt(float(sal - vc) * rng.uniform(0.1, 0.5), 7))
        itr = Decimal(fmt(float(sal - vc - fc2) * rng.uniform(0, 0.5), 7))
        dcl = (sal - vc) / (sal - vc - fc2 - itr)
        cases += [
            ("dcl %s %s %s %s" % (sal, fc2, itr, vc), dcl),
            ("dclsales %s %s %s %s" % (fmt(dcl, 15), fc2, itr, vc), sal),
            ("dclinterest %s %s %s %s" % (fmt(dcl, 15), fc2, vc, sal), itr),
            ("marginofsafety %s %s" % (sal, fc2), (sal - fc2) / sal),
        ]
        for line, want in cases:
            lines.append(line)
            wants.append((line, want))
    for (what, want), out in zip(wants, run_probe(probe, lines)):
        status, got = outputs(out)
        check.close(what, got[0] if status == 0 else None, want, Decimal(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=85)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    check = Checker()
    check_bonds(args.probe, rng, check)
    check_depreciation(args.probe, rng, check)
    check_break_even(args.probe, rng, check)
    return check.report()


if __name__ == "__main__":
    sys.exit(main())
