#!/usr/bin/python3
"""The list statistics through `qvprobe cas` against Python: mean, median and
mode (`multimode`) of random rational lists, with and without integer
frequencies, against the `statistics` module over `fractions`; percentile
against linear interpolation between the ranks of the expanded data; the
quartiles with the quartile setting 0 against the medians of the lower and
upper half, and with the setting on (setup byte 34 = 1) against the values
at ranks ceil(n/4) and ceil(3n/4).

Usage: list_statistics_reference.py QVPROBE
"""
import math
import random
import statistics
import sys
from fractions import Fraction

from cas_probe import run


def value(text):
    text = text.strip()
    if text.startswith("{"):
        return [Fraction(t) for t in text[1:-1].split(",")]
    return Fraction(text)


def typed(xs):
    return "{" + ",".join(str(x) for x in xs) + "}"


def percentile(data, p):
    e = sorted(data)
    if len(e) == 1:
        return e[0]
    t = (len(e) - 1) * p
    i, r = divmod(t, 100)
    return e[i] if r == 0 else e[i] * Fraction(100 - r, 100) + e[i + 1] * Fraction(r, 100)


def quartiles(data, on_data):
    e = sorted(data)
    n = len(e)
    if n == 1:
        return e[0], e[0]
    if on_data:
        return e[math.ceil(n / 4) - 1], e[math.ceil(3 * n / 4) - 1]
    h = n // 2
    return statistics.median(e[:h]), statistics.median(e[n - h:])


def main():
    probe = sys.argv[1]
    rng = random.Random(121)
    lines, expected, on_lines, on_expected = [], [], [], []
    for _ in range(300):
        n = rng.randint(1, 9)
        xs = [Fraction(rng.randint(-20, 20), rng.randint(1, 4)) for _ in range(n)]
        fs = [rng.randint(0, 3) for _ in range(n)]
        if not any(fs):
            fs[rng.randrange(n)] = 1
        expanded = [x for x, f in zip(xs, fs) for _ in range(f)]
        lx, lf = typed(xs), typed(fs)
        p = rng.randint(0, 100)
        cases = [
            ("mean(%s)" % lx, statistics.mean(xs)),
            ("mean(%s,%s)" % (lx, lf), statistics.mean(expanded)),
            ("median(%s)" % lx, statistics.median(xs)),
            ("median(%s,%s)" % (lx, lf), statistics.median(expanded)),
            ("percentile(%s,%d)" % (lx, p), percentile(xs, p)),
            ("percentile(%s,%s,%d)" % (lx, lf, p), percentile(expanded, p)),
        ]
        modes = statistics.multimode(xs)
        cases.append(("mode(%s)" % lx, modes if len(modes) > 1 else modes[0]))
        positive = [f + 1 for f in fs]
        modes = statistics.multimode([x for x, f in zip(xs, positive) for _ in range(f)])
        cases.append(("mode(%s,%s)" % (lx, typed(positive)), modes if len(modes) > 1 else modes[0]))
        for on_data, target_lines, target in ((False, lines, expected), (True, on_lines, on_expected)):
            q1, q3 = quartiles(xs, on_data)
            e1, e3 = quartiles(expanded, on_data)
            for line, want in (("Q₁(%s)" % lx, q1), ("Q₃(%s)" % lx, q3), ("Q₁(%s,%s)" % (lx, lf), e1),
                               ("Q₃(%s,%s)" % (lx, lf), e3)):
                target_lines.append(line)
                target.append(want)
        for line, want in cases:
            lines.append(line)
            expected.append(want)
    failures = 0
    for batch, wants, options in ((lines, expected, ()), (on_lines, on_expected, ("--setup", "34=1"))):
        for line, got, want in zip(batch, run(probe, batch, options), wants):
            try:
                same = value(got) == want
            except ValueError:
                same = False
            if not same:
                failures += 1
                print("MISMATCH", line, options, "->", got, "expected", want)
    print("%d cases, %d mismatches" % (len(lines) + len(on_lines), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
