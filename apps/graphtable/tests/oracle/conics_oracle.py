#!/usr/bin/env python3
"""The conic analysis (`qvprobe graph`'s `conic` lines) against sympy.

Random conics of each kind from a fixed seed: parabolas y = a(x-h)^2+k and
x = a(y-k)^2+h, circles, ellipses and hyperbolas with axes along x and y
(sympy.geometry's Ellipse for the ellipses, the textbook forms for the
others), turned ellipses A x^2 + B xy + C y^2 = F (eccentricity from the
eigenvalues of the quadratic form) and hyperbolas x y = c. Foci, vertices,
centres, radius and eccentricity must agree to 1e-12 relative; the
intercepts and the x- and y-Cal queries must equal the real roots of
sympy.solve(eq.subs(x, value), y) (and of y) as sets. QV_ORACLE_SCALE
(0 < s <= 1) draws that share of the cases. sympy's answers are kept in
data/conics_oracle_answers.json, by equation and by query
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).

Usage: conics_oracle.py PROBE
"""

import os
import random
import subprocess
import sys

import sympy
from sympy.geometry import Ellipse, Point

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

X, Y = sympy.symbols("x y")
CASES = 30
answers = KeptAnswers.beside(__file__)


def close(a, b):
    return abs(a - b) <= 1e-12 * max(1.0, abs(a), abs(b))


class Probe:
    def __init__(self, path):
        self.path = path
        self.lines = []

    def ask(self, line):
        self.lines.append(line)

    def run(self):
        out = subprocess.run([self.path, "graph"], input="\n".join(self.lines) + "\n", capture_output=True,
                             text=True, check=True).stdout.splitlines()
        if len(out) != len(self.lines):
            raise SystemExit("probe printed %d lines for %d" % (len(out), len(self.lines)))
        return out


def parse(answer):
    fields = dict(part.split("=", 1) for part in answer.split(" ") if "=" in part)
    return fields


def text(value):
    return str(value).replace("**", "^").replace(" ", "")


def points(probe, eq, command, count, value=None):
    for index in range(count):
        probe.ask("conic %s %d %d%s" % (eq, command, index, "" if value is None else " %s" % value))


def cases(rng):
    """(equation text, kind, numbers) for each case: what the seed draws."""
    out = []
    for _ in range(CASES):
        h, k = rng.randint(-5, 5), rng.randint(-5, 5)
        a = rng.choice([1, 2, 3, 5, 7])
        b = rng.choice([v for v in [1, 2, 3, 4, 6] if v != a])
        kind = rng.choice(["parab_y", "parab_x", "circle", "ellipse", "hyper_x", "hyper_y", "turned", "xy"])
        extra = None
        if kind == "parab_y":
            extra = rng.choice([1, 2, -1, -3, sympy.Rational(1, 2)])
            eq = "y=%s" % text(sympy.expand(extra * (X - h) ** 2 + k))
        elif kind == "parab_x":
            extra = rng.choice([1, 2, -1, -3])
            eq = "x=%s" % text(sympy.expand(extra * (Y - k) ** 2 + h))
        elif kind == "circle":
            eq = "(x-(%d))^2+(y-(%d))^2=%d" % (h, k, a * a)
        elif kind == "ellipse":
            eq = "(x-(%d))^2/%d+(y-(%d))^2/%d=1" % (h, a * a, k, b * b)
        elif kind == "hyper_x":
            eq = "(x-(%d))^2/%d-(y-(%d))^2/%d=1" % (h, a * a, k, b * b)
        elif kind == "hyper_y":
            eq = "(y-(%d))^2/%d-(x-(%d))^2/%d=1" % (k, b * b, h, a * a)
        elif kind == "turned":
            A, C = rng.randint(2, 6), rng.randint(2, 6)
            B = rng.choice([v for v in range(-3, 4) if v != 0 and v * v < 4 * A * C])
            F = rng.randint(1, 9)
            extra = (A, B, C, F)
            eq = "%dx^2+%dx*y+%dy^2=%d" % (A, B, C, F)
        else:
            extra = rng.choice([1, 2, 3, -2])
            eq = "x*y=%d" % extra
        out.append((eq, (kind, h, k, a, b, extra)))
    return out


