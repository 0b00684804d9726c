#!/usr/bin/env python3
"""Truth by sampling: random and / or / not / xor combinations of relations in
x and y with integer bounds are simplified by `qvprobe cas`; the printed
condition and the typed one must agree at every point of the grid -7..7
(step 1/2) in x and y, both evaluated here in exact fractions. The verdicts
are kept in data/logic_oracle_answers.json (written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: logic_oracle.py QVPROBE
"""
import os
import random
import re
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

CASES = 300
GRID = [Fraction(k, 2) for k in range(-14, 15)]
OPS = ["<", ">", "≤", "≥", "=", "≠"]
TRUTH = {"<": lambda a, b: a < b, ">": lambda a, b: a > b, "≤": lambda a, b: a <= b,
         "≥": lambda a, b: a >= b, "=": lambda a, b: a == b, "≠": lambda a, b: a != b}


def relation(rng):
    v = rng.choice("xy")
    k = rng.randint(-5, 5)
    op = rng.choice(OPS)
    if rng.random() < 0.25:  # the bound on the left now and then
        return f"{k}{op}{v}"
    return f"{v}{op}{k}"


def condition(rng, depth):
    if depth == 0 or rng.random() < 0.3:
        return relation(rng)
    kind = rng.choice(["and", "or", "xor", "not", "and", "or"])
    if kind == "not":
        return f"not({condition(rng, depth - 1)})"
    return f"({condition(rng, depth - 1)} {kind} {condition(rng, depth - 1)})"


# A small parser for typed and printed conditions: or / xor (left to right)
# below and, below not, below relations and chains of them.
TOKEN = re.compile(r"\s*(TRUE|FALSE|true|false|and|xor|or|not|[xy]|-?\d+(?:/\d+)?|≤|≥|≠|<|>|=|\(|\)|-)")


def tokens(text):
    pos, out = 0, []
    text = text.strip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ValueError(f"cannot read {text!r} at {pos}")
        out.append(m.group(1))
        pos = m.end()
    return out


class Parser:
    def __init__(self, text):
        self.t = tokens(text)
        self.i = 0

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def take(self):
        self.i += 1
        return self.t[self.i - 1]

    def parse(self):
        f = self.disjunction()
        if self.peek() is not None:
            raise ValueError(f"trailing {self.t[self.i:]}")
        return f

    def disjunction(self):
        f = self.conjunction()
        while self.peek() in ("or", "xor"):
            op = self.take()
            g = self.conjunction()
            f = (lambda a, b: lambda p: a(p) or b(p))(f, g) if op == "or" else (lambda a, b: lambda p: a(p) != b(p))(f, g)
        return f

    def conjunction(self):
        f = self.negation()
        while self.peek() == "and":
            self.take()
            g = self.negation()
            f = (lambda a, b: lambda p: a(p) and b(p))(f, g)
        return f

    def negation(self):
        if self.peek() == "not":
            self.take()
            g = self.negation()
            return lambda p: not g(p)
        return self.chain()

    def value(self):
        tok = self.take()
        if tok == "-":
            inner = self.value()
            return lambda p: -inner(p)
        if tok in ("x", "y"):
            return lambda p, v=tok: p[v]
        return lambda p, c=Fraction(tok): c

    def chain(self):
        tok = self.peek()
        if tok in ("TRUE", "true"):
            self.take()
            return lambda p: True
        if tok in ("FALSE", "false"):
            self.take()
            return lambda p: False
        if tok == "(":
            self.take()
            f = self.disjunction()
            if self.take() != ")":
                raise ValueError("missing )")
            return f
        terms = [self.value()]
        ops = []
        while self.peek() in TRUTH:
            ops.append(self.take())
            terms.append(self.value())
        if not ops:
            raise ValueError("a value where a condition was expected")
        return lambda p: all(TRUTH[o](terms[k](p), terms[k + 1](p)) for k, o in enumerate(ops))


def agrees(typed, printed):
    """None when the two conditions agree on the grid, else where they do not."""
    try:
        f = Parser(typed).parse()
        if printed == "No Solution":
            g = lambda p: False  # noqa: E731
        else:
            g = Parser(printed).parse()
        for x in GRID:
            for y in GRID:
                p = {"x": x, "y": y}
                if f(p) != g(p):
                    return f"differ at x={x}, y={y}"
    except ValueError as e:
        return f"unreadable: {e}"
    return None


def main():
    probe = sys.argv[1]
    rng = random.Random(20261218)
    typed = [condition(rng, 3) for _ in range(CASES)]
    # The regression of the or-step: x<2 or (x>2 and y>0) must keep its meaning.
    typed.append("x<2 or (x>2 and y>0)")
    run = subprocess.run([probe, "cas"], input="\n".join(typed) + "\n", capture_output=True, text=True, timeout=600)
    printed = run.stdout.splitlines()
    if len(printed) != len(typed):
        print(f"expected {len(typed)} lines, got {len(printed)}\n{run.stderr}")
        return 1
    failures = 0
    # The verdicts are kept under the typed and the printed condition.
    answers = KeptAnswers.beside(__file__)
    for t, p in zip(typed, printed):
        problem = answers.get(f"{t} -> {p}", lambda: agrees(t, p))
        if problem:
            failures += 1
            print(f"{t}  ->  {p}: {problem}")
    answers.close()
    last = Parser(printed[-1]).parse()
    if last({"x": Fraction(3), "y": Fraction(-1)}):
        failures += 1
        print(f"x<2 or (x>2 and y>0) -> {printed[-1]} holds at x=3, y=-1")
    print(f"{len(typed)} conditions, {failures} disagree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
