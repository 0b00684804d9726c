#!/usr/bin/python3
"""Checks the bitmap editor's view against models written here, through
`qvprobe bitmap`:

- the zoomed drawing: every picture pixel a factor x factor block of the same
  value, compared pixel by pixel with what the view shows on the LCD;
- the screen-to-picture mapping: the view point divided by the factor,
  truncated toward zero;
- the horizontal/vertical line's constraint of the moving end;
- the rectangle's pattern fill: the rectangle shrunk by the line width,
  tiled with the 8 x 8 pattern from its top-left corner (the patterns read
  from the editor's data file);
- the floating selection: a band lifted (its area white), moved by the
  cursor keys and dropped, replacing what lies below, clipped to the picture;
- the selection's edits: inversion, the flips (bits reversed and realigned
  for widths that are not multiples of 8) and the 180-degree rotation;
- the arrow head: with t the angle of (x2 - x1, y1 - y2) in degrees and
  L = width + 7, the strokes end at p2 + (trunc(cos(a) L), trunc(sin(a) L))
  for a = 225 - t and 135 - t (mpmath, 30 digits).

Usage: bitmap_reference.py QVPROBE. QV_ORACLE_SCALE scales the random cases.
"""
import math
import os
import random
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))


def zoomed(width, height, rows, factor):
    """The rows of the zoomed picture as lists of 0/1."""
    out = []
    for y in range(height):
        row = [(rows[y][x // 8] >> (7 - x % 8)) & 1 for x in range(width)]
        wide = [bit for bit in row for _ in range(factor)]
        out.extend([wide] * factor)
    return out


def packed(bit_rows):
    text = ""
    for row in bit_rows:
        for i in range(0, len(row), 8):
            chunk = row[i:i + 8] + [0] * (8 - len(row[i:i + 8]))
            text += "%02X" % int("".join(map(str, chunk)), 2)
    return text


def read_patterns():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fill_patterns.tsv")
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    return [[int(b, 16) for b in row[1].split()] for row in rows]


def unpack(width, height, data):
    row_bytes = (width + 7) // 8
    return [[(data[y * row_bytes + x // 8] >> (7 - x % 8)) & 1 for x in range(width)] for y in range(height)]


def random_picture(rng, max_w, max_h):
    width, height = rng.randint(2, max_w), rng.randint(2, max_h)
    grid = [[rng.randrange(2) for _ in range(width)] for _ in range(height)]
    return width, height, grid, packed(grid)


def fill_model(grid, width, height, x1, y1, x2, y2, pattern, pen, patterns):
    out = [row[:] for row in grid]
    left, right = min(x1, x2), max(x1, x2)
    top, bottom = min(y1, y2), max(y1, y2)
    if right - left + 1 <= pen or bottom - top + 1 <= pen:
        return out
    il, it, ir, ib = left + pen, top + pen, max(right - pen, left + pen), max(bottom - pen, top + pen)
    for y in range(max(it, 0), min(ib, height - 1) + 1):
        for x in range(max(il, 0), min(ir, width - 1) + 1):
            out[y][x] = (patterns[pattern % 10][(y - it) % 8] >> (7 - (x - il) % 8)) & 1
    return out


def move_model(grid, width, height, l, t, r, b, dx, dy):
    out = [row[:] for row in grid]
    r, b = min(r, width - 1), min(b, height - 1)
    if l == r or t == b:
        return out
    lifted = [grid[y][l:r + 1] for y in range(t, b + 1)]
    for y in range(t, b + 1):
        for x in range(l, r + 1):
            out[y][x] = 0
    for j, row in enumerate(lifted):
        for i, bit in enumerate(row):
            x, y = l + i + dx, t + j + dy
            if 0 <= x < width and 0 <= y < height:
                out[y][x] = bit
    return out


def edit_model(grid, op):
    if op == "invert":
        return [[1 - bit for bit in row] for row in grid]
    if op == "flipv":
        return grid[::-1]
    if op == "fliph":
        return [row[::-1] for row in grid]
    return [row[::-1] for row in grid[::-1]]


def trunc_div(a, b):
    return int(a / b) if a * b >= 0 else -(abs(a) // abs(b))


def hv(fx, fy, mx, my):
    def wrap(v):
        return (v + 0x8000) % 0x10000 - 0x8000
    dx, dy = wrap(fx - mx), wrap(fy - my)
    s = 99999 if dy == 0 else int(100 * dx / dy) if 100 * dx * dy >= 0 else -((abs(100 * dx)) // abs(dy))
    if 0 <= abs(s) - 42 <= 199:
        return (fx + dy if s < 0 else fx - dy, my)
    if abs(dx) <= abs(dy):
        return (fx, my)
    return (mx, fy)


def truncs(value):
    """The truncations a 15-digit computation may give: where the exact value
    lies within 1e-9 of an integer (a Pythagorean vector gives exactly 6), the
    rounding of either side truncates to that integer or the one below it."""
    near = mpmath.nint(value)
    if abs(value - near) < mpmath.mpf("1e-9"):
        n = int(near)
        return {n, n - 1 if n > 0 else n + 1 if n < 0 else n}
    return {int(value)}


def heads(x1, y1, x2, y2, width):
    """Every "head AX AY BX BY" line the rule allows."""
    t = mpmath.degrees(mpmath.atan2(y1 - y2, x2 - x1))
    length = width + 7
    ends = []
    for base in (225, 135):
        a = mpmath.radians(base - t)
        ends.append([(x2 + cx, y2 + cy) for cx in truncs(mpmath.cos(a) * length)
                     for cy in truncs(mpmath.sin(a) * length)])
    return {"head %d %d %d %d" % (a[0], a[1], b[0], b[1]) for a in ends[0] for b in ends[1]}


def main():
    rng = random.Random(20261219)
    lines, expected = [], []
    for _ in range(max(10, int(60 * SCALE))):
        factor = rng.choice((1, 2, 4))
        width = rng.randint(1, 300 // factor // 2)
        height = rng.randint(1, 500 // factor // 4)
        row_bytes = (width + 7) // 8
        rows = [[rng.randrange(256) for _ in range(row_bytes)] for _ in range(height)]
        # The bits past the width are not part of the picture.
        for row in rows:
            if width % 8:
                row[-1] &= (0xFF00 >> (width % 8)) & 0xFF
        lines.append("zoom %d %d %d %s" % (factor, width, height, "".join("%02X" % b for r in rows for b in r)))
        expected.append("screen %d %d %s" % (width * factor, height * factor, packed(zoomed(width, height, rows, factor))))
    for _ in range(max(20, int(200 * SCALE))):
        factor = rng.choice((1, 2, 4))
        x, y = rng.randint(-40, 300), rng.randint(-40, 300)
        lines.append("point %d %d %d" % (factor, x, y))
        expected.append("picture %d %d" % (trunc_div(x, factor), trunc_div(y, factor)))
    for _ in range(max(50, int(500 * SCALE))):
        fx, fy, mx, my = (rng.randint(-300, 300) for _ in range(4))
        lines.append("hv %d %d %d %d" % (fx, fy, mx, my))
        expected.append("point %d %d" % hv(fx, fy, mx, my))
    for _ in range(max(50, int(500 * SCALE))):
        x1, y1, x2, y2 = (rng.randint(-200, 200) for _ in range(4))
        width = rng.randint(1, 4)
        lines.append("vector %d %d %d %d %d" % (x1, y1, x2, y2, width))
        expected.append(heads(x1, y1, x2, y2, width))
    patterns = read_patterns()
    for _ in range(max(20, int(150 * SCALE))):
        width, height, grid, hex_ = random_picture(rng, 60, 40)
        x1, x2 = rng.randint(-5, width + 4), rng.randint(-5, width + 4)
        y1, y2 = rng.randint(-5, height + 4), rng.randint(-5, height + 4)
        pattern, pen = rng.randrange(10), rng.randint(1, 4)
        lines.append("fill %d %d %s %d %d %d %d %d %d" % (width, height, hex_, x1, y1, x2, y2, pattern, pen))
        expected.append("picture " + packed(fill_model(grid, width, height, x1, y1, x2, y2, pattern, pen, patterns)))
    for _ in range(max(20, int(150 * SCALE))):
        width, height, grid, hex_ = random_picture(rng, 60, 40)
        op = rng.choice(("invert", "flipv", "fliph", "rotate"))
        lines.append("edit %s %d %d %s" % (op, width, height, hex_))
        expected.append("picture " + packed(edit_model(grid, op)))
    for _ in range(max(20, int(150 * SCALE))):
        width, height, grid, hex_ = random_picture(rng, 60, 40)
        l, t = rng.randrange(width), rng.randrange(height)
        r, b = rng.randint(l, width + 3), rng.randint(t, height + 3)
        dx, dy = rng.randint(-6, 6), rng.randint(-6, 6)
        lines.append("move %d %d %s %d %d %d %d %d %d" % (width, height, hex_, l, t, r, b, dx, dy))
        expected.append("picture " + packed(move_model(grid, width, height, l, t, r, b, dx, dy)))
    out = subprocess.run([sys.argv[1], "bitmap"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), "one line of output for each input"
    failures = [(line, got, want) for line, got, want in zip(lines, out, expected)
                if (got not in want if isinstance(want, set) else got != want)]
    for line, got, want in failures[:10]:
        print("%s\n  got  %s\n  want %s" % (line[:80], got[:120], str(want)[:120]))
    print("%d of %d cases differ" % (len(failures), len(lines)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
