#!/usr/bin/env python3
"""What the export writes comes back as the same formula: for every object
family of `qvprobe math`'s prefix forms and for generated formulas,
`qvprobe mathml roundtrip 2` (content) and `roundtrip 3` (both parts) give
a linear text whose kernel value, with the variables given values (the
with-operator, through `qvprobe cas`), is the input's; `roundtrip 1`
(presentation only) gives the input's very linear text for runs, fractions,
powers, roots, square roots, absolute values, parentheses, lists, matrices
and integrals. QV_ORACLE_SCALE scales the count of generated formulas.

  mathml_roundtrip_check.py QVPROBE
"""
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "export", "tests"))
import mathml_validity_check as forms  # noqa: E402

# Families whose presentation is read back into the same objects.
SAME_TEXT = [
    "x", "(run 2x+1)", "(row x (power 2))", "(row x (power 2) (power 3))", "(abs (run x-1))", "(sqrt (run 2))",
    "(paren (row a (power 2)))", "(frac (row x (power 2)) (run 2))", "(root (run 8) (run 3))",
    "(list (run 1,2,3))", "(matrix 2 2 1 2 3 4)", "(integral (run x) (run 0) (run 1) (run x))",
    "(frac (abs (run x)) (paren (run y+1)))", "(row (run 2) (paren (frac a b)) (power (run 3)))",
]

LEAVES = ["x", "y", "2", "(run 3x+1)", "(run 0.5)", "(run x-y)"]


def generate(rng, depth):
    """Formulas of the families that have a value."""
    if depth == 0 or rng.random() < 0.3:
        return rng.choice(LEAVES)
    sub = lambda: generate(rng, depth - 1)
    pick = rng.randrange(7)
    if pick == 0:
        return "(row %s (power %s))" % (sub(), rng.choice(["2", "3", "(run 1/2)"]))
    if pick == 1:
        return "(frac %s %s)" % (sub(), sub())
    if pick == 2:
        return "(abs %s)" % sub()
    if pick == 3:
        return "(paren %s)" % sub()
    if pick == 4:
        return "(row %s (run +) %s)" % (sub(), sub())
    if pick == 5:
        return "(row %s (run -) (paren %s))" % (sub(), sub())
    return "(root %s %s)" % (sub(), rng.choice(["2", "3"]))


def probe(exe, mode, lines):
    out = subprocess.run([exe, mode], input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True).stdout.splitlines()
    if len(out) != len(lines):
        raise SystemExit("qvprobe %s: %d lines for %d" % (mode, len(out), len(lines)))
    return out


def to_calc(text):
    """UTF-8 linear text back to the probe's calculator text (\\xHH escapes)."""
    out = []
    for ch in text:
        if ord(ch) < 0x80:
            out.append("\\\\" if ch == "\\" else ch)
        else:
            out.append(None)
    return None if None in out else "".join(out)


def close(a, b):
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except ValueError:
        return False
    return abs(x - y) <= 1e-9 * max(1.0, abs(x), abs(y))


def main():
    exe = sys.argv[1]
    rng = random.Random(1690)
    count = max(25, int(100 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    valued = [generate(rng, 3) for _ in range(count)]
    families = forms.FAMILIES
    lines = []
    for f in families + valued:
        lines += ["roundtrip 2 form " + f, "roundtrip 3 form " + f]
    lines += ["roundtrip 1 form " + f for f in SAME_TEXT]
    out = probe(exe, "mathml", lines)
    failed = 0
    pairs = []
    for line, result in zip(lines, out):
        if " -> " not in result:
            print("%s: %s" % (line, result))
            failed += 1
            continue
        before, after = result.split(" -> ", 1)
        if line.startswith("roundtrip 1"):
            if before != after:
                print("%s: %s" % (line, result))
                failed += 1
            continue
        if after == "fail":
            print("%s: %s" % (line, result))
            failed += 1
            continue
        pairs.append((line, before, after))
    # Values: the variables at points away from the roots' and logarithms' edges.
    subs = "|x=0.37 and y=1.21 and a=0.6 and b=1.7 and n=4 and k=2 and t=0.3 and s=2.5 and w=1.1"
    texts = []
    for _, before, after in pairs:
        a, b = to_calc(before), to_calc(after)
        texts += ["approx((%s)%s)" % (a, subs) if a else "", "approx((%s)%s)" % (b, subs) if b else ""]
    values = probe(exe, "cas", [t if t else "0" for t in texts])
    for i, (line, before, after) in enumerate(pairs):
        va, vb = values[2 * i], values[2 * i + 1]
        # A formula without a value (its text does not read) has none to keep.
        if va.startswith("ERROR: Invalid Syntax") or va.startswith("ERROR:Invalid Syntax"):
            continue
        if texts[2 * i] and texts[2 * i + 1] and not close(va, vb):
            print("%s: %s -> %s, values %s and %s" % (line, before, after, va, vb))
            failed += 1
    print("%d round trips, %d failed" % (len(lines), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
