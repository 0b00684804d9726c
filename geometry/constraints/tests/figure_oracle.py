#!/usr/bin/env python3
"""Random figures of points, lines and segments solved by `qvprobe geom`,
checked with sympy.

Each figure has up to 12 objects: free points, pinned lines, segments
between the points, points on a line or segment and at the intersection of
two, stated distances (point to point, point to segment) and a free line at
an angle to a pinned one. The figure is solved, one free point is dragged
and it is solved again; whenever the probe answers solve=0, every relation
between defined objects must hold within 1e-9 at the printed positions
(points on their lines, segments through their ends, the distances, the
angle as ±θ modulo π), and a point on two lines must be sympy's
intersection of them. QV_ORACLE_SCALE scales the number of figures.
sympy's verdicts are kept in data/figure_oracle_answers.json (by the printed
lines they judge; QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks).
Usage: figure_oracle.py PATH_TO_QVPROBE
"""
import math
import os
import random
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(154)
answers = KeptAnswers.beside(__file__)


def coord():
    return "%.3f" % rng.uniform(-10, 10)


class Figure:
    def __init__(self):
        self.lines = []      # probe input lines
        self.points = []     # free point labels
        self.straight = []   # labels of lines and segments
        self.segments = {}   # segment label -> (P, Q)
        self.on = []         # (point, object)
        self.crossings = []  # (point, object, object)
        self.distances = []  # (A, B, value, kind) kind "pp" or "pl"
        self.angles = []     # (reference, line, theta)
        self.count = 0
        self.labels = []

    def add(self, line, label):
        self.lines.append(line)
        self.labels.append(label)
        self.count += 1


def make_figure():
    f = Figure()
    for i in range(rng.randint(2, 4)):
        label = "P%d" % i
        f.add("point %s %s %s" % (label, coord(), coord()), label)
        f.points.append(label)
    for i in range(rng.randint(0, 2)):
        phi = rng.uniform(0, 2 * math.pi)
        label = "m%d" % i
        f.add("line %s %.15f %.15f %s" % (label, math.cos(phi), math.sin(phi), coord()), label)
        f.lines.append("pin %s" % label)
        f.straight.append(label)
    for i in range(rng.randint(1, 2)):
        p, q = rng.sample(f.points, 2)
        label = "s%d" % i
        if any(set(ends) == {p, q} for ends in f.segments.values()):
            continue
        f.add("segment %s %s %s" % (label, p, q), label)
        f.segments[label] = (p, q)
        f.straight.append(label)
    extras = ["on", "on", "cross", "pp", "pl", "angle"]
    rng.shuffle(extras)
    n = 0
    for kind in extras[: rng.randint(1, 4)]:
        if f.count >= 12:
            break
        if kind == "on":
            label = "X%d" % n
            obj = rng.choice(f.straight)
            f.add("pointon %s %s %s %s" % (label, obj, coord(), coord()), label)
            f.on.append((label, obj))
        elif kind == "cross" and len(f.straight) >= 2:
            label = "X%d" % n
            a, b = rng.sample(f.straight, 2)
            f.add("intersection %s %s %s %s %s" % (label, a, b, coord(), coord()), label)
            f.crossings.append((label, a, b))
        elif kind == "pp":
            a, b = rng.sample(f.points, 2)
            value = "%.3f" % rng.uniform(0.5, 8)
            f.lines.append("rel distance %s %s %s" % (a, b, value))
            f.distances.append((a, b, value, "pp"))
        elif kind == "pl" and f.segments:
            label = "D%d" % n
            f.add("point %s %s %s" % (label, coord(), coord()), label)
            seg = rng.choice(sorted(f.segments))
            value = "%.3f" % rng.uniform(0.5, 5)
            f.lines.append("rel distance %s %s %s" % (label, seg, value))
            f.distances.append((label, seg, value, "pl"))
        elif kind == "angle":
            pinned = [s for s in f.straight if s.startswith("m")]
            if not pinned:
                continue
            label = "n%d" % n
            phi = rng.uniform(0, 2 * math.pi)
            f.add("line %s %.15f %.15f %s" % (label, math.cos(phi), math.sin(phi), coord()), label)
            theta = "%.6f" % rng.uniform(0.1, 3.0)
            f.lines.append("rel angle %s %s %s" % (pinned[0], label, theta))
            f.angles.append((pinned[0], label, theta))
        n += 1
    return f


def parse(line):
    words = line.split()
    out = {"kind": words[1]}
    for w in words[2:]:
        k, _, v = w.partition("=")
        out[k] = v
    return out


def state_lines(f):
    return ["solve"] + ["print %s" % label for label in f.labels]


def rational(text):
    return sympy.Rational(text)


def offset(value):
    """The verdict on a sympy number that should vanish: whether it is
    within TOL, and the number to 5 digits."""
    return [abs(float(sympy.N(value, 30))) <= TOL, str(sympy.N(value, 5))]


