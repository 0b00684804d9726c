#!/usr/bin/env python3
"""Content MathML written by sympy (1.14, `mathml(e, printer='content')`) of
generated expressions built without evaluation (nested differences,
products of sums, roots with a degree, sin, exp, log, rationals), wrapped in
`math`, pasted through `qvprobe mathml import`: each is read by the content
reader, and sympy's parse of the pasted formula's linear text (the
calculator's characters mapped back) equals the expression: simplify of the
difference is 0 (or, where simplify cannot decide, the difference vanishes
at random points). QV_ORACLE_SCALE scales the count. sympy's MathML and
the verdicts on the printed lines are kept in
data/content_import_reference_answers.json (written anew with QV_ORACLE_KEEP_ANSWERS=1).

  content_import_reference.py QVPROBE
"""
import os
import random
import subprocess
import sys

import sympy
from sympy import Add, Integer, Mul, Pow, Rational, exp, log, sin, symbols
from sympy.parsing.sympy_parser import parse_expr
from sympy.printing.mathml import mathml

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

X, Y, Z = symbols("x y z", positive=True)


def generate(rng, depth):
    if depth == 0 or rng.random() < 0.2:
        pick = rng.random()
        if pick < 0.5:
            return rng.choice([X, Y, Z])
        if pick < 0.8:
            return Integer(rng.randint(1, 9))
        return Rational(rng.randint(1, 9), rng.randint(2, 9))
    sub = lambda: generate(rng, depth - 1)
    kind = rng.randrange(8)
    if kind == 0:
        return Add(sub(), Mul(Integer(-1), sub(), evaluate=False), evaluate=False)
    if kind == 1:
        return Mul(Add(sub(), sub(), evaluate=False), Add(sub(), sub(), evaluate=False), evaluate=False)
    if kind == 2:
        return Pow(Add(sub(), Integer(rng.randint(1, 3)), evaluate=False), Rational(1, rng.randint(2, 4)),
                   evaluate=False)
    if kind == 3:
        return sin(sub(), evaluate=False)
    if kind == 4:
        return exp(sub(), evaluate=False)
    if kind == 5:
        return log(Add(sub(), Integer(1), evaluate=False), evaluate=False)
    if kind == 6:
        return Mul(sub(), sub(), evaluate=False)
    return Add(sub(), sub(), evaluate=False)


BACK = [("\u00b7", "*"), ("\u2147", "E"), ("\u03c0", "pi"), ("\u221a", "sqrt"), ("\u2212", "-"), ("^", "**"),
        ("\u207b\u00b9", "**(-1)")]


def tree(e):
    """The expression's tree as written (its arguments in their stored order)."""
    return "%s(%s)" % (e.func.__name__, ",".join(map(tree, e.args))) if e.args else str(e)


NAMES = {"x": X, "y": Y, "z": Z, "E": sympy.E, "pi": sympy.pi, "ln": sympy.log, "sqrt": sympy.sqrt}


def judge(e, text, rng):
    """None when the linear text read back by sympy equals e, else what fails."""
    try:
        got = parse_expr(text, local_dict=NAMES)
    except Exception as error:  # noqa: BLE001 (a text sympy cannot read is a failure)
        return "unreadable: %s -> %r (%s)" % (e, text, error)
    # The difference with the expression evaluated (doit) is exactly 0
    # for nearly all: an exact test of the same verdict simplify gives
    # them, at a small part of its cost; simplify decides the others.
    difference = got - e.doit()
    if difference != 0:
        difference = sympy.simplify(got - e)
    if difference != 0:
        points = [{X: rng.uniform(0.5, 2), Y: rng.uniform(0.5, 2), Z: rng.uniform(0.5, 2)} for _ in range(3)]
        values = [complex(difference.evalf(subs=p)) for p in points]
        if any(abs(v) > 1e-9 * (1 + abs(complex(e.evalf(subs=p)))) for v, p in zip(values, points)):
            return "differs: %s -> %r" % (e, text)
    return None


def main():
    exe = sys.argv[1]
    rng = random.Random(169)
    count = max(40, int(200 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    expressions = [generate(rng, 3) for _ in range(count)]
    answers = KeptAnswers.beside(__file__)
    trees = [tree(e) for e in expressions]
    lines = ["import <math>%s</math>" % answers.get("mathml " + t, lambda: mathml(e, printer="content"))
             for e, t in zip(expressions, trees)]
    out = subprocess.run([exe, "mathml"], input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True).stdout.splitlines()
    if len(out) != len(lines):
        print("%d lines for %d" % (len(out), len(lines)))
        return 1
    failed = 0
    for e, t, line in zip(expressions, trees, out):
        if not line.startswith("content "):
            print("not read: %s -> %s" % (e, line))
            failed += 1
            continue
        text = line[len("content "):].strip()
        for a, b in BACK:
            text = text.replace(a, b)
        # The verdict is kept under the expression and the printed line; its
        # random points are drawn from a generator seeded by that key.
        key = "%s -> %s" % (t, line)
        failure = answers.get(key, lambda: judge(e, text, random.Random(key)))
        if failure:
            print(failure)
            failed += 1
    answers.close()
    print("%d expressions, %d failed" % (len(expressions), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
