#!/usr/bin/env python3
"""The D Trace page's table (`qvprobe diffcalc` table) against sympy.

Twenty functions generated as for the derivatives of diffcalc_oracle.py go
through `table` over a random range of the View Window with a random step;
at every table x, f, f' and f'' (columns 2 to 4, radians) must equal sympy's
within 1E-12 relative (or 1E-11 absolute), or be undefined where sympy's
value is not real. The x column must be the multiples of the step.
QV_ORACLE_SCALE (0 < s <= 1) draws that share of the cases.

Usage: trace_oracle.py PROBE
"""

import os
import random
import re
import sys
from decimal import Decimal

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from diffcalc_oracle import X, close, function, parse_value, run  # noqa: E402

FUNCTIONS = 20
STEPS = ["0.1", "0.25", "0.3", "0.5", "0.4"]


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(2322)
    cases = []
    for _ in range(max(1, int(FUNCTIONS * scale))):
        text, expr = function(rng)
        xmin = round(rng.uniform(0.05, 1.5), 2)
        xmax = round(xmin + rng.uniform(0.5, 2.5), 2)
        cases.append((text, expr, xmin, xmax, rng.choice(STEPS)))
    out = run(probe, ["table %s %s %s %s" % (a, b, s, text) for text, _, a, b, s in cases])
    failures = checked = 0
    for (text, expr, xmin, xmax, step), line in zip(cases, out):
        m = re.fullmatch(r"code=0 rows=(\d+)((?: \S+)*)", line)
        if m is None:
            failures += 1
            print("FAIL %s: %s" % (text, line))
            continue
        rows = m.group(2).split()
        derivatives = [expr, sympy.diff(expr, X), sympy.diff(expr, X, 2)]
        s = Decimal(step)
        for i, row in enumerate(rows):
            values = row.split(":")
            x = Decimal(values[0].replace("E", "e"))
            if x % s != 0 or x < Decimal(str(xmin)) or x > Decimal(str(xmax)) or (i > 0 and x - prev != s):
                failures += 1
                print("FAIL %s: x %s not a step of %s in [%s, %s]" % (text, values[0], step, xmin, xmax))
            prev = x
            for k in range(3):
                want = complex(derivatives[k].subs(X, sympy.Rational(str(x))).evalf(30))
                got = parse_value(values[k + 1])
                checked += 1
                if abs(want.imag) > 1e-20:
                    if got is not None:
                        failures += 1
                        print("FAIL %s at %s: column %d %s, want non-real" % (text, x, k + 2, values[k + 1]))
                    continue
                if got is None or not close(got, want.real):
                    failures += 1
                    print("FAIL %s at %s: column %d %s, want %.15g" % (text, x, k + 2, values[k + 1], want.real))
    print("%d functions, %d values, %d failures" % (len(cases), checked, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