def check_state(f, solve, prints, checks, where):
    if solve != "solve=0":
        return
    objs = {label: parse(line) for label, line in zip(f.labels, prints)}
    printed = dict(zip(f.labels, prints))

    def defined(label):
        return objs[label].get("defined") == "1"

    def point(label):
        o = objs[label]
        return sympy.Point(rational(o["x"]), rational(o["y"]))

    def line_of(label):
        o = objs[label]
        return rational(o["a"]), rational(o["b"]), rational(o["c"])

    def signed(p, label):
        a, b, c = line_of(label)
        return (a * p.x + b * p.y + c) / sympy.sqrt(a * a + b * b)

    def sympy_line(label):
        a, b, c = line_of(label)
        x, y = sympy.symbols("x y")
        return sympy.Line(a * x + b * y + c)

    def near(verdict, what):
        """Adds the check of a verdict [ok, the offset to 5 digits]; none for None."""
        if verdict is not None:
            checks.append((verdict[0], "%s: %s off by %s" % (where, what, verdict[1])))

    def kept(what, labels, reference, *more):
        """The verdict `reference` gives, kept by what it judges: the
        printed lines of the labels (and the stated value)."""
        return answers.get(" | ".join([what] + [printed[label] for label in labels] + list(more)), reference)

    def on(p, obj):
        return kept("on", (p, obj), lambda: offset(signed(point(p), obj)))

    def at_meet(p, a, b):
        def reference():
            meet = sympy_line(a).intersection(sympy_line(b))
            return offset(point(p).distance(meet[0])) if meet and isinstance(meet[0], sympy.Point) else None
        return kept("meet", (p, a, b), reference)

    def distance(a, b, value, kind):
        def reference():
            d = point(a).distance(point(b)) if kind == "pp" else abs(signed(point(a), b))
            return offset(d - rational(value))
        return kept("distance " + kind, (a, b), reference, value)

    for seg, (p, q) in f.segments.items():
        if defined(seg):
            near(on(p, seg), "%s through %s" % (seg, p))
            near(on(q, seg), "%s through %s" % (seg, q))
    for p, obj in f.on:
        if defined(p) and defined(obj):
            near(on(p, obj), "%s on %s" % (p, obj))
    for p, a, b in f.crossings:
        if not (defined(p) and defined(a) and defined(b)):
            continue
        near(on(p, a), "%s on %s" % (p, a))
        near(on(p, b), "%s on %s" % (p, b))
        near(at_meet(p, a, b), "%s at the intersection of %s and %s" % (p, a, b))
    for a, b, value, kind in f.distances:
        if not (defined(a) and defined(b)):
            continue
        near(distance(a, b, value, kind), "distance %s %s" % (a, b))
    for ref, ln, theta in f.angles:
        if not (defined(ref) and defined(ln)):
            continue
        a1, b1, _ = line_of(ref)
        a2, b2, _ = line_of(ln)
        delta = math.atan2(float(a1 * b2 - b1 * a2), float(a1 * a2 + b1 * b2))
        t = float(theta)
        off = min(abs(math.remainder(delta - s * t, math.pi)) for s in (1, -1))
        checks.append((off <= 1e-9, "%s: angle %s %s off by %g" % (where, ref, ln, off)))


def main():
    probe = sys.argv[1]
    figures = [make_figure() for _ in range(max(10, int(200 * SCALE)))]
    script = []
    plans = []
    for f in figures:
        start = len(script)
        script += ["clear"] + f.lines
        first = len(script)
        script += state_lines(f)
        drag = rng.choice(f.points)
        script.append("drag %s %s %s" % (drag, coord(), coord()))
        second = len(script)
        script += state_lines(f)
        plans.append((f, start, first, second))
    out = subprocess.run([probe, "geom"], input="".join(l + "\n" for l in script), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(script):
        print("probe printed %d lines for %d" % (len(out), len(script)))
        return 1
    checks = []
    solved = 0
    for i, (f, start, first, second) in enumerate(plans):
        for at, name in ((first, "figure %d" % i), (second, "figure %d dragged" % i)):
            n = len(f.labels)
            if out[at] == "solve=0":
                solved += 1
            check_state(f, out[at], out[at + 1:at + 1 + n], checks, name)
        errors = [l for l in out[start:second + len(f.labels) + 1] if l.startswith("error")]
        checks.append((not errors, "figure %d: %s" % (i, errors[:1])))
    answers.close()
    failures = [what for ok, what in checks if not ok]
    for what in failures[:20]:
        print(what)
    if failures:
        print("%d failures of %d checks" % (len(failures), len(checks)))
        return 1
    # The oracle means little if the figures rarely solve.
    if solved < len(plans) // 2:
        print("only %d of %d states solved" % (solved, 2 * len(plans)))
        return 1
    print("ok: %d checks, %d of %d states solved" % (len(checks), solved, 2 * len(plans)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
