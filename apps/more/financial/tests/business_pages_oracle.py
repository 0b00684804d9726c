#!/usr/bin/python3
"""The cash-flow, amortization, conversion, business and date pages through
`qvprobe finpage` against Python: NPV and NFV (decimal, 40 digits), IRR by
mpmath.findroot, the amortization schedule (payments at the end and at the
beginning), EFF and APR, cost, sell and margin, the days between two dates
with datetime (actual days) and the 30/360 rule, date shifts with datetime,
and the closed forms of break-even, margin of safety, the three leverages
and quantity conversion. The payback, depreciation and bond pages have no
closed form: their results must equal `qvprobe fin` called with the
arguments the page passes, which checks the routing. Values must lie within
1e-12 relative of the model's (of the size of the values involved where a
result is a difference of larger terms).

Usage: business_pages_oracle.py QVPROBE [--seed S]
QV_ORACLE_SCALE scales the number of random cases (300 a family at 1).
"""
import argparse
import datetime
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext

import mpmath

getcontext().prec = 40
mpmath.mp.dps = 40
TOL = Decimal("1e-12")
# The rate per payment period with P/Y and C/Y apart is a power of a number
# near 1, which the 15-digit engine computes to about 1e-11 relative.
TOL_CONVERTED = Decimal("1e-9")
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))


def dec(rng, low, high, places=2):
    q = 10 ** places
    return Decimal(rng.randrange(int(low * q), int(high * q) + 1)) / q


def txt(x):
    return format(x, "f")


class Cases:
    def __init__(self):
        self.items = []   # (finpage line, target, kind, data)
        self.fin = []     # qvprobe fin lines for the routing checks

    def value(self, line, target, want, scale=None, tol=TOL):
        self.items.append((line, target, "value", (Decimal(want), abs(Decimal(scale if scale is not None else want)),
                                                   tol)))

    def routed(self, line, target, fin_line):
        self.items.append((line, target, "routed", len(self.fin)))
        self.fin.append(fin_line)

    def shows(self, line, target, texts):
        self.items.append((line, target, "shows", texts))


def cash_flow(rng, cases, count):
    for _ in range(count):
        n = rng.randint(2, 12)
        flows = [-dec(rng, 1000, 10000)] + [dec(rng, 0, 3000) for _ in range(n - 1)]
        rate = dec(rng, 0.5, 25)
        cash = "10={%s}" % ",".join(txt(f) for f in flows)
        v = 1 + rate / 100
        npv = sum(f * v ** -j for j, f in enumerate(flows))
        size = sum(abs(f) for f in flows)
        target = rng.choice((11, 14, 12, 13))
        line = "2 %d %s 1=%s" % (target, cash, txt(rate))
        if target == 11:
            cases.value(line, 11, npv, max(abs(npv), size))
        elif target == 14:
            cases.value(line, 14, npv * v ** (n - 1), max(abs(npv), size) * v ** (n - 1))
        elif target == 13:
            cases.routed(line, 13, "cashflow 51 %s %s" % (txt(rate), " ".join(txt(f) for f in flows)))
        else:
            if not -flows[0] * Decimal("0.6") < sum(flows[1:]) < -flows[0] * 3:
                continue
            fl = [mpmath.mpf(txt(f)) for f in flows]
            npvf = lambda r: sum(f * (1 + r) ** -j for j, f in enumerate(fl))
            lo, hi = -0.45, 10.0
            if npvf(lo) <= 0:
                continue
            for _ in range(60):
                mid = (lo + hi) / 2
                lo, hi = (mid, hi) if npvf(mid) > 0 else (lo, mid)
            root = Decimal(mpmath.nstr(100 * mpmath.findroot(npvf, (lo + hi) / 2), 30))
            # The rate is searched: its last digits come from the iteration.
            cases.value(line, 12, root, max(abs(root), Decimal(1)), Decimal("1e-11"))


def period_rate(rate, py, cy):
    if py == cy:
        return rate / (100 * cy)
    return Decimal(mpmath.nstr(mpmath.power(1 + mpmath.mpf(txt(rate)) / (100 * cy), mpmath.mpf(cy) / py) - 1, 35))


