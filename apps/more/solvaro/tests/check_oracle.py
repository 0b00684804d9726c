#!/usr/bin/env python3
"""Solvaro's checks of equation and inequation zones against sympy.

Zones of linear and quadratic equations and inequations in x are drawn from
a fixed seed; each line comes from the one before by a valid step (the same
number added to both sides, both sides multiplied by a nonzero number with
the inequality turned when it is negative, the sides swapped, a product of
two factors split into "or") or an invalid one (a number added to one side
only, the inequality not turned, a root dropped). `qvprobe solvaro`'s
`check` marks each zone Vs Previous or Vs Top; a line must get "=>" (1)
exactly where sympy's solveset over the reals gives the same set as for
the line it is compared with, and "X" (2) where the sets differ.
QV_ORACLE_SCALE scales the number of zones.
Usage: check_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
ZONES = max(12, int(150 * SCALE))
X = sympy.Symbol("x", real=True)
rng = random.Random(173)
TURNED = {"=": "=", "<": ">", ">": "<"}
answers = KeptAnswers.beside(__file__)


def poly_text(p):
    """A polynomial in x as the calculator reads it: 3*x^2-x+5."""
    p = sympy.Poly(sympy.expand(p), X)
    out = ""
    for (degree,), c in sorted(p.terms(), reverse=True):
        c = int(c)
        if c == 0:
            continue
        sign = "-" if c < 0 else ("+" if out else "")
        size = abs(c)
        if degree == 0:
            term = str(size)
        else:
            power = "x" if degree == 1 else "x^%d" % degree
            term = power if size == 1 else "%d*%s" % (size, power)
        out += sign + term
    return out or "0"


class Line:
    """Left and right side with a relation, or alternatives x=r or x=s."""

    def __init__(self, left=None, right=None, rel="=", roots=None):
        self.left, self.right, self.rel, self.roots = left, right, rel, roots

    def text(self):
        if self.roots is not None:
            return " or ".join("x=%d" % r for r in self.roots)
        return poly_text(self.left) + self.rel + poly_text(self.right)

    def solution_set(self):
        def compute():
            if self.roots is not None:
                s = sympy.FiniteSet(*[sympy.Integer(r) for r in self.roots])
            else:
                relation = {"=": sympy.Eq, "<": sympy.Lt, ">": sympy.Gt}[self.rel](self.left, self.right)
                s = sympy.solveset(relation, X, sympy.S.Reals)
            return sympy.srepr(s)
        return answers.get(self.text(), compute)


def first_line(inequation):
    rel = rng.choice("<>") if inequation else "="
    if rng.random() < 0.5:
        a = rng.choice([v for v in range(-6, 7) if v != 0])
        left = a * X + rng.randint(-9, 9)
        right = rng.randint(-9, 9)
        if rng.random() < 0.5:
            c = rng.choice([v for v in range(-4, 5) if v not in (0, a)])
            left, right = left + c * X, right + c * X
        return Line(left, right, rel), None
    p, q = rng.sample(range(-6, 7), 2)
    return Line(sympy.expand((X - p) * (X - q)), sympy.Integer(0), rel), (p, q)


def step(line, roots, inequation):
    """The next line and whether it has the same solutions by construction."""
    choices = ["add", "multiply", "swap", "one side", "no turn"]
    if roots is not None and not inequation and line.roots is None and line.right == 0:
        choices += ["split", "split", "drop"]
    kind = rng.choice(choices)
    if kind == "add":
        k = rng.choice([v for v in range(-9, 10) if v != 0]) * rng.choice([1, X])
        return Line(line.left + k, line.right + k, line.rel), True
    if kind in ("multiply", "no turn"):
        n = rng.choice([-3, -2, -1, 2, 3, 4]) if kind == "multiply" else rng.choice([-3, -2, -1])
        rel = TURNED[line.rel] if (n < 0 and kind == "multiply") else line.rel
        valid = kind == "multiply" or line.rel == "="
        return Line(sympy.expand(n * line.left), sympy.expand(n * line.right), rel), valid
    if kind == "swap":
        return Line(line.right, line.left, TURNED[line.rel]), True
    if kind == "one side":
        k = rng.choice([v for v in range(-9, 10) if v != 0])
        return Line(line.left + k, line.right, line.rel), False
    if kind == "split":
        return Line(roots=list(roots)), True
    return Line(roots=[rng.choice(roots)]), False  # a root dropped


DEGENERATE = (sympy.srepr(sympy.S.EmptySet), sympy.srepr(sympy.S.Reals), sympy.srepr(sympy.Interval(-sympy.oo, sympy.oo)))


def zone():
    """Lines whose solutions are neither empty nor every number (two such
    lines are a notice, not a verdict)."""
    while True:
        inequation = rng.random() < 0.4
        line, roots = first_line(inequation)
        lines = [line]
        length = rng.randint(3, 5)
        while len(lines) < length and lines[-1].roots is None:
            lines.append(step(lines[-1], roots, inequation)[0])
        if not any(l.solution_set() in DEGENERATE for l in lines):
            return lines


def main():
    probe = sys.argv[1]
    zones = [(rng.choice([1, 2]), zone()) for _ in range(ZONES)]
    queries = "".join("check %d\t%s\n" % (mode, "\t".join(l.text() for l in lines)) for mode, lines in zones)
    out = subprocess.run([probe, "solvaro"], input=queries, capture_output=True, text=True, timeout=600)
    replies = out.stdout.splitlines()
    failures = 0
    if len(replies) != len(zones):
        print("expected %d replies, got %d" % (len(zones), len(replies)))
        failures += 1
    for (mode, lines), reply in zip(zones, replies):
        sets = [l.solution_set() for l in lines]
        # The line an empty last line was never added: marks cover the lines.
        want = [0] + [1 if sets[i] == sets[0 if mode == 1 else i - 1] else 2 for i in range(1, len(lines))]
        got = reply.split()[1:] if reply.startswith("marks ") else []
        if [int(v) for v in got] != want:
            failures += 1
            if failures <= 10:
                print("check %d %s: got %s, want %s" % (mode, " | ".join(l.text() for l in lines), reply,
                                                       " ".join(map(str, want))))
    answers.close()
    print("%d zones, %d failures" % (len(zones), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
