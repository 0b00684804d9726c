#!/usr/bin/env python3
"""Midpoint ties of `qvprobe geom` dragged at random, checked with sympy.

After each of 100 random drags of A, B or the midpoint M (of a tie and of a
second tie on M and B), every midpoint is sympy's Point.midpoint of its ends
within 1e-9, the perpendicular bisector L of A and B holds sympy's
perpendicular bisector, and the dragged point is where it was dragged.
QV_ORACLE_SCALE scales the number of drags.
Usage: tie_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys

import sympy

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(157)


def point_of(line):
    f = dict(w.split("=", 1) for w in line.split()[2:] if "=" in w)
    return sympy.Point(sympy.Float(f["x"], 30), sympy.Float(f["y"], 30), evaluate=False)


def main():
    probe = sys.argv[1]
    names = ["A", "B", "M", "N"]
    lines = ["point A 0 0", "point B 4 2", "midpoint M A B", "midpoint N M B", "perpbisector L A B", "solve"]
    drags = []
    for _ in range(max(5, int(100 * SCALE))):
        who = rng.choice(names)
        x, y = rng.randint(-400, 400) / 8, rng.randint(-400, 400) / 8
        lines.append("drag %s %r %r" % (who, x, y))
        lines += ["print " + n for n in names] + ["print L"]
        drags.append((who, x, y))
    out = subprocess.run([probe, "geom"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    out = [l for l in out[6:] if not l.startswith("solve=")]
    failures, checks = [], 0
    for i, (who, x, y) in enumerate(drags):
        p = dict(zip(names, (point_of(l) for l in out[5 * i:5 * i + 4])))
        f = dict(w.split("=", 1) for w in out[5 * i + 4].split()[2:] if "=" in w)
        a, b, c = (sympy.Float(f[k], 30) for k in "abc")
        # The bisector of A and B: sympy's perpendicular bisector lies on L.
        if p["A"] != p["B"]:
            bisector = sympy.Segment(p["A"], p["B"]).perpendicular_bisector()
            for q in (bisector.p1, bisector.p2):
                checks += 1
                size = max(1.0, float(abs(q.x)) + float(abs(q.y)))
                if abs(float(a * q.x + b * q.y + c)) > TOL * size:
                    failures.append("drag %d of %s: L %s misses %s" % (i, who, out[5 * i + 4], q))
        for mid, (u, v) in (("M", ("A", "B")), ("N", ("M", "B"))):
            want = p[u].midpoint(p[v])
            checks += 1
            if float(want.distance(p[mid])) > TOL * max(1.0, float(abs(want.x)) + float(abs(want.y))):
                failures.append("drag %d of %s: %s is %s, want %s" % (i, who, mid, p[mid], want))
        checks += 1
        if abs(float(p[who].x) - x) > TOL or abs(float(p[who].y) - y) > TOL:
            failures.append("drag %d: %s is at %s, not (%r, %r)" % (i, who, p[who], x, y))
    for f in failures[:20]:
        print(f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("ok: %d checks" % checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
