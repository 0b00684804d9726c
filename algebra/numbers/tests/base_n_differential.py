#!/usr/bin/python3
"""Base-N expressions through `qvprobe basen 10` against Python's integers.

Random expression trees are printed with the calculator's precedence (power,
then prefix minus and not, multiplicative, additive, and the bitwise
operators grouping from the right) and as few parentheses as it needs; the
reference evaluates the tree: exact integers, division truncating toward
zero, 0^0 and division by zero undefined, and, or, xor on 32-bit two's-
complement patterns (an operand outside the window is a syntax error), the
result confined to the signed 32-bit window.

Usage: base_n_differential.py QVPROBE  (exit 1 and the differences on failure)
"""
import random
import subprocess
import sys

LO, HI = -2**31, 2**31 - 1
LEVEL = {"^": 5, "*": 3, "/": 3, "+": 2, "-": 2, "and": 1, "or": 1, "xor": 1}


class Fail(Exception):
    def __init__(self, text):
        self.text = text


def literal(rng):
    return ("lit", rng.choice([rng.randint(0, 9), rng.randint(0, 99), rng.randint(0, 100000),
                               2147483647, 4000000000]))


def tree(rng, depth):
    if depth == 0 or rng.random() < 0.25:
        return literal(rng)
    r = rng.random()
    if r < 0.08:
        return ("neg", tree(rng, depth - 1))
    if r < 0.14:
        return ("not", tree(rng, depth - 1))
    op = rng.choice(["+", "-", "*", "/", "and", "or", "xor", "+", "*", "^"])
    if op == "^":
        return ("bin", op, tree(rng, depth - 1), ("lit", rng.randint(0, 4)))
    return ("bin", op, tree(rng, depth - 1), tree(rng, depth - 1))


def show(t, parent=None, side=None):
    kind = t[0]
    if kind == "lit":
        return str(t[1])
    if kind == "neg":
        text = "-" + show(t[1], "neg")
        return "(" + text + ")" if parent is not None else text
    if kind == "not":
        return "not(" + show(t[1]) + ")"
    op, a, b = t[1], t[2], t[3]
    text = show(a, op, "l") + (" %s " % op if LEVEL[op] == 1 else op) + show(b, op, "r")
    if parent is None:
        return text
    if parent == "neg":
        return "(" + text + ")" if LEVEL[op] < 5 else text
    lp, lc = LEVEL[parent], LEVEL[op]
    if side == "l":
        bare = lc > lp or (lc == lp and lp in (2, 3, 5))
    else:
        bare = (lc > lp and lp != 5) or (lc == lp == 1)
    return text if bare else "(" + text + ")"


def pattern(v):
    if v < LO or v > HI:
        raise Fail("code=2")
    return v & 0xFFFFFFFF


def signed(u):
    return u - 2**32 if u >= 2**31 else u


def value(t):
    kind = t[0]
    if kind == "lit":
        return t[1]
    if kind == "neg":
        return -value(t[1])
    if kind == "not":
        return -value(t[1]) - 1
    op, a, b = t[1], value(t[2]), value(t[3])
    if op == "+":
        return a + b
    if op == "-":
        return a - b
    if op == "*":
        return a * b
    if op == "/":
        if b == 0:
            raise Fail("Undefined")
        q = abs(a) // abs(b)
        return q if (a < 0) == (b < 0) else -q
    if op == "^":
        if a == 0 and b == 0:
            raise Fail("Undefined")
        return 0 if b < 0 else a ** b
    x, y = pattern(a), pattern(b)
    return signed(x & y if op == "and" else x | y if op == "or" else x ^ y)


def expected(t):
    try:
        v = value(t)
    except Fail as f:
        return f.text
    return "%dd" % v if LO <= v <= HI else "code=28"


def main():
    probe = sys.argv[1]
    rng = random.Random(29)
    trees = [tree(rng, rng.randint(1, 4)) for _ in range(500)]
    texts = [show(t) for t in trees]
    out = subprocess.run([probe, "basen", "10"], input="\n".join(texts) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    faults = [(s, g, expected(t)) for s, g, t in zip(texts, out, trees) if g != expected(t)]
    if len(out) != len(texts):
        faults.append(("(line count)", str(len(out)), str(len(texts))))
    for text, got, want in faults[:20]:
        print("%s: got %s, expected %s" % (text, got, want))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
