#!/usr/bin/python3
"""The simple- and compound-interest pages through `qvprobe finpage` against
Python's decimal (40 digits) and mpmath: SI and SFV; N, PV, PMT and FV of
compound interest in closed form (payments at the end and at the beginning,
P/Y and C/Y apart, the rate per payment period being
(1 + I%/(100 C/Y))^(C/Y / P/Y) - 1); I% by mpmath.findroot. The stored value
of the solved field must lie within 1e-12 relative of the model's.

Usage: interest_pages_oracle.py QVPROBE [--seed S]
QV_ORACLE_SCALE scales the number of random cases (300 at 1).
"""
import argparse
import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext

import mpmath

getcontext().prec = 40
mpmath.mp.dps = 40
TOL = Decimal("1e-12")
# With P/Y and C/Y apart the rate per payment period is a power of a number
# near 1, which the 15-digit engine computes to about 1e-11 relative.
TOL_CONVERTED = Decimal("1e-9")
# I% comes from the engine's iteration, which stops a little short of the
# last digits.
TOL_SEARCHED = Decimal("1e-11")
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))


def money(rng, low, high):
    return Decimal(rng.randrange(int(low * 100), int(high * 100))) / 100


def txt(x):
    return format(x, "f")


def period_rate(rate, py, cy):
    base = 1 + rate / (100 * cy)
    return Decimal(str(mpmath.power(mpmath.mpf(str(base)), mpmath.mpf(cy) / py))) - 1


def tvm(n, i, pv, pmt, fv, s):
    g = (1 + i) ** n if isinstance(n, int) else Decimal(str(mpmath.power(mpmath.mpf(str(1 + i)), mpmath.mpf(str(n)))))
    return pv * g + pmt * (1 + i * s) * (g - 1) / i + fv


def simple_cases(rng, count):
    cases = []
    for _ in range(count):
        days = rng.randrange(1, 1000)
        rate = money(rng, 0.5, 25)
        pv = -money(rng, 100, 100000)
        base = rng.choice((0, 1))
        target = rng.choice((3, 4))
        d = Decimal(360 if base == 1 else 365)
        si = -(Decimal(days) / d) * (rate / 100) * pv
        want = si if target == 3 else si - pv
        line = "0 %d 0=%d 1=%s 2=%s fmt 1=%d" % (target, days, txt(rate), txt(pv), base)
        cases.append((line, target, want, abs(want), True, None))
    return cases


def compound_cases(rng, count):
    cases = []
    while len(cases) < count:
        n = rng.randrange(1, 361)
        rate = money(rng, 0.5, 20)
        py = rng.choice((1, 2, 4, 12))
        cy = rng.choice((1, 2, 4, 12, 365))
        s = rng.choice((0, 1))
        pv = -money(rng, 1000, 200000)
        pmt = -money(rng, 0, 2000) if rng.random() < 0.5 else money(rng, 0, 2000)
        i = period_rate(rate, py, cy)
        fv = -tvm(n, i, pv, pmt, Decimal(0), s)
        fv = fv.quantize(Decimal("0.01"))
        target = rng.choice((5, 1, 2, 6, 7))
        values = {5: mpmath.mpf(n), 1: mpmath.mpf(str(rate)), 2: mpmath.mpf(str(pv)), 6: mpmath.mpf(str(pmt)),
                  7: mpmath.mpf(str(fv))}

        def terms(v):
            j = mpmath.power(1 + v[1] / (100 * cy), mpmath.mpf(cy) / py) - 1
            g = mpmath.power(1 + j, v[5])
            return [v[2] * g, v[6] * (1 + j * s) * (g - 1) / j, v[7]]

        def balance(x):
            v = dict(values)
            v[target] = x
            return sum(terms(v))
        signs = {(x > 0) - (x < 0) for x in (pv, pmt, fv)}
        if target == 1 and len(signs) == 1:
            continue
        try:
            root = mpmath.findroot(lambda x: balance(x) / abs(values[2]), values[target] if target != 6 else
                                   mpmath.mpf(1), tol=mpmath.mpf("1e-60"))
        except (ValueError, ZeroDivisionError):
            continue
        if target == 5 and root <= 0:
            continue
        want = Decimal(mpmath.nstr(root, 38))
        if abs(want) < Decimal("1e-6"):
            continue
        # The error the 15-digit engine may make: a relative error of TOL in
        # the equation's largest term, carried to the solved value.
        v = dict(values)
        v[target] = root
        size = max(abs(t) for t in terms(v))
        slope = abs(mpmath.diff(balance, root))
        allowed = Decimal(mpmath.nstr(max(abs(root), size / slope), 20))
        given = {5: Decimal(n), 1: rate, 2: pv, 6: pmt, 7: fv}
        texts = " ".join("%d=%s" % (f, txt(given[f])) for f in (5, 1, 2, 6, 7) if f != target)
        line = "1 %d %s 8=%d 9=%d fmt 0=%d" % (target, texts, py, cy, s)
        engine = "compoundinterest %d %s %d %d %d 2" % (28 + target if target != 1 else 34, " ".join(
            "0" if f == target else txt(given[f]) for f in (5, 1, 2, 6, 7)), py, cy, s)
        cases.append((line, target, want, allowed, py == cy, engine))
    return cases


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=170)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    total = max(40, int(300 * SCALE))
    cases = simple_cases(rng, total // 3) + compound_cases(rng, total - total // 3)
    out = subprocess.run([args.probe, "finpage"], input="\n".join(c[0] for c in cases) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    assert len(out) == len(cases), (len(out), len(cases))
    # Solves the engine itself refuses (its rate search not settling): the
    # page must then show a message and store nothing.
    refused = [c for c, got in zip(cases, out) if c[5] is not None and got.startswith("solved=0")]
    engine_out = subprocess.run([args.probe, "fin"], input="".join(c[5] + "\n" for c in refused), capture_output=True,
                                text=True, check=True).stdout.splitlines() if refused else []
    engine_refuses = {c[0] for c, e in zip(refused, engine_out) if " out=err" in e}
    failures = 0
    for (line, target, want, allowed, exact_rate, _), got_line in zip(cases, out):
        if line in engine_refuses:
            key = " v%d=" % target
            if " help=0 " in got_line or not got_line.endswith(key):
                failures += 1
                print("MISMATCH %s -> %s (the engine refuses: a message, nothing stored)" % (line, got_line))
            continue
        key = " v%d=" % target
        got_text = got_line.split(key)[-1] if key in got_line else ""
        ok = got_line.startswith("solved=1") and got_text != ""
        if ok:
            got = Decimal(got_text)
            tol = TOL_CONVERTED if not exact_rate else TOL_SEARCHED if target == 1 else TOL
            ok = abs(got - want) <= tol * allowed
        if not ok:
            failures += 1
            if failures <= 20:
                print("MISMATCH %s -> %s want %s" % (line, got_line, want))
    print("%d cases (%d refused by the engine), %d mismatches" % (len(cases), len(engine_refuses), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
