#!/usr/bin/env python3
"""Point evaluation of the graph window against mpmath and sympy.

Through `qvprobe screen` engine lines: the value of y = sin(x) and
y = x^3 - 3x (engine eval), of the parametric circle (cos t, sin t) and of
r = 2cos(theta) (engine curve) at 50 random points each, within 1E-13
relative (of the larger of the value and 1: the decimal arithmetic keeps 15
digits of the terms); the slopes of the same graphs (engine slope) against
sympy's derivative within 1E-5. The integral of x^2 from 3 to 1 (engine
integral) against mpmath and the kernel's typed text (qvprobe cas). Then
the trace start of x^3 - 3x: its lines
and the snapshot's cross cursor centred on layer pixel (176, 240).

Usage: graph_point_oracle.py QVPROBE
"""
import os
import random
import subprocess
import sys
import tempfile

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402

mpmath.mp.dps = 30
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
COUNT = max(5, int(50 * SCALE))
X, T = sympy.symbols("x t")
# (graphfn line, engine word, value(s) from the argument, sympy form of the slope)
GRAPHS = [
    ("graphfn 1 3123 0x633F sin(x)", "eval", lambda a: [mpmath.sin(a)], sympy.diff(sympy.sin(X), X)),
    ("graphfn 2 3123 0x633F x^3-3x", "eval", lambda a: [a ** 3 - 3 * a], sympy.diff(X ** 3 - 3 * X, X)),
    ("graphfn 3 3124 0x633F cos(t);sin(t)", "curve", lambda a: [mpmath.cos(a), mpmath.sin(a)],
     sympy.diff(sympy.sin(T), T) / sympy.diff(sympy.cos(T), T)),
    ("graphfn 4 3125 0x633F 2cos(\u03b8)", "curve",
     lambda a: [2 * mpmath.cos(a) * mpmath.cos(a), 2 * mpmath.cos(a) * mpmath.sin(a)],
     sympy.diff(2 * sympy.cos(T) * sympy.sin(T), T) / sympy.diff(2 * sympy.cos(T) ** 2, T)),
]
DONE_SCRIPT = ["key 13", "graphfn 1 3123 0x633F x^3-3x", "signal 2301 204", "engine eval 1 2", "engine first 1",
               "engine point 1 1", "dump"]
DONE_LINES = ["graphfn 1 code=0", "code=0 value=2E+0", "code=0 column=112 row=173 outside=0", "code=0",
              "graph kind=204 state=1 layout=half draw=3097 graphs=1",
              "view -7.7E+0 7.7E+0 1E+0 5E-2 -4.6E+0 4.6E+0 1E+0 5E-2 0E+0 3.6E+2 3E+0",
              "record 1 0x108 0x633F", "point 1E+0 -2E+0", "cursor 176 132", "marks 0", "area 0E+0",
              "text "]
# The layers' origin on the portrait screen for the half-height window
# below Main: the bitmap window's left, and its top + 1 - 108.
LAYER_ORIGIN = (4, 179)


def is_magenta(rgb):
    # 0xF99B widened to 8 bits a channel, whatever the rounding.
    return rgb[0] >= 0xF0 and 0x28 <= rgb[1] <= 0x38 and 0xD0 <= rgb[2] <= 0xE0


def run(probe, lines, out):
    result = subprocess.run([probe, "screen", "-", out], input="\n".join(lines) + "\n", capture_output=True,
                            text=True, timeout=600)
    return result.stdout.splitlines()


def words_of(line):
    return dict(w.split("=", 1) for w in line.split() if "=" in w)


def close(got, want, tolerance):
    return abs(mpmath.mpf(got) - want) <= tolerance * max(abs(want), 1)


def main():
    probe = sys.argv[1]
    failures = []
    random.seed(119)
    arguments = ["%.12f" % random.uniform(-3.0, 3.0) for _ in range(COUNT)]
    lines = ["key 13", "setup 2 1"] + [g[0] for g in GRAPHS] + ["signal 2301 204"]
    for n, graph in enumerate(GRAPHS, 1):
        lines += ["engine %s %d %s" % (graph[1], n, a) for a in arguments]
        lines += ["engine slope %d %s" % (n, a) for a in arguments]
    with tempfile.TemporaryDirectory() as out:
        answers = [l for l in run(probe, lines, out) if l.startswith("code=")]
    if len(answers) != 2 * COUNT * len(GRAPHS):
        print("expected %d answers, got %d" % (2 * COUNT * len(GRAPHS), len(answers)))
        return 1
    at = 0
    for graph in GRAPHS:
        for a in arguments:
            w = words_of(answers[at])
            at += 1
            want = graph[2](mpmath.mpf(a))
            got = [w.get("value")] if graph[1] == "eval" else [w.get("x"), w.get("y")]
            if w.get("code") != "0" or not all(close(g, e, 1e-13) for g, e in zip(got, want)):
                failures.append("%s at %s: %s, want %s" % (graph[0], a, answers[at - 1], want))
        variable = X if graph[1] == "eval" else T
        for a in arguments:
            w = words_of(answers[at])
            at += 1
            slope = sympy.N(graph[3].subs(variable, sympy.Rational(a)), 30)
            if abs(slope) > 10:
                # Near a vertical tangent the differences of x keep too few
                # of the 15 digits for the quotient to hold 1E-5.
                continue
            if w.get("code") != "0" or not close(w.get("slope"), mpmath.mpf(str(slope)), 1e-5):
                failures.append("slope of %s at %s: %s, want %s" % (graph[0], a, answers[at - 1], slope))
    with tempfile.TemporaryDirectory() as out:
        png = os.path.join(out, "trace.png")
        got = run(probe, DONE_SCRIPT + ["snapshot " + png], out)
        if got[:len(DONE_LINES)] != DONE_LINES:
            failures.append("trace start lines: %s" % got)
        width, height, rows = read_png(png)
        magenta = [(x, y) for y in range(height) for x in range(width)
                   if is_magenta(rows[y][x])]
        if not magenta:
            failures.append("no cross cursor in the snapshot")
        else:
            xs, ys = [p[0] for p in magenta], [p[1] for p in magenta]
            box = (min(xs), min(ys), max(xs), max(ys))
            centre = (176 + LAYER_ORIGIN[0], 240 + LAYER_ORIGIN[1])
            if box != (centre[0] - 9, centre[1] - 9, centre[0] + 9, centre[1] + 9):
                failures.append("cross cursor at %s, want centred on %s" % (box, centre))
    with tempfile.TemporaryDirectory() as out:
        got = [l for l in run(probe, ["key 13", "graphfn 1 3123 0x633F x^2", "signal 2301 204",
                                      "engine integral 1 3 1", "engine integral 1 1 3"], out) if l.startswith("code=")]
    typed = subprocess.run([probe, "cas", "--number"], input="\u222b(x^2,x,3,1,1/100000)\n", capture_output=True,
                           text=True, timeout=60).stdout.split()
    want = mpmath.quad(lambda x: x * x, [3, 1])
    if len(got) != 2 or not close(words_of(got[0]).get("value", "nan"), want, 1e-9) or \
            not close(words_of(got[1]).get("value", "nan"), -want, 1e-9) or not typed or \
            words_of(got[0]).get("value") != typed[0]:
        failures.append("integral from 3 to 1: %s, typed text %s, want %s" % (got, typed, want))
    for f in failures[:20]:
        print(f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
