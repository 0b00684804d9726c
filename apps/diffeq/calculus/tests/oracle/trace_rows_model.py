#!/usr/bin/env python3
"""The D Trace page's table range and cursor (`qvprobe diffcalc` rows)
against a model in Python integers and decimals.

300 random View Window x ranges and steps go through `rows`: start must be
the smallest multiple of the step not below xmin and end the largest not
above xmax (decimal arithmetic, 15 digits), the rows (end - start) / step
truncated plus one, the centred current row the middle one rounded up, the
first shown row that row or 1 for three rows or fewer. Each range then takes
a random run of cursor moves (clamped to the table, the window scrolled as
the table does) and row look-ups of x values on and off the rows, in a
window of 1 to 12 shown rows; every move's rows moved, current row, first
shown row and cursor row, and every look-up's code, offset and first shown
row must equal the model's.
QV_ORACLE_SCALE (0 < s <= 1) draws that share of the cases.

Usage: trace_rows_model.py PROBE
"""

import os
import random
import subprocess
import sys
from decimal import ROUND_DOWN, Decimal, getcontext

getcontext().prec = 15
CASES = 300
STEPS = ["0.1", "0.2", "0.25", "0.3", "0.5", "0.7", "1", "1.5", "2", "0.05", "0.125", "0.04"]


def int16(n):
    n &= 0xFFFF
    return n - 0x10000 if n >= 0x8000 else n


class View:
    def __init__(self, rows, shown, top, cursor, current):
        self.rows, self.shown, self.top, self.cursor, self.current = rows, shown, top, cursor, current

    def move(self, delta):
        delta = int16(delta)
        if delta == 0:
            return 0
        target = delta + self.cursor + self.top - 1
        clamped = min(max(target, 1), max(self.rows, 1))
        delta += clamped - target
        target = clamped
        if self.top <= target <= self.top + self.shown - 1:
            self.cursor += delta
        elif target <= self.shown:
            self.cursor, self.top = target, 1
        elif target < self.rows - self.shown + 1:
            self.top, self.cursor = target, 1
        else:
            self.top = self.rows - self.shown + 1
            self.cursor = target - self.top + 1
        self.current = target
        return delta

    def find(self, x, start, step):
        xs = [start + step * (r - 1) for r in range(1, self.rows + 1)]
        if x < xs[0] or x > xs[-1]:
            return -2, 0
        if x not in xs:
            return -2, 0
        r = xs.index(x) + 1
        if self.top + self.shown - 1 > self.rows:
            self.top = 1
        return 0, int16(r - self.cursor - self.top + 1)


def compute_range(xmin, xmax, step):
    start = (xmin / step).to_integral_value(rounding=ROUND_DOWN) * step
    if start < xmin:
        start += step
    end = (xmax / step).to_integral_value(rounding=ROUND_DOWN) * step
    if end > xmax:
        end -= step
    rows = int(((end - start) / step).to_integral_value(rounding=ROUND_DOWN)) + 1
    current = (rows + 1) // 2
    first = 1 if rows <= 3 else current
    return start, end, rows, current, first


def case(rng):
    step = Decimal(rng.choice(STEPS))
    xmin = Decimal(rng.randint(-2000, 500)) / 100
    xmax = xmin + step + Decimal(rng.randint(0, 3000)) / 100
    shown = rng.randint(1, 12)
    start, end, rows, current, first = compute_range(xmin, xmax, step)
    items = []
    for _ in range(rng.randint(3, 10)):
        if rng.random() < 0.3:
            k = rng.randint(-2, rows + 2)
            x = start + step * k
            if rng.random() < 0.3:
                x += step / 3
            items.append("f" + format(x.normalize(), "f"))
        else:
            items.append(str(rng.choice([rng.randint(-5, 5), rng.randint(-60, 60)])))
    return xmin, xmax, step, shown, items


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(232)
    cases = [case(rng) for _ in range(max(1, int(CASES * scale)))]
    lines = ["rows %s %s %s %d %s" % (format(a, "f"), format(b, "f"), format(s, "f"), n, ",".join(items))
             for a, b, s, n, items in cases]
    out = subprocess.run([probe, "diffcalc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True, timeout=120).stdout.splitlines()
    failures = 0
    for line, got, (xmin, xmax, step, shown, items) in zip(lines, out, cases):
        start, end, rows, current, first = compute_range(xmin, xmax, step)
        view = View(rows, shown, first, current - first + 1, current)
        words = got.split()
        head = dict(w.split("=") for w in words[:6])
        ok = (head["code"] == "0" and Decimal(head["start"]) == start and Decimal(head["end"]) == end
              and int(head["rows"]) == rows and int(head["current"]) == current and int(head["first"]) == first)
        rest = words[6:]
        want = []
        for item in items:
            if item.startswith("f"):
                code, offset = view.find(Decimal(item[1:]), start, step)
                want += ["find", "%s:%d/%d/%d" % (item[1:], code, offset, view.top)]
            else:
                moved = view.move(int(item))
                want.append("%s:%d/%d/%d/%d" % (item, moved, view.current, view.top, view.cursor))
        if not ok or rest != want:
            failures += 1
            if failures <= 5:
                print("FAIL %s\n  got  %s\n  want start=%s end=%s rows=%d current=%d first=%d %s"
                      % (line, got, start, end, rows, current, first, " ".join(want)))
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
