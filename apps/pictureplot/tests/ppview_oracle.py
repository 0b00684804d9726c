#!/usr/bin/python3
"""Picture Plot's view-window layout against Python's decimal arithmetic
through `qvprobe pictdoc`: the plot area of the tall and the short graph
window on the 320 x 528 LCD, the y range carried between the layouts
(centre and y dot kept over 424 or 208 rows) and the record after a view
change (dots over the plot area, the owner's short copy) on 200 random
views each, and the round trip short -> tall -> short returning the same
record.

  ppview_oracle.py QVPROBE"""
import random
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 15
TALL_ROWS, SHORT_ROWS, WIDTH = 424, 208, 308


def parse(text):
    return Decimal(text.replace("E+", "E"))


def close(got, want, scale):
    """Equal within 1E-12 of the larger of the value and the scale (the
    span of the view): the engine rounds each step at its own digits, so
    the last digits of a carried range may differ by a few units."""
    return abs(got - want) <= Decimal("1E-12") * max(abs(want), abs(scale))


def centre(ymin, ymax, ydot, to_short, recompute):
    frm, to = (TALL_ROWS, SHORT_ROWS) if to_short else (SHORT_ROWS, TALL_ROWS)
    if recompute:
        ydot = (ymax - ymin) / frm
    mid = (ymin + ymax) / 2
    half = to * ydot / 2
    return mid - half, mid + half, ydot


def random_view(rng):
    e = rng.randint(-3, 5)
    lo = Decimal(rng.randint(-99999, 99999)).scaleb(e)
    return lo, lo + Decimal(rng.randint(1, 99999)).scaleb(e)


def main():
    qvprobe = sys.argv[1]
    rng = random.Random(218)
    lines, wants = ["area 1", "area 0"], [None, None]
    for _ in range(200):
        ymin, ymax = random_view(rng)
        to_short = rng.random() < 0.5
        lines.append("centre %d 1 %s %s 0" % (to_short, ymin, ymax))
        wants.append(("centre", centre(ymin, ymax, Decimal(0), to_short, True)))
    for _ in range(200):
        xmin, xmax = random_view(rng)
        ymin, ymax = random_view(rng)
        tall = rng.random() < 0.5
        lines.append("sync %d %s %s %s %s" % (tall, xmin, xmax, ymin, ymax))
        rows = TALL_ROWS if tall else SHORT_ROWS
        xdot, ydot = (xmax - xmin) / WIDTH, (ymax - ymin) / rows
        owner = centre(ymin, ymax, ydot, True, True) if tall else (ymin, ymax, ydot)
        # A tall window's own record is the owner's carried back.
        own = centre(*owner, False, True) if tall else (ymin, ymax, ydot)
        wants.append(("sync", (xmin, xmax) + own[:2] + (xdot, own[2]), owner))
    out = subprocess.run([qvprobe, "pictdoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=60, check=True).stdout.splitlines()
    failures = []
    if out[:2] != ["area 2 310 0 424 308 424", "area 2 310 0 208 308 208"]:
        failures.append("areas %r" % out[:2])
    at = 2
    for want in wants[2:]:
        if want[0] == "centre":
            got = [parse(v) for v in out[at].split()[1:]]
            at += 1
            span = want[1][1] - want[1][0]
            if not all(close(g, w, d) for g, w, d in zip(got, want[1], (span, span, want[1][2]))):
                failures.append("%s: %r, want %r" % (lines[wants.index(want)], got, want[1]))
        else:
            window = [parse(v) for v in out[at].split()[1:]]
            owner = [parse(v) for v in out[at + 1].split()[1:]]
            at += 2
            x_span, y_span = want[1][1] - want[1][0], want[1][3] - want[1][2]
            spans = (x_span, x_span, y_span, y_span, want[1][4], want[1][5])
            if not all(close(g, w, d) for g, w, d in zip(window, want[1], spans)) or \
                    not all(close(g, w, d) for g, w, d in zip(owner, want[2], (y_span, y_span, want[2][2]))):
                failures.append("sync: %r %r, want %r %r" % (window, owner, want[1], want[2]))
    # Short -> tall -> short gives back the record exactly.
    trips = []
    for _ in range(200):
        ymin, ymax = random_view(rng)
        trips.append((ymin, ymax))
    first = subprocess.run([qvprobe, "pictdoc"], capture_output=True, text=True, timeout=60, check=True,
                           input="".join("centre 0 1 %s %s 0\n" % t for t in trips)).stdout.splitlines()
    back = subprocess.run([qvprobe, "pictdoc"], capture_output=True, text=True, timeout=60, check=True,
                          input="".join("centre 1 1 %s %s %s\n" % tuple(l.split()[1:]) for l in first)).stdout
    for (ymin, ymax), line in zip(trips, back.splitlines()):
        got = [parse(v) for v in line.split()[1:3]]
        if got != [ymin, ymax]:
            failures.append("round trip %s %s -> %r" % (ymin, ymax, got))
    for f in failures[:20]:
        print(f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
