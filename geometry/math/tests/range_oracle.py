#!/usr/bin/python3
"""Decimal ranges through `qvprobe geodoc` against a restatement in Python's
decimal module: on random ranges of a few digits (every step then exact in
15 digits), the range scaled about its centre, its validity, its "nice"
centre and its intersection with another range must be the restatement's
values exactly; so must the drawing's snapping of random positions with
random tolerances, with the grid on and off.

Usage: range_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys
from decimal import Decimal as D, ROUND_FLOOR, getcontext

getcontext().prec = 15
COUNT = int(500 * float(os.environ.get("QV_ORACLE_SCALE", "1")))


def floor(x):
    return x.to_integral_value(rounding=ROUND_FLOOR)


def central_multiple(low, high, s):
    k_high = floor(high / s)
    top = k_high * s
    if top <= low:
        return None
    m = floor((k_high - floor(low / s) - 1) / 2)
    return top - m * s


def nice_centre(low, high):
    w, p = high - low, D(1)
    if w > 1:
        for _ in range(5):
            if not w > p:
                break
            p *= 10
    else:
        for _ in range(5):
            if not w < p:
                break
            p /= 10
        p *= 10
    for step in (p, p / 2, p / 4, p / 10):
        value = central_multiple(low, high, step)
        if value is not None:
            return value
    return (low + high) / 2


def valid(low, high):
    return abs(low) < D("1E7") and abs(high) < D("1E7") and high - low >= D("1E-10")


def number():
    digits = random.randint(1, 4)
    mantissa = random.randint(-10 ** digits, 10 ** digits)
    return D(mantissa).scaleb(random.randint(-4, 4 - digits))


def main():
    probe = sys.argv[1]
    random.seed(14145)
    lines, wants = [], []
    for _ in range(COUNT):
        low, high = sorted((number(), number()))
        if random.random() < 0.1:
            # Widths about 10^-10, where only the validity is exact.
            high = low + D(random.choice(["1E-11", "1E-10", "2E-10"]))
            lines.append("valid %s %s" % (low, high))
            wants.append(valid(low, high))
            continue
        factor = D(random.choice(["2", "0.5", "1.3", "3", "0.25"]))
        low2, high2 = sorted((number(), number()))
        c, h = (low + high) / 2, (high - low) / 2 * factor
        lines += ["scale %s %s %s" % (low, high, factor), "valid %s %s" % (low, high), "nice %s %s" % (low, high),
                  "intersect %s %s %s %s" % (low, high, low2, high2)]
        lo, hi = max(low, low2), min(high, high2)
        wants += [(c - h, c + h), valid(low, high), nice_centre(low, high), (lo, max(hi, lo))]
    for _ in range(COUNT):
        x, y = number(), number()
        tol = D(random.choice(["0.015625", "0.02", "0.2", "0.1875", "1.5", "3", "0.5"]))
        grid = random.choice([1, 2])
        lines += ["grid %d" % grid, "tol 0.1875 %s" % tol, "snap %s %s" % (x, y)]
        if grid == 1 and tol < 1:
            want = tuple(floor(v + D("0.5")) for v in (x, y))
        else:
            want = tuple(nice_centre(v - tol, v + tol) for v in (x, y))
        wants += ["ok", "ok", ("snap", want)]
    out = subprocess.run([probe, "geodoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = 0
    for line, got, want in zip(lines, out, wants):
        if want == "ok":
            ok = got == "ok"
            if not ok:
                failures += 1
                print("%s: %s" % (line, got))
            continue
        fields = dict(part.split("=") for part in got.split())
        if isinstance(want, tuple) and want[0] == "snap":
            ok = (D(fields["x"]), D(fields["y"])) == want[1]
        elif isinstance(want, tuple):
            ok = (D(fields["low"]), D(fields["high"])) == want
        elif isinstance(want, bool):
            ok = fields["valid"] == ("1" if want else "0")
        else:
            ok = D(fields["value"]) == want
        if not ok:
            failures += 1
            print("%s: %s, want %s" % (line, got, want))
    if len(out) != len(lines):
        print("%d lines for %d" % (len(out), len(lines)))
        failures += 1
    print("%d cases, %d failures" % (len(lines), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
