#!/usr/bin/env python3
"""Conics drawn by the graph window against sympy, and the graph picture.

Random conics A x^2 + B xy + C y^2 + D x + E y + F = 0 (integer
coefficients) go through `qvprobe screen` (engine conic); for each drawn
one, points of its records (engine eval for functions of x or y, engine
curve for the parametric pair) must lie on the equation: |F(x, y)| below
1E-9 of the sum of its terms' sizes. At least two thirds of the equations
must draw. Then the picture round trip: the statistics graph window from
the factory, a circle, StoPict, ClrPict and RclPict, and the stored file
read back with its View Window by `qvprobe picture`. The scripts run in
two `qvprobe screen --cases`: the first draws every conic, the second
evaluates the points of the drawn ones' records and ends with the picture
script; the conic scripts share the opening of the graph window.

Usage: graph_conics_oracle.py QVPROBE
"""
import os
import random
import subprocess
import sys
import tempfile

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_cases import run_cases  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
COUNT = max(8, int(30 * SCALE))
X, Y = sympy.symbols("x y")
# The lines that open the graph window before a conic is drawn.
OPEN = ["key 13", "signal 2301 204"]
DONE_SCRIPT = ["key 13", "window 3002", "dump", "menu", "key 13", "signal 2301 204", "engine conic x^2+y^2=4",
               "dump", "dump pixel 0 196 200", "engine storepict pic1", "engine clearpict", "engine rclpict pic1",
               "dump"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def equation_text(c):
    a, b, cc, d, e, f = c
    terms = [(a, "x^2"), (b, "x*y"), (cc, "y^2"), (d, "x"), (e, "y")]
    text = ""
    for k, name in terms:
        if k == 0:
            continue
        text += ("+" if k > 0 and text else "-" if k < 0 else "") + ("" if abs(k) == 1 else str(abs(k)) + "*") + name
    return (text or "0") + "=" + str(-f)


def residual_ok(c, x, y):
    a, b, cc, d, e, f = [sympy.Rational(k) for k in c]
    x, y = sympy.Float(x, 30), sympy.Float(y, 30)
    terms = [a * x * x, b * x * y, cc * y * y, d * x, e * y, f]
    scale = sum(abs(t) for t in terms)
    return abs(sum(terms)) <= sympy.Float("1e-9") * max(scale, 1)


def point_script(c, first):
    """The lines that draw the conic c again and evaluate six points of each
    record its first drawing reported, and the (flags, value) of each point;
    None when the first drawing failed."""
    if not first or first[0] != "code=0":
        return None
    records = [line.split() for line in first if line.startswith("record ")]
    lines = ["engine conic " + equation_text(c)]
    asks = []
    for n, record in enumerate(records, 1):
        flags = int(record[2], 16)
        for k in range(6):
            value = round(-3 + 1.1 * k, 3) if flags & 0x400 == 0 else round(-170 + 61 * k + 0.5, 3)
            word = "curve" if flags & 0x400 else "eval"
            lines.append("engine %s %d %s" % (word, n, value))
            asks.append((flags, value))
    return lines, asks


def check_points(c, asks, output):
    answers = [line for line in output if line.startswith("code=")][1:]
    if len(answers) != len(asks):
        fail("%s: %d answers for %d points" % (equation_text(c), len(answers), len(asks)))
    checked = 0
    for (flags, value), answer in zip(asks, answers):
        fields = dict(part.split("=", 1) for part in answer.split())
        if fields["code"] != "0":
            continue  # outside the curve's domain
        if flags & 0x400:
            x, y = fields["x"], fields["y"]
        elif flags & 0x200:
            x, y = fields["value"], value
        else:
            x, y = value, fields["value"]
        if not residual_ok(c, x, y):
            fail("%s: point (%s, %s) off the curve" % (equation_text(c), x, y))
        checked += 1
    if checked == 0:
        fail("%s: no point of its records could be evaluated" % equation_text(c))


def main():
    probe = sys.argv[1]
    random.seed(123)
    conics = []
    for _ in range(COUNT):
        c = [random.randint(-4, 4) for _ in range(6)]
        if c[0] == 0 and c[2] == 0:
            c[0] = 1
        conics.append(c)
    with tempfile.TemporaryDirectory() as home:
        firsts = run_cases(probe, [(OPEN, ["engine conic " + equation_text(c), "dump"]) for c in conics],
                           ("--home", home))
        # (conic, its points) of each drawn conic.
        drawn = [(c, script) for c, script in ((c, point_script(c, first)) for c, first in zip(conics, firsts))
                 if script is not None]
        outputs = run_cases(probe, [(OPEN, lines) for _, (lines, _) in drawn] + [([], DONE_SCRIPT)],
                            ("--home", home))
        for (c, (_, asks)), output in zip(drawn, outputs):
            check_points(c, asks, output)
        drawn = len(drawn)
        if drawn * 3 < COUNT * 2:
            fail("only %d of %d conics drawn" % (drawn, COUNT))
        out = outputs[-1]
        expect_in_order = ["graph kind=3002 state=0 layout=half draw=0 graphs=0", "code=0", "record 7 0x1409 0x633F",
                           "pixel 0 196 200 0x633F", "code=0", "code=0", "code=0", "picture \\\\fls0\\pic1.q2p 0"]
        at = 0
        for line in out:
            if at < len(expect_in_order) and line == expect_in_order[at]:
                at += 1
        if at != len(expect_in_order):
            fail("picture script: missing %r in %r" % (expect_in_order[at], out))
        if not any(line.startswith("graph kind=204") and "graphs=1" in line for line in out):
            fail("no graphs=1 line after the conic")
        path = os.path.join(home, "pic1.q2p")
        if not os.path.exists(path):
            fail("pic1.q2p not in the home folder")
        read = subprocess.run([probe, "picture", path], capture_output=True, text=True, timeout=60).stdout.split("\n")
        if read[0] != "picture code=0 310x401 view=1 xlog=0 ylog=0" or not read[1].startswith("view -7.7E+0 7.7E+0"):
            fail("picture reader: %r" % read)
    print("%d passed, 0 failed" % (drawn + 1))


if __name__ == "__main__":
    main()
