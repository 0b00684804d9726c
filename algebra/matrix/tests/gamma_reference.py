#!/usr/bin/python3
"""gamma at 200 points of (-20, 60) off the poles through `qvprobe cas
--number` (decimal values) against mpmath.gamma, to 1e-9 relative.

Usage: gamma_reference.py QVPROBE
"""
import random
import subprocess
import sys

import mpmath


def points():
    rng = random.Random(141)
    xs = []
    while len(xs) < 200:
        x = round(rng.uniform(-20, 60), 3)
        if x <= 0 and abs(x - round(x)) < 0.01:
            continue
        xs.append(x)
    return xs


def main():
    xs = points()
    entries = "".join("gamma(%s)\n" % repr(x) for x in xs)
    out = subprocess.run([sys.argv[1], "cas", "--number"], input=entries.encode("ascii"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    mpmath.mp.dps = 30
    bad = []
    for i, x in enumerate(xs):
        want = mpmath.gamma(mpmath.mpf(repr(x)))
        line = out[i] if i < len(out) else "(missing)"
        try:
            got = mpmath.mpf(line.split()[0])
        except (ValueError, IndexError):
            bad.append((x, line))
            continue
        if abs(got - want) > 1e-9 * abs(want):
            bad.append((x, line))
    for x, line in bad[:5]:
        print("gamma(%s) = %s, expected %s" % (x, line, mpmath.nstr(mpmath.gamma(mpmath.mpf(repr(x))), 15)))
    print("%d of %d values differ" % (len(bad), len(xs)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
