#!/usr/bin/env python3
"""Curves of the graph window against mpmath.

Each function is stored as y1 through a screen script, the graph window is
opened beside Main and drawn; at every sample column of the Initial View
Window (every third column from the left edge and the right edge with the
Connect draw type, every column with Plot)
(full-height mapping: x = -7.7 + 0.05 (c - 2), row = 400 - round((y + 10) /
0.05)) the layer-0 pixel at the row mpmath computes must hold the curve's
colour. Rows within 1E-9 of a half are skipped (the rounding there is the
decimal arithmetic's). Also: 1/x leaves column 156 (x = 0) empty, and the
square root starts at its first defined column.

Usage: graph_curves_oracle.py QVPROBE
"""
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_layer_probe import layer_pixels  # noqa: E402

mpmath.mp.dps = 30
BLUE = "0x633F"
LEFT, RIGHT, BOTTOM = 2, 310, 400
# (text, function, draw type: setup byte 25, 0 Connect and 1 Plot)
FUNCTIONS = [
    ("sin(x)", lambda x: mpmath.sin(x), 0),
    ("sin(x)", lambda x: mpmath.sin(x), 1),
    ("x^3-3x", lambda x: x ** 3 - 3 * x, 0),
    ("1/x", lambda x: None if x == 0 else 1 / x, 0),
    ("\u221a(x)", lambda x: None if x < 0 else mpmath.sqrt(x), 0),
]


def world_x(column):
    return mpmath.mpf("-7.7") + mpmath.mpf("0.05") * (column - LEFT)


def expected_row(y):
    n = (y + 10) / mpmath.mpf("0.05")
    if abs(n - mpmath.floor(n) - mpmath.mpf("0.5")) < mpmath.mpf("1e-9"):
        return None
    row = BOTTOM - int(mpmath.nint(n))
    return row if 0 <= row <= BOTTOM else None


def sample_columns(plot):
    if plot:
        return list(range(LEFT, RIGHT + 1))
    return list(range(LEFT, RIGHT + 1, 3)) + [RIGHT]


def run_screen(probe, text, plot, probes):
    lines = ["key 13", "setup 2 1", "setup 25 %d" % plot, "graphfn 1 3123 0x633F " + text, "signal 2301 204"]
    return layer_pixels(probe, lines, probes)


def main():
    probe = sys.argv[1]
    failures = 0
    for text, f, plot in FUNCTIONS:
        probes = []
        for column in sample_columns(plot):
            y = f(world_x(column))
            row = expected_row(y) if y is not None else None
            if row is not None:
                probes.append((column, row))
        extra = [(156, r) for r in range(0, BOTTOM + 1)] if text == "1/x" else []
        if text.startswith("\u221a"):
            extra = [(156, 200)]
        pixels = run_screen(probe, text, plot, probes + extra)
        print("%s (draw type %d): %d columns checked" % (text, plot, len(probes)))
        for p in probes:
            if pixels.get(p) != BLUE:
                failures += 1
                print("FAIL %s: pixel %s is %s" % (text, p, pixels.get(p)))
        if text == "1/x":
            drawn = [p for p in extra if pixels.get(p) == BLUE]
            if drawn:
                failures += 1
                print("FAIL 1/x: column 156 holds %d pixels" % len(drawn))
        if text.startswith("\u221a"):
            if pixels.get((156, 200)) != BLUE or not probes or probes[0][0] > 158:
                failures += 1
                print("FAIL square root does not start at column 156")
    print("graph curves: %d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
