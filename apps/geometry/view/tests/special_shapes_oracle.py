#!/usr/bin/env python3
"""The special shapes through `qvprobe geodoc shape`, checked with mpmath
at 30 digits on the coordinates the drawing reports: after a vertex of a
rhombus, a trapezium or a rectangle is dragged (random rectangles, random
drags) the rhombus keeps four equal sides, the trapezium its sides 1 and 3
parallel, the rectangle its right angles; a regular hexagon's vertices
are its first vertex turned about the centre by multiples of 2π/6, with
the circumradius 0.4 of the rectangle's height. All to 1E-12 relative to
the figure's size.
Usage: special_shapes_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30
COUNT = 40
TOLERANCE = mpmath.mpf("1e-12")
rng = random.Random(2163)


def rect():
    x1, y1 = rng.uniform(-8, 0), rng.uniform(-8, 0)
    return x1, y1, x1 + rng.uniform(2, 10), y1 + rng.uniform(2, 10)


def points(block):
    """The named points of a block of object lines, in order: [(x, y)]."""
    out = []
    for line in block:
        words = line.split()
        if len(words) >= 6 and words[0] == "object" and words[2] == "7" and words[1] != "-":
            out.append((mpmath.mpf(words[4]), mpmath.mpf(words[5])))
    return out


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def length(v):
    return mpmath.sqrt(v[0] ** 2 + v[1] ** 2)


def cross(u, v):
    return u[0] * v[1] - u[1] * v[0]


def dot(u, v):
    return u[0] * v[0] + u[1] * v[1]


def check_polygon(kind, p, size):
    a, b, c, d = p
    sides = [sub(b, a), sub(c, b), sub(d, c), sub(a, d)]
    if kind == "rhombus":
        lengths = [length(s) for s in sides]
        return max(lengths) - min(lengths) <= TOLERANCE * size
    if kind == "trapezium":
        u, v = sides[1], sides[3]
        return abs(cross(u, v)) / (length(u) * length(v)) <= TOLERANCE
    # The rectangle: every corner a right angle.
    return all(abs(dot(sides[i], sides[(i + 1) % 4])) / (length(sides[i]) * length(sides[(i + 1) % 4])) <= TOLERANCE
               for i in range(4))


def main(probe):
    lines, cases = [], []
    kinds = {"rhombus": 2109, "trapezium": 2111, "rectangle": 2108}
    for i in range(COUNT):
        kind = list(kinds)[i % 3]
        x1, y1, x2, y2 = rect()
        # A vertex by its dump line (the four points come first).
        vertex = rng.randrange(4) + 1
        dx, dy = rng.uniform(-1.5, 1.5), rng.uniform(-1.5, 1.5)
        lines += ["clear", "shape %d %.4f %.4f %.4f %.4f" % (kinds[kind], x1, y1, x2, y2), "deselect",
                  "select #%d" % vertex, "move 0 0 %.4f %.4f" % (dx, dy), "dump"]
        cases.append((kind, max(x2 - x1, y2 - y1)))
    for _ in range(10):
        x1, y1, x2, y2 = rect()
        lines += ["clear", "shape 2119 %.4f %.4f %.4f %.4f 6" % (x1, y1, x2, y2), "deselect"]
        cases.append(("hexagon", (x1, y1, x2, y2)))
    out = subprocess.run([probe, "geodoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    # The blocks of object lines, between the other lines; a drag that the
    # drawing could not take is counted.
    undone = sum(1 for line in out if line == "undone")
    blocks, current = [], []
    for line in out:
        if line.startswith("object "):
            current.append(line)
        elif current:
            blocks.append(current)
            current = []
    if current:
        blocks.append(current)
    failures = 0
    at = 0
    for kind, given in cases:
        if kind == "hexagon":
            # The shape's own lines, solved.
            block = blocks[at]
            at += 1
            x1, y1, x2, y2 = (mpmath.mpf("%.4f" % v) for v in given)
            centre = ((x1 + x2) / 2, (y1 + y2) / 2)
            radius = (y2 - y1) * mpmath.mpf("0.4")
            p = points(block)
            first = p[0]
            ok = abs(first[0] - centre[0]) <= TOLERANCE * radius and abs(first[1] - centre[1] - radius) <= TOLERANCE * radius
            for k in range(6):
                turn = -2 * mpmath.pi * k / 6
                want = (centre[0] - radius * mpmath.sin(turn), centre[1] + radius * mpmath.cos(turn))
                got = p[k]
                ok = ok and max(abs(got[0] - want[0]), abs(got[1] - want[1])) <= TOLERANCE * radius
            if not ok:
                failures += 1
                print("hexagon in %s: %s" % (given, p))
            continue
        # The shape's lines, then the dump after the drag.
        moved = points(blocks[at + 1])
        at += 2
        if len(moved) != 4 or not check_polygon(kind, moved, given):
            failures += 1
            print("%s: %s" % (kind, moved))
    print("%d cases, %d failures, %d drags not taken" % (len(cases), failures, undone))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
