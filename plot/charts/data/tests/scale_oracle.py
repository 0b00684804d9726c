#!/usr/bin/python3
"""The power of ten that the prescaled chart data choose (`qvprobe chart`'s
`data` and `refresh` lines) against a restatement in Python's decimal.

Usage: scale_oracle.py QVPROBE [--seed S]

Each case fills a block of 2 x 3 cells with random numbers (exponents -20
to 20), zeros and texts, makes data over it (current scale 0), then fills
the block again and refreshes (the current scale is the first answer). The
rule: over the finite non-zero values take the smallest and largest decimal
exponent lo and hi (0 and 0 without any); 0 when lo > -4 and hi < 4; the
current scale when it still fits; -((lo + hi) / 2) truncated when
hi - lo < 8; else 2 - hi. QV_ORACLE_SCALE scales the number of cases.
"""

import argparse
import os
import random
import subprocess
import sys
from decimal import Decimal

CELLS = ["A1", "A2", "A3", "B1", "B2", "B3"]


def choose(values, current):
    exps = [v.adjusted() for v in values if v is not None and v != 0]
    lo, hi = (min(exps), max(exps)) if exps else (0, 0)
    if lo > -4 and hi < 4:
        return 0
    if lo + current > -4 and hi + current < 4:
        return current
    if hi - lo < 8:
        return -int((lo + hi) / 2)
    return 2 - hi


def random_block(rng):
    values, lines = [], []
    for name in CELLS:
        kind = rng.random()
        if kind < 0.1:
            values.append(None)
            lines.append(f'cell {name} "t')
        elif kind < 0.2:
            values.append(Decimal(0))
            lines.append(f"cell {name} 0")
        else:
            mantissa = rng.randint(1, 99999)
            exponent = rng.randint(-20, 20) - (len(str(mantissa)) - 1)
            sign = "-" if rng.random() < 0.3 else ""
            values.append(Decimal(f"{sign}{mantissa}E{exponent}"))
            lines.append(f"cell {name} {sign}{mantissa}\u1d31{exponent}")
    return values, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=209)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = int(1000 * float(os.environ.get("QV_ORACLE_SCALE", "1")))
    script, expected = [], []
    for _ in range(count):
        first, lines = random_block(rng)
        script += lines + ["data A1:B3"]
        s1 = choose(first, 0)
        expected += ["code=0"] * len(lines) + [f"points=3 series=2 xscale=0 yscale={s1}"]
        second, lines = random_block(rng)
        script += lines + ["refresh"]
        s2 = choose(second, s1)
        expected += ["code=0"] * len(lines) + [f"changed={int(s2 != s1)} xscale=0 yscale={s2}"]
    out = subprocess.run([args.probe, "chart"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = [(i, e, o) for i, (e, o) in enumerate(zip(expected, out)) if e != o]
    if len(out) != len(expected) or failures:
        for i, e, o in failures[:10]:
            print(f"line {i}: {script[i]!r}: expected {e!r}, got {o!r}")
        print(f"{len(failures)} failures, {len(out)} lines for {len(expected)}")
        return 1
    print(f"{count} blocks agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
