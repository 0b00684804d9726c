#!/usr/bin/env python3
"""Function graphs of `qvprobe geom` against sympy and mpmath.

50 random formulas (polynomials, sin, e^x, square roots) are evaluated at 20
random points each and compared with sympy's lambdify in mpmath to 1e-12
relative (sin in degrees, the calculator's default angle unit); each graph is
then shifted by a random (dx, dy) and its text must equal f(x - dx) + dy under
sympy's simplify; finally the meeting points of random lines (segments
between pinned points) with random parabolas must be roots that mpmath's
findroot finds, within the search tolerance. The Done-when script of the
issue is checked line for line. QV_ORACLE_SCALE scales the counts.
Usage: graph_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import re
import subprocess
import sys

import mpmath
import sympy

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
rng = random.Random(158)
mpmath.mp.dps = 30
X = sympy.Symbol("x")


def run(probe, lines, version="12"):
    out = subprocess.run([probe, "geom", "--docversion", version], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True, timeout=600).stdout.splitlines()
    return out


def small():
    return rng.choice([1, 2, 3, -1, -2, 0.5, 1.5, -0.25])


def formula():
    """A calculator text and its sympy expression (sin in degrees)."""
    kind = rng.randrange(4)
    a, b, c = small(), small(), small()
    # The sympy side in exact fractions, so that nothing is rounded early.
    ra, rb, rc = (sympy.Rational(str(v)) for v in (a, b, c))
    if kind == 0:
        return "%r*x^3+%r*x^2+%r" % (a, b, c), ra * X**3 + rb * X**2 + rc
    if kind == 1:
        return "%r*sin(%r*x)+%r" % (a, b, c), ra * sympy.sin(rb * X * sympy.pi / 180) + rc
    if kind == 2:
        return "%r*exp(%r*x)" % (a, b / 4), ra * sympy.exp(rb / 4 * X)
    return "(x^2+%r)^(1/2)" % abs(c), sympy.sqrt(X**2 + abs(rc))


def calc_to_sympy(text):
    t = text.replace("·", "*").replace("ⅇ", "E").replace("^", "**")
    t = t.replace("sin(", "sind(")
    # Decimals as exact fractions, so that nothing is rounded on parsing.
    t = re.sub(r"(\d+\.\d+)", r'Rational("\1")', t)
    return sympy.sympify(t, locals={"x": X, "sind": lambda u: sympy.sin(u * sympy.pi / 180)})


def is_zero(diff):
    """simplify's answer, else the difference at five points to 1e-20 (some
    sympy versions leave sums of square roots unsimplified)."""
    if sympy.simplify(diff) == 0:
        return True
    return all(abs(sympy.N(diff.subs(X, sympy.Rational(k, 7)), 40)) < 1e-20 for k in (-9, -4, 1, 5, 13))


def field(line, name):
    return dict(w.split("=", 1) for w in line.split() if "=" in w)[name]


def check_values(probe, failures):
    count = max(5, int(50 * SCALE))
    made = [formula() for _ in range(count)]
    points = [[rng.uniform(-3, 3) for _ in range(20)] for _ in made]
    lines = []
    for i, (text, _) in enumerate(made):
        lines.append("function f%d %s" % (i, text))
        lines += ["valueat f%d %r" % (i, t) for t in points[i]]
    out = iter(run(probe, lines))
    for i, (text, expr) in enumerate(made):
        head = next(out)
        if not head.startswith("f%d function defined=1" % i):
            failures.append("made %s: %s" % (text, head))
        f = sympy.lambdify(X, expr, "mpmath")
        for t in points[i]:
            got = next(out)
            want = f(mpmath.mpf(repr(t)))
            value = field(got, "point").split(",")[1]
            if value == "undef" or abs(mpmath.mpf(value) - want) > 1e-12 * max(1, abs(want)):
                failures.append("%s at %r: %s, want %s" % (text, t, got, mpmath.nstr(want, 15)))
    return made


def check_shifts(probe, made, failures):
    lines = []
    shifts = []
    for i, (text, _) in enumerate(made):
        dx, dy = small(), small()
        shifts.append((dx, dy))
        lines += ["function f%d %s" % (i, text), "shiftgraph f%d %r %r" % (i, dx, dy), "print f%d" % i]
    out = run(probe, lines)
    for i, (text, expr) in enumerate(made):
        got = out[3 * i + 2]
        dx, dy = shifts[i]
        moved = calc_to_sympy(got.split("text=", 1)[1])
        want = expr.subs(X, X - sympy.nsimplify(dx)) + sympy.nsimplify(dy)
        if not is_zero(sympy.nsimplify(moved) - sympy.nsimplify(want)):
            failures.append("%s shifted by %r,%r: %s" % (text, dx, dy, got))


def check_meetings(probe, failures):
    count = max(3, int(20 * SCALE))
    lines, cases = [], []
    for i in range(count):
        a, c = rng.choice([1, 0.5, 2]), rng.choice([-1, -0.5, 0])
        m, k = rng.uniform(-1, 1), rng.uniform(1, 3)
        # The right-hand meeting point of y = m x + k and y = a x^2 + c.
        root = float(mpmath.findroot(lambda x: a * x * x + c - m * x - k, 3))
        # Close enough that the first search window holds the root: its
        # tolerance is then the step of 0.0002.
        start = root + rng.uniform(-0.01, 0.01)
        lines += ["clear", "point A -10 %r" % (k - 10 * m), "point B 10 %r" % (k + 10 * m), "segment s A B",
                  "function f %r*x^2+%r" % (a, c), "intersection P s f %r %r" % (start, m * start + k),
                  "solve", "print P"]
        cases.append((a, c, m, k, root))
    out = [l for l in run(probe, lines) if l.startswith("P point")]
    for i, (a, c, m, k, root) in enumerate(cases):
        got = out[2 * i + 1]
        x = float(field(got, "x"))
        if field(got, "defined") != "1" or abs(x - root) > 2e-4:
            failures.append("line y=%r x+%r over %r x^2+%r: %s, want x=%r" % (m, k, a, c, got, root))


def check_done_when(probe, failures):
    lines = ["point A 2 -10", "point B 2 10", "segment s A B", "function f x^2", "intersection P s f 2 4", "solve",
             "print P", "shiftgraph f 1 2", "solve", "print P", "valueat f 3", "annotate n 1 1 Hello",
             "format n 4 0", "format n 2 9"]
    want = ["f function defined=1 text=x^2", "P point defined=1 x=2E+0 y=4E+0", "solve=0",
            "P point defined=1 x=2E+0 y=4E+0", "ok", "solve=0", "P point defined=1 x=2E+0 y=3E+0",
            "point=3E+0,6E+0", "n annotation defined=1 x=1E+0 y=1E+0 text=Hello", "result=refused",
            "result=accepted format=2,9"]
    got = run(probe, lines)[3:]
    if got != want:
        failures.append("script: %r" % got)


def check_round_trip(probe, made, failures):
    """Graphs of every class and annotations written and read back print the same lines
    and write the same bytes. The formula is stored as its text, which the
    kernel may parse into another tree of the same value (-1/e^x reads back
    as (-1)/e^x): the first reading is checked by value, the second by
    lines and bytes."""
    lines = ["function f%d %s" % (i, text) for i, (text, _) in enumerate(made[:10])]
    lines += ["shiftgraph f0 1 2", "annotate n 1.5 -2 Area: ", "format n 2 7", "annotate m 0 0 Plain text",
              "polar p 2*cos(theta) 0 3.14159265358979", "formula g 2 3 x^2/3",
              "parametric c 2*cos(t) t^2-1 -3 3", "shiftgraph c 0.5 -1", "pointplot q 1 2 -3.5 4 1E-3 6.25",
              "print", "write"]
    out = run(probe, lines)
    objects = sum(1 for line in lines if line.split()[0] in
                  ("function", "annotate", "polar", "formula", "parametric", "pointplot"))
    printed = out[-(objects + 1):-1]
    once = run(probe, ["read " + out[-1][4:], "print", "write"])
    twice = run(probe, ["read " + once[-1][4:], "print", "write"])
    if twice[1:] != once[1:] or len(once) != len(printed) + 2:
        failures.append("round trip: %r, then %r" % (once, twice))
        return
    for i, (before, after) in enumerate(zip(printed, once[1:-1])):
        if before.split(" text=")[0] != after.split(" text=")[0]:
            failures.append("round trip: %r read back as %r" % (before, after))
        elif i < 10 and before != after:
            diff = calc_to_sympy(before.split("text=", 1)[1]) - calc_to_sympy(after.split("text=", 1)[1])
            if not is_zero(diff):
                failures.append("round trip: %r read back as %r" % (before, after))
        elif i >= 10 and before != after:
            failures.append("round trip: %r read back as %r" % (before, after))


def main():
    probe = sys.argv[1]
    failures = []
    check_done_when(probe, failures)
    made = check_values(probe, failures)
    check_shifts(probe, made, failures)
    check_meetings(probe, failures)
    check_round_trip(probe, made, failures)
    for f in failures[:20]:
        print(f)
    if failures:
        print("FAILED: %d" % len(failures))
        return 1
    print("graph oracle: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