def amortization(rng, cases, count):
    for _ in range(count):
        py = rng.choice((1, 12, 4))
        cy = rng.choice((1, py, 12))
        s = rng.choice((0, 1))
        rate = dec(rng, 0.5, 20)
        pv = dec(rng, 1000, 100000)
        pmt = -(pv / Decimal(rng.randint(5, 200))).quantize(Decimal("0.01"))
        pm1 = rng.randint(1, 60)
        pm2 = rng.randint(pm1 + 1, 120)
        i = period_rate(rate, py, cy)
        bal, sint, sprn, sched = pv, Decimal(0), Decimal(0), {}
        for k in range(1, pm2 + 1):
            first_begin = k == 1 and s == 1
            interest = Decimal(0) if first_begin else -abs(bal * i)
            prn = pmt if first_begin else bal * i + pmt
            bal += prn
            if k >= pm1:
                sint += interest
                sprn += prn
            sched[k] = (interest, prn, bal)
        target = rng.choice((17, 18, 19, 20, 21))
        want = {17: sched[pm2][2], 18: sched[pm1][0], 19: sched[pm1][1], 20: sint, 21: sprn}[target]
        line = "3 %d 15=%d 16=%d 1=%s 2=%s 6=%s 8=%d 9=%d fmt 0=%d" % (target, pm1, pm2, txt(rate), txt(pv), txt(pmt),
                                                                      py, cy, s)
        cases.value(line, target, want, abs(pv), TOL if py == cy else TOL_CONVERTED)


def conversions(rng, cases, count):
    for _ in range(count):
        n = rng.choice((1, 2, 4, 12, 52, 365))
        if rng.random() < 0.5:
            apr = dec(rng, 0.1, 40, 3)
            cases.value("4 22 5=%d 23=%s" % (n, txt(apr)), 22, 100 * ((1 + apr / (100 * n)) ** n - 1))
        else:
            eff = dec(rng, 0.1, 40, 3)
            want = Decimal(mpmath.nstr(100 * n * (mpmath.power(1 + mpmath.mpf(txt(eff)) / 100, mpmath.mpf(1) / n) - 1),
                                       35))
            cases.value("4 23 5=%d 22=%s" % (n, txt(eff)), 23, want)


def cost_sell_margin(rng, cases, count):
    for _ in range(count):
        cost = dec(rng, 1, 5000)
        margin = dec(rng, 1, 90)
        sell = dec(rng, 5001, 10000)
        target = rng.choice((24, 25, 26))
        if target == 24:
            cases.value("5 24 25=%s 26=%s" % (txt(sell), txt(margin)), 24, sell * (1 - margin / 100))
        elif target == 25:
            cases.value("5 25 24=%s 26=%s" % (txt(cost), txt(margin)), 25, cost / (1 - margin / 100))
        else:
            cases.value("5 26 24=%s 25=%s" % (txt(cost), txt(sell)), 26, (1 - cost / sell) * 100, 100)


def last_of_february(d):
    return d.month == 2 and (d + datetime.timedelta(days=1)).month == 3


def days360(a, b):
    d1, d2 = a.day, b.day
    if last_of_february(a):
        d1 = 30
        if last_of_february(b):
            d2 = 30
    if d2 == 31 and d1 in (30, 31):
        d2 = 30
    if d1 == 31:
        d1 = 30
    number = lambda y, m, d: (y - 1901) * 360 + (m - 1) * 30 + d
    return number(b.year, b.month, d2) - number(a.year, a.month, d1)


