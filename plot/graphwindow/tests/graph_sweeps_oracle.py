#!/usr/bin/env python3
"""The sweeps of x = f(y), parametric and polar graphs against mpmath.

Each graph is stored as graph function 1 through a screen script (radian,
Initial View Window, full-height mapping: column = 2 + round((x + 7.7) /
0.05), row = 400 - round((y + 10) / 0.05)) and drawn in the graph window
opened beside Main. At every sample the layer-0 pixel that mpmath computes
must hold the graph's colour: x = f(y) at every third row from the bottom
edge (the Connect step) and at the top row; parametric and polar graphs at
t = k tstep for every step of the t-theta range and at tmax. Samples within
1E-6 of a pixel half are skipped (the rounding there is the decimal
arithmetic's).

Usage: graph_sweeps_oracle.py QVPROBE
"""
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_layer_probe import layer_pixels  # noqa: E402

mpmath.mp.dps = 30
RED = "0xF986"
LEFT, RIGHT, TOP, BOTTOM = 2, 310, 0, 400
TMAX = mpmath.mpf("6.28318530717959")
TSTEP = mpmath.mpf("0.05235987755983")
THETA = "\u03b8"


def pixel_of(v, low, sign, origin, last):
    n = (v - low) / mpmath.mpf("0.05")
    if abs(n - mpmath.floor(n) - mpmath.mpf("0.5")) < mpmath.mpf("1e-6"):
        return None
    p = origin + sign * int(mpmath.nint(n))
    return p if 0 <= p <= last else None


def column_of(x):
    c = pixel_of(x, mpmath.mpf("-7.7"), 1, LEFT, RIGHT + 10)
    return c if c is not None and LEFT <= c <= RIGHT else None


def row_of(y):
    return pixel_of(y, mpmath.mpf(-10), -1, BOTTOM, BOTTOM)


def t_samples():
    count = int(mpmath.floor(TMAX / TSTEP))
    ts = [k * TSTEP for k in range(count + 1)]
    if ts[-1] < TMAX:
        ts.append(TMAX)
    return ts


def x_of_y_samples(f):
    rows = list(range(BOTTOM, TOP - 1, -3)) + [TOP]
    out = []
    for row in rows:
        y = -10 + mpmath.mpf("0.05") * (BOTTOM - row)
        c = column_of(f(y))
        if c is not None:
            out.append((c, row))
    return out


def curve_samples(xy):
    out = []
    for t in t_samples():
        x, y = xy(t)
        c, r = column_of(x), row_of(y)
        if c is not None and r is not None:
            out.append((c, r))
    return out


CASES = [
    ("x = y^2/4-3", "3126", "y^2/4-3", lambda: x_of_y_samples(lambda y: y ** 2 / 4 - 3)),
    ("x = 2sin(y)", "3126", "2sin(y)", lambda: x_of_y_samples(lambda y: 2 * mpmath.sin(y))),
    ("parametric", "3124", "5cos(t);3sin(2t)",
     lambda: curve_samples(lambda t: (5 * mpmath.cos(t), 3 * mpmath.sin(2 * t)))),
    ("polar", "3125", "2+sin(3%s)" % THETA,
     lambda: curve_samples(lambda t: ((2 + mpmath.sin(3 * t)) * mpmath.cos(t), (2 + mpmath.sin(3 * t)) * mpmath.sin(t)))),
]


def run_screen(probe, graph_type, text, probes):
    lines = ["key 13", "setup 2 1", "graphfn 1 %s %s %s" % (graph_type, RED, text), "signal 2301 204"]
    return layer_pixels(probe, lines, probes)


def main():
    probe = sys.argv[1]
    failures = 0
    for name, graph_type, text, samples in CASES:
        probes = samples()
        pixels = run_screen(probe, graph_type, text, probes)
        print("%s: %d samples checked" % (name, len(probes)))
        if len(probes) < 20:
            failures += 1
            print("FAIL %s: too few samples inside" % name)
        for p in probes:
            if pixels.get(p) != RED:
                failures += 1
                print("FAIL %s: pixel %s is %s" % (name, p, pixels.get(p)))
    print("graph sweeps: %d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
