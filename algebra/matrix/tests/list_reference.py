#!/usr/bin/python3
"""The list commands through `qvprobe cas` against Python: sortA and sortD of
random rationals and square roots against `sorted` (a stable sort, so equal
values keep their order), cuml against running sums and sum and prod with
integer frequencies against `fractions`, crossP and
dotP against sympy; sortA of 400 random decimals.

Usage: list_reference.py QVPROBE
"""
import random
import subprocess
import sys
from fractions import Fraction

import sympy


def run(probe, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas"], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    if len(out) != len(lines):
        raise SystemExit("expected %d results, got %d" % (len(lines), len(out)))
    return out


def value(text):
    text = text.replace("√", "sqrt").replace("·", "*")
    if text.startswith("[["):
        text = text[1:-1]
    text = text.replace("{", "[").replace("}", "]")
    return sympy.sympify(text, rational=True)


def main():
    probe = sys.argv[1]
    rng = random.Random(75)
    lines, expected = [], []
    for _ in range(150):
        items = []
        for _ in range(rng.randint(1, 8)):
            if rng.random() < 0.3:
                items.append(("√(%d)" % rng.randint(2, 30), sympy.sqrt(rng.randint(2, 30))))
            else:
                q = Fraction(rng.randint(-20, 20), rng.randint(1, 6))
                items.append((str(q.numerator) if q.denominator == 1 else "%d/%d" % (q.numerator, q.denominator),
                              sympy.Rational(q.numerator, q.denominator)))
        # Square roots are typed with their own radicand so the printed form
        # is compared by value.
        items = [(t, sympy.sympify(t.replace("√", "sqrt"), rational=True)) for t, _ in items]
        entry = "{" + ",".join(t for t, _ in items) + "}"
        lines.append("sortA(" + entry + ")")
        expected.append([v for _, v in sorted(items, key=lambda p: float(p[1]))])
        lines.append("sortD(" + entry + ")")
        expected.append([v for _, v in sorted(items, key=lambda p: -float(p[1]))])
    for _ in range(100):
        n = rng.randint(1, 8)
        xs = [Fraction(rng.randint(-9, 9), rng.randint(1, 4)) for _ in range(n)]
        fs = [rng.randint(0, 3) for _ in range(n)]
        if not any(fs):
            fs[0] = 1
        lx = "{" + ",".join(str(x) for x in xs) + "}"
        lf = "{" + ",".join(str(f) for f in fs) + "}"
        lines.append("sum(%s,%s)" % (lx, lf))
        expected.append(sympy.Rational(str(sum(x * f for x, f in zip(xs, fs)))))
        running, acc = [], Fraction(0)
        for x in xs:
            acc += x
            running.append(sympy.Rational(str(acc)))
        lines.append("cuml(%s)" % lx)
        expected.append(running)
        ys = [x if x != 0 else Fraction(1) for x in xs]
        p = Fraction(1)
        for y, f in zip(ys, fs):
            p *= y ** f
        lines.append("prod({%s},%s)" % (",".join(str(y) for y in ys), lf))
        expected.append(sympy.Rational(str(p)))
    for _ in range(60):
        n = rng.choice([2, 3])
        u = [rng.randint(-9, 9) for _ in range(n)]
        w = [rng.randint(-9, 9) for _ in range(n)]
        vu, vw = sympy.Matrix(u + [0] * (3 - n)), sympy.Matrix(w + [0] * (3 - n))
        lines.append("crossP([%s],[%s])" % (",".join(map(str, u)), ",".join(map(str, w))))
        expected.append(list(vu.cross(vw)))
        lines.append("dotP([%s],[%s])" % (",".join(map(str, u)), ",".join(map(str, w))))
        expected.append(vu.dot(vw))
    decimals = [round(rng.uniform(-1000, 1000), 3) for _ in range(400)]
    lines.append("sortA({" + ",".join(repr(d) for d in decimals) + "})")
    big = sorted(Fraction(repr(d)) for d in decimals)
    out = run(probe, lines)
    failures = 0
    for line, got, want in zip(lines[:-1], out[:-1], expected):
        v = value(got)
        same = (list(v) == want if isinstance(want, list) and isinstance(v, (list, tuple))
                else not isinstance(want, list) and sympy.simplify(v - want) == 0)
        if not same:
            failures += 1
            print("MISMATCH", line, "->", got, "expected", want)
    got_big = [Fraction(x) for x in out[-1].strip("{}").split(",")]
    if got_big != big:
        failures += 1
        print("MISMATCH sortA of 400 decimals")
    print("%d cases, %d mismatches" % (len(lines), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