def dates(rng, cases, count):
    first, last = datetime.date(1901, 1, 1), datetime.date(2099, 12, 31)
    span = (last - first).days
    for _ in range(count):
        a = first + datetime.timedelta(days=rng.randint(0, span))
        b = first + datetime.timedelta(days=rng.randint(0, span))
        d1 = "27=%d 28=%d 29=%d" % (a.month, a.day, a.year)
        d2 = "30=%d 31=%d 32=%d" % (b.month, b.day, b.year)
        kind = rng.choice(("actual", "360", "forward", "back"))
        if kind == "actual":
            cases.value("6 0 %s %s" % (d1, d2), 0, (b - a).days, 1)
        elif kind == "360":
            cases.value("6 0 %s %s fmt 1=1" % (d1, d2), 0, days360(a, b), 1)
        else:
            days = rng.randint(-20000, 20000)
            source, field = (a, 34) if kind == "forward" else (b, 35)
            t = source.toordinal() + (days if kind == "forward" else -days)
            if not first.toordinal() <= t <= last.toordinal():
                continue
            r = datetime.date.fromordinal(t)
            given = d1 if kind == "forward" else d2
            if kind == "forward":
                shown = {30: r.month, 31: r.day, 32: r.year}
            else:
                shown = {27: r.month, 28: r.day, 29: r.year}
            cases.shows("6 %d %s 0=%d" % (field, given, days), field, shown)