def conic(kind, h, k, a, b, extra):
    """The sympy equation of a case and {command: expected}."""
    if kind == "parab_y":
        m = extra
        expr = m * (X - h) ** 2 + k
        p = sympy.Rational(1, 4) / m
        return sympy.Eq(Y, expr), {3086: [(h, k + p)], 3085: [(h, k)], 3078: 1, 3082: abs(1 / m)}
    if kind == "parab_x":
        m = extra
        expr = m * (Y - k) ** 2 + h
        p = sympy.Rational(1, 4) / m
        return sympy.Eq(X, expr), {3086: [(h + p, k)], 3085: [(h, k)], 3078: 1}
    if kind == "circle":
        return sympy.Eq((X - h) ** 2 + (Y - k) ** 2, a * a), {3081: [(h, k)], 3080: a}
    if kind == "ellipse":
        e = Ellipse(Point(h, k), a, b)
        vertices = [(h + a, k), (h, k + b), (h - a, k), (h, k - b)]
        expected = {3086: [tuple(f) for f in e.foci], 3085: vertices, 3081: [(h, k)], 3078: e.eccentricity}
        return sympy.Eq((X - h) ** 2 / a ** 2 + (Y - k) ** 2 / b ** 2, 1), expected
    if kind in ("hyper_x", "hyper_y"):
        c = sympy.sqrt(a * a + b * b)
        if kind == "hyper_x":
            sym = sympy.Eq((X - h) ** 2 / a ** 2 - (Y - k) ** 2 / b ** 2, 1)
            expected = {3086: [(h + c, k), (h - c, k)], 3085: [(h + a, k), (h - a, k)], 3078: c / a}
        else:
            sym = sympy.Eq((Y - k) ** 2 / b ** 2 - (X - h) ** 2 / a ** 2, 1)
            expected = {3086: [(h, k + c), (h, k - c)], 3085: [(h, k + b), (h, k - b)], 3078: c / b}
        expected[3081] = [(h, k)]
        return sym, expected
    if kind == "turned":
        A, B, C, F = extra
        lam = sorted(sympy.Matrix([[A, sympy.Rational(B, 2)], [sympy.Rational(B, 2), C]]).eigenvals().keys(),
                     key=lambda v: float(v))
        expected = {3078: sympy.sqrt(1 - lam[0] / lam[1]), 3081: [(0, 0)]}
        return sympy.Eq(A * X ** 2 + B * X * Y + C * Y ** 2, F), expected
    c = extra
    r = sympy.sqrt(2 * abs(c))
    foci = [(r, r), (-r, -r)] if c > 0 else [(r, -r), (-r, r)]
    return sympy.Eq(X * Y, c), {3086: foci, 3078: sympy.sqrt(2), 3081: [(0, 0)]}


def query_roots(sym, known, value, unknown):
    roots = sympy.solve(sym.subs(known, value), unknown)
    return sorted(float(r) for r in roots if r.is_real)


class Reference:
    """sympy's answers on one case's conic, kept in the file by its equation:
    the expected values as [command, floats] in the order asked, and the
    real roots of each query. The sympy equation is built on the first miss."""

    def __init__(self, eq, numbers):
        self.eq, self.numbers, self.built = eq, numbers, None

    def conic(self):
        if self.built is None:
            self.built = conic(*self.numbers)
        return self.built

    def expected(self):
        def compute():
            return [[command, [[float(x), float(y)] for x, y in want] if isinstance(want, list) else float(want)]
                    for command, want in self.conic()[1].items()]
        return answers.get(self.eq, compute)

    def roots(self, known, value, unknown):
        return answers.get("%s %s=%s" % (self.eq, known, value),
                           lambda: query_roots(self.conic()[0], known, value, unknown))


def main():
    probe = Probe(sys.argv[1])
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(138)
    chosen = [c for c in cases(rng) if rng.random() <= scale]
    plan = []
    for eq, numbers in chosen:
        reference = Reference(eq, numbers)
        for command, want in reference.expected():
            if isinstance(want, list):
                points(probe, eq, command, len(want))
                plan.append((eq, command, want, None))
            else:
                probe.ask("conic %s %d" % (eq, command))
                plan.append((eq, command, want, None))
        value = rng.randint(-3, 3)
        for command, known, unknown in ((3066, X, Y), (3067, Y, X), (3063, X, Y), (3077, Y, X)):
            fixed = value if command in (3066, 3067) else 0
            want = reference.roots(known, fixed, unknown)
            count = max(1, len(want))
            points(probe, eq, command, count, fixed if command in (3066, 3067) else None)
            plan.append((eq, command, want, (known, fixed)))
    replies = iter(probe.run())
    failures = 0
    for eq, command, want, query in plan:
        if query is not None:
            got = [parse(next(replies)) for _ in range(max(1, len(want)))]
            if not want:
                ok = got[0].get("code") == "21"
            else:
                coord = "y" if query[0] == X else "x"
                found = sorted(float(g.get(coord, "nan")) for g in got)
                ok = len(found) == len(want) and all(close(a, b) for a, b in zip(found, want))
        elif isinstance(want, list):
            got = [parse(next(replies)) for _ in want]
            found = [(float(g.get("x", "nan")), float(g.get("y", "nan"))) for g in got]
            if command == 3086:
                # Foci come in the order of their formula's sign: compare them as sets.
                found, want = sorted(found), sorted((float(w[0]), float(w[1])) for w in want)
            ok = all(close(f[0], float(w[0])) and close(f[1], float(w[1])) for f, w in zip(found, want))
            ok = ok and all(g.get("results") == str(len(want)) for g in got)
        else:
            got = parse(next(replies))
            ok = close(float(got.get("value", "nan")), float(want))
        if not ok:
            failures += 1
            print("FAIL %s %d: want %s, got %s" % (eq, command, want, got))
    answers.close()
    checked = len(plan)
    print("%d passed, %d failed" % (checked - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
