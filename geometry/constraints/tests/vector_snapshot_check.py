#!/usr/bin/env python3
"""The snapshot of `qvprobe geom` against a rendering of the same segments.

A view of 201 x 201 pixels shows -100 ... 100 on both axes (one pixel a
unit). Vectors drawn at pen width 1: the ends of the two barbs of each
arrowhead (12 pixels back along the shaft and 6 to each side, k = 1) and the
middle of the shaft are computed here with the world window's mapping
(x - ox) * sx + 0.4090909090909, truncated, and must be drawn; a vector of
5 pixels or less has no arrowhead, so the same points are blank for it, as
are points just beyond the barbs' ends.
Usage: vector_snapshot_check.py PATH_TO_QVPROBE
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402


def pixel(x, y):
    """The pixel of world (x, y) in the 201 x 201 view of -100 ... 100."""
    return int(x + 100 + 0.4090909090909), int(-(y - 100) + 0.4090909090909)


def arrow_points(p, q):
    d = (q[0] - p[0], q[1] - p[1])
    n = math.hypot(*d)
    u = (d[0] / n, d[1] / n)
    v = (-u[1], u[0])
    back = (q[0] - 12 * u[0], q[1] - 12 * u[1])
    return [(back[0] + 6 * v[0], back[1] + 6 * v[1]), (back[0] - 6 * v[0], back[1] - 6 * v[1])], u, v


def main():
    probe = sys.argv[1]
    vectors = [((-60, 40), (40, 40)), ((-50, -70), (-50, 10)), ((20, -80), (80, -20)), ((60, 60), (64, 60))]
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "vectors.png")
        lines = ["view -100 100 -100 100 201 201"]
        for i, (p, q) in enumerate(vectors):
            lines += ["point P%d %d %d" % (i, p[0], p[1]), "point Q%d %d %d" % (i, q[0], q[1]),
                      "vector v%d P%d Q%d" % (i, i, i)]
        lines += ["solve", "draw", "snapshot " + png]
        out = subprocess.run([probe, "geom"], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                             check=True).stdout.splitlines()
        if out[-1] != "ok" or not out[-2].startswith("drawn=12 "):
            print("unexpected probe output: %s" % out[-3:])
            return 1
        width, height, rows = read_png(png)
    failures = []

    def drawn(point, want, what):
        x, y = pixel(*point)
        got = rows[y][x] != (255, 255, 255)
        if got != want:
            failures.append("%s at pixel (%d, %d): %s" % (what, x, y, "drawn" if got else "blank"))

    for p, q in vectors:
        barbs, u, v = arrow_points(p, q)
        long_enough = math.hypot(q[0] - p[0], q[1] - p[1]) > 5
        if long_enough:
            drawn(((p[0] + q[0]) / 2 + 0.0, (p[1] + q[1]) / 2 + 0.0), True, "shaft of %s" % (q,))
        for b in barbs:
            drawn(b, long_enough, "barb end of %s" % (q,))
            beyond = (b[0] - 3 * u[0] + 3 * (b[0] - q[0] + 12 * u[0]) / 6, b[1] - 3 * u[1] + 3 * (b[1] - q[1] + 12 * u[1]) / 6)
            drawn(beyond, False, "beyond the barb of %s" % (q,))
    for f in failures:
        print(f)
    if failures:
        return 1
    print("ok: %d vectors" % len(vectors))
    return 0


if __name__ == "__main__":
    sys.exit(main())