def depreciation_and_bonds(rng, cases, count):
    for _ in range(count // 2):
        n = rng.randint(1, 40)
        yr1 = rng.choice((12, rng.randint(1, 12)))
        j = rng.randint(1, n if yr1 == 12 else n + 1)
        pv = dec(rng, 1000, 100000)
        fv = dec(rng, 0, 900)
        rate = dec(rng, 1, 50)
        target = rng.choice((38, 39, 40, 41))
        rated = target in (39, 41)
        line = "7 %d 5=%d 1=%s 2=%s 7=%s 36=%d 37=%d" % (target, n, txt(rate), txt(pv), txt(fv), j, yr1)
        fin = "depreciation %d %d %s %s %s %d %d" % (129 + target - 38, n, txt(rate) if rated else "0", txt(pv),
                                                      txt(fv), j, yr1)
        cases.routed(line, target, fin)
    for _ in range(count - count // 2):
        rdv = dec(rng, 90, 110)
        cpn = dec(rng, 0.5, 12)
        term = rng.random() < 0.5
        comp = rng.choice((0, 1))
        base = rng.choice((0, 1))
        a = datetime.date(rng.randint(1990, 2030), rng.randint(1, 12), rng.randint(1, 28))
        b = a + datetime.timedelta(days=rng.randint(400, 9000))
        if b.year > 2097:
            continue
        n = rng.randint(1, 40)
        when = "27=%d 28=%d 29=%d 30=%d 31=%d 32=%d" % (a.month, a.day, a.year, b.month, b.day, b.year)
        fmt = "fmt 1=%d 3=%d 4=%d" % (base, comp, 1 if term else 0)
        dpart = "%d %d %d %d %d %d" % ((0, 0, 0, 0, 0, 0) if term else (a.year, a.month, a.day, b.year, b.month, b.day))
        nn = str(n) if term else "0"
        if rng.random() < 0.5:
            yld = dec(rng, 0.5, 15)
            line = "8 44 %s 5=%d 42=%s 43=%s 45=%s %s" % (when, n, txt(rdv), txt(cpn), txt(yld), fmt)
            fin = "bondprice %s %s %s %s %s %d %d %d" % (txt(rdv), txt(cpn), txt(yld), nn, dpart, comp, 1 if term else 0,
                                                         base)
            cases.routed(line, 44, fin)
        else:
            prc = -dec(rng, 60, 140)
            line = "8 45 %s 5=%d 42=%s 43=%s 44=%s %s" % (when, n, txt(rdv), txt(cpn), txt(prc), fmt)
            fin = "bondyield %s %s %s %s %s %d %d %d" % (txt(rdv), txt(cpn), txt(prc), nn, dpart, comp, 1 if term else 0,
                                                         base)
            cases.routed(line, 45, fin)


def business(rng, cases, count):
    for _ in range(count):
        family = rng.choice(("breakeven", "mos", "dol", "dfl", "dcl", "qty"))
        if family == "breakeven":
            prc, vcu, fc = dec(rng, 20, 100), dec(rng, 1, 15), dec(rng, 100, 10000)
            prf, ratio = dec(rng, 0, 5000), dec(rng, 1, 30)
            qbe, sbe = dec(rng, 100, 5000), dec(rng, 10000, 90000)
            b, p = rng.choice((0, 1)), rng.choice((0, 1))
            r = ratio / 100
            target = rng.choice((46, 47, 48, 49, 50, 51, 52))
            if b == 0:
                want = {46: ((fc + prf) / qbe + vcu) if p == 0 else (fc / qbe + vcu) / (1 - r),
                        47: (prc - (fc + prf) / qbe) if p == 0 else prc * (1 - r) - fc / qbe,
                        48: (qbe * (prc - vcu) - prf) if p == 0 else qbe * (prc * (1 - r) - vcu),
                        49: qbe * (prc - vcu) - fc,
                        52: 100 * (1 - (fc / qbe + vcu) / prc)}.get(target)
            else:
                want = {46: (vcu / (1 - (fc + prf) / sbe)) if p == 0 else vcu / (1 - r - fc / sbe),
                        47: (prc - (fc + prf) * prc / sbe) if p == 0 else prc * (1 - r - fc / sbe),
                        48: (sbe - prf - vcu * sbe / prc) if p == 0 else sbe * (1 - r - vcu / prc),
                        49: sbe - fc - vcu * sbe / prc,
                        52: 100 * (1 - vcu / prc - fc / sbe)}.get(target)
            if target == 50:
                want = (fc + prf) / (prc - vcu) if p == 0 else fc / (prc * (1 - r) - vcu)
            if target == 51:
                want = (fc + prf) / (1 - vcu / prc) if p == 0 else fc / (1 - r - vcu / prc)
            values = {46: prc, 47: vcu, 48: fc, 49: prf, 50: qbe, 51: sbe, 52: ratio}
            line = "9 %d %s fmt 5=%d 6=%d" % (target, " ".join("%d=%s" % (f, txt(v)) for f, v in values.items()
                                                               if f != target), p, b)
            # VCU, FC, PRF and r% are differences of the other values.
            size = max(abs(x) for x in values.values())
            cases.value(line, target, want, max(abs(want), size) if target in (47, 48, 49, 52) else None)
        elif family == "mos":
            sal, sbe = dec(rng, 5000, 9000), dec(rng, 100, 4999)
            mos = (sal - sbe) / sal
            mtxt = format(mos.quantize(Decimal("0.000001")), "f")
            m = Decimal(mtxt)
            target = rng.choice((53, 54, 55))
            if target == 55:
                cases.value("10 55 53=%s 54=%s" % (txt(sal), txt(sbe)), 55, mos)
            elif target == 53:
                cases.value("10 53 54=%s 55=%s" % (txt(sbe), mtxt), 53, sbe / (1 - m))
            else:
                cases.value("10 54 53=%s 55=%s" % (txt(sal), mtxt), 54, sal * (1 - m))
        elif family == "dol":
            sal, vc, fc = dec(rng, 5000, 9000), dec(rng, 100, 2000), dec(rng, 100, 2000)
            dol = (sal - vc) / (sal - vc - fc)
            d = Decimal(format(dol.quantize(Decimal("0.0001")), "f"))
            target = rng.choice((53, 56, 48, 57))
            w = {57: dol, 48: (sal - vc) - (sal - vc) / d, 53: fc / (1 - 1 / d) + vc, 56: sal - fc / (1 - 1 / d)}[target]
            values = {53: sal, 56: vc, 48: fc, 57: d}
            line = "11 %d %s" % (target, " ".join("%d=%s" % (f, txt(v)) for f, v in values.items() if f != target))
            cases.value(line, target, w, max(abs(w), sal) if target in (48, 56) else None)
        elif family == "dfl":
            ebit, itr = dec(rng, 5000, 9000), dec(rng, 100, 4000)
            dfl = ebit / (ebit - itr)
            d = Decimal(format(dfl.quantize(Decimal("0.0001")), "f"))
            target = rng.choice((58, 59, 60))
            w = {60: dfl, 59: (d - 1) * ebit / d, 58: d * itr / (d - 1)}[target]
            values = {58: ebit, 59: itr, 60: d}
            line = "12 %d %s" % (target, " ".join("%d=%s" % (f, txt(v)) for f, v in values.items() if f != target))
            cases.value(line, target, w)
        elif family == "dcl":
            sal, vc, fc, itr = dec(rng, 8000, 9000), dec(rng, 100, 2000), dec(rng, 100, 2000), dec(rng, 100, 1000)
            dcl = (sal - vc) / (sal - vc - fc - itr)
            d = Decimal(format(dcl.quantize(Decimal("0.0001")), "f"))
            target = rng.choice((53, 56, 48, 59, 61))
            w = {61: dcl, 59: sal - vc - fc - (sal - vc) / d, 48: sal - vc - itr - (sal - vc) / d,
                 53: (d * (fc + itr + vc) - vc) / (d - 1), 56: (d * (sal - fc - itr) - sal) / (d - 1)}[target]
            values = {53: sal, 56: vc, 48: fc, 59: itr, 61: d}
            line = "13 %d %s" % (target, " ".join("%d=%s" % (f, txt(v)) for f, v in values.items() if f != target))
            cases.value(line, target, w, max(abs(w), sal) if target in (48, 59, 56) else None)
        else:
            prc, qty, sal = dec(rng, 1, 100), dec(rng, 1, 1000, 0), dec(rng, 100, 100000)
            vc, vcu = dec(rng, 100, 100000), dec(rng, 1, 100)
            target = rng.choice((46, 47, 53, 56, 62, 63))
            line, w = {
                46: ("14 46 53=%s 62=%s" % (txt(sal), txt(qty)), sal / qty),
                47: ("14 47 63=%s 56=%s" % (txt(qty), txt(vc)), vc / qty),
                53: ("14 53 62=%s 46=%s" % (txt(qty), txt(prc)), prc * qty),
                56: ("14 56 63=%s 47=%s" % (txt(qty), txt(vcu)), vcu * qty),
                62: ("14 62 53=%s 46=%s" % (txt(sal), txt(prc)), sal / prc),
                63: ("14 63 56=%s 47=%s" % (txt(vc), txt(vcu)), vc / vcu)}[target]
            cases.value(line, target, w)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=171)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = max(20, int(300 * SCALE))
    cases = Cases()
    for family in (cash_flow, amortization, conversions, cost_sell_margin, dates, depreciation_and_bonds, business):
        family(rng, cases, count)
    run = lambda sub, lines: subprocess.run([args.probe, sub], input="".join(l + "\n" for l in lines),
                                            capture_output=True, text=True, check=True).stdout.splitlines()
    out = run("finpage", [c[0] for c in cases.items])
    fin = run("fin", cases.fin) if cases.fin else []
    assert len(out) == len(cases.items) and len(fin) == len(cases.fin)
    failures = 0
    for (line, target, kind, data), got in zip(cases.items, out):
        shown = dict(w.split("=", 1) for w in got.split(" | ", 1)[1].split(" ") if "=" in w) if " | " in got else {}
        value = shown.get("v%d" % target, "")
        if kind == "value":
            want, scale, tol = data
            ok = got.startswith("solved=1") and value != "" and abs(Decimal(value) - want) <= tol * max(scale, abs(want))
        elif kind == "routed":
            words = fin[data].split()
            engine = words[1].split("=", 1)[1] if len(words) > 1 and words[0] == "status=0" else None
            if engine is None or engine.startswith("err"):
                # The engine refuses these arguments: the page shows a message.
                ok = got.startswith("solved=0") and " help=0 " not in got
            else:
                ok = got.startswith("solved=1") and value == engine
        else:
            ok = got.startswith("solved=1") and all(shown.get(str(f)) == str(v) for f, v in data.items())
        if not ok:
            failures += 1
            if failures <= 20:
                print("MISMATCH %s -> %s (%s)" % (line, got, data if kind != "routed" else fin[data]))
    print("%d cases, %d mismatches" % (len(cases.items), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
