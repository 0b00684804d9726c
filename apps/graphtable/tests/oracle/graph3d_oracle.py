#!/usr/bin/env python3
"""The 3D graph's arithmetic (`qvprobe graph`'s `3d` lines) against
independent references.

- View factors: sin and cos of whole degrees from mpmath, times 32768 and
  truncated; k2 and k3 as products divided by 32768, truncated toward 0.
- Projection: Python integers with division truncating toward zero (not
  Python's floor division) for random points, angles and scales.
- Fixed-point frame: Python's decimal for (c - mid) / unit truncated, with
  ranges whose unit is an exact decimal.
- Drawing order: a surface with plateaus (many equal keys) and undefined
  points is computed; a Python model builds its patches and sorts them with
  the same pivot search and partition (plain recursion), and the order of
  every patch (key and corners) must equal the probe's for several views.

QV_ORACLE_SCALE (0 < s <= 1) draws that share of the random cases.

Usage: graph3d_oracle.py PROBE
"""

import os
import random
import subprocess
import sys
from decimal import Decimal, getcontext, ROUND_DOWN

import mpmath

mpmath.mp.dps = 40
getcontext().prec = 40


def tdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def trig(angle):
    s = mpmath.sin(mpmath.radians(angle)) * 32768
    c = mpmath.cos(mpmath.radians(angle)) * 32768
    # Exact values (sin 90 = 1) stay exact; others are truncated toward zero.
    return int(mpmath.nint(s)) if abs(s - mpmath.nint(s)) < mpmath.mpf("1e-20") else int(s), \
        int(mpmath.nint(c)) if abs(c - mpmath.nint(c)) < mpmath.mpf("1e-20") else int(c)


def factors(theta, phi):
    st, ct = trig(theta)
    sp, cp = trig(phi)
    return st, ct, sp, cp, tdiv(ct * cp, 32768), tdiv(st * cp, 32768)


def clamp16(v):
    return max(-32768, min(32767, v))


def project(f, scale, x, y, z):
    st, ct, sp, cp, k2, k3 = f
    d = scale * 32768
    return clamp16(155 + tdiv(y * ct - x * st, d)), clamp16(200 - tdiv(sp * z - y * k3 - x * k2, d))


def run(probe, lines):
    out = subprocess.run([probe, "graph"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=600)
    if out.returncode != 0:
        sys.exit("probe failed: " + out.stderr)
    return out.stdout.splitlines()


def sort_axis(theta, phi):
    if 70 <= phi <= 110 or 250 <= phi <= 290:
        return 1 if (70 <= theta <= 110 or -110 <= theta <= -70) else 0
    return 2


def build_patches(points, n, m, theta, phi, scale):
    f = factors(theta, phi)
    axis = sort_axis(theta, phi)
    negate = (axis == 0 and -70 <= theta <= 70) or (axis == 1 and 70 <= theta <= 110)
    if phi < 70 or phi >= 250:
        negate = not negate
    screen = {}
    for i in range(n):
        for j in range(m):
            x, y, z, _, _, u = points[(i, j)]
            screen[(i, j)] = project(f, scale, x, y, z)
    patches = []
    for i in range(1, n):
        for j in range(1, m):
            P, L, D, U = (i, j), (i, j - 1), (i - 1, j - 1), (i - 1, j)
            ok = {k: points[k][5] == 0 for k in (P, L, D, U)}
            if ok[P] and ok[L] and ok[U] and ok[D]:
                corners, used = [P, L, D, U], 4
            elif ok[P] and not ok[L]:
                if not (ok[U] and ok[D]):
                    continue
                corners, used = [P, D, U, U], 3
            elif ok[P] and ok[L] and not ok[U]:
                if not ok[D]:
                    continue
                corners, used = [P, L, D, D], 3
            elif ok[P] and ok[L] and ok[U] and not ok[D]:
                corners, used = [P, L, U, U], 3
            elif not ok[P] and ok[L] and ok[U] and ok[D]:
                corners, used = [L, D, U, L], 3
            else:
                continue
            key = tdiv(sum(points[c][axis] for c in corners[:used]), used)
            patches.append([-key if negate else key, [screen[c] for c in corners]])
    return patches


def find_pivot(p, lo, hi):
    for k in range(lo + 1, hi + 1):
        if p[k][0] != p[lo][0]:
            return k if p[k][0] > p[lo][0] else lo
    return -1


def partition(p, lo, hi, pivot):
    l, r = lo, hi
    while True:
        while l <= hi and p[l][0] < pivot:
            l += 1
        while r >= lo and p[r][0] >= pivot:
            r -= 1
        if l > r:
            return l
        p[l], p[r] = p[r], p[l]
        l += 1
        r -= 1


def quicksort(p, lo, hi):
    while lo != hi and lo < hi:
        k_pivot = find_pivot(p, lo, hi)
        if k_pivot < 0:
            return
        k = partition(p, lo, hi, p[k_pivot][0])
        quicksort(p, lo, k - 1)
        lo = k


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(3136)
    failures = []

    angles = [(t, p) for t in range(-179, 361, 7) for p in range(0, 361, 11)]
    angles = rng.sample(angles, max(20, int(len(angles) * scale)))
    lines = ["3d factors %d %d" % a for a in angles]
    for (t, p), got in zip(angles, run(probe, lines)):
        want = "st=%d ct=%d sp=%d cp=%d k2=%d k3=%d" % factors(t, p)
        if got != want:
            failures.append("factors %d %d: %s, want %s" % (t, p, got, want))

    cases = []
    for _ in range(max(50, int(400 * scale))):
        t, p = rng.randint(-179, 360), rng.randint(0, 360)
        s = rng.choice([4, 6, 10, 32, 62])
        x, y, z = (rng.randint(-32768, 32767) if rng.random() < 0.2 else rng.randint(-2048, 2048) for _ in range(3))
        cases.append((t, p, s, x, y, z))
    for c, got in zip(cases, run(probe, ["3d project %d %d %d %d %d %d" % c for c in cases])):
        want = "x=%d y=%d" % project(factors(c[0], c[1]), *c[2:])
        if got != want:
            failures.append("project %s: %s, want %s" % (c, got, want))

    fixed = []
    for _ in range(max(50, int(300 * scale))):
        lo = Decimal(rng.randint(-50, 10))
        hi = lo + Decimal(rng.choice([1, 2, 4, 8, 16, 64]))
        c = (lo + (hi - lo) * Decimal(rng.randint(-200, 1200)) / 1000).quantize(Decimal("0.001"))
        fixed.append((c, lo, hi))
    for (c, lo, hi), got in zip(fixed, run(probe, ["3d fixed %s %s %s" % f for f in fixed])):
        unit = (hi - lo) / 4096
        v = ((c - (lo + hi) / 2) / unit).to_integral_value(rounding=ROUND_DOWN)
        want = "v=%d" % v if -32768 <= v <= 32767 else "v=fail"
        if got != want:
            failures.append("fixed %s %s %s: %s, want %s" % (c, lo, hi, got, want))

    # A surface with plateaus and holes: many equal keys.
    views = [(20, 70), (0, 90), (90, 90), (-90, 0), (150, 30), (-120, 200), (45, 260)]
    lines = ["angle rad", "3d store 1 3123 1 633F 0000 int(3\u00b7sin(x)\u00b7cos(y))\u00b71.6", "3d eval 1"]
    lines += ["3d point %d %d" % (i, j) for i in range(25) for j in range(25)]
    lines += ["3d order %d %d" % v for v in views]
    out = run(probe, lines)
    out = out[1:]
    if not out[1].startswith("code=0 grid=25,25") or out[1].endswith("undefined=0"):
        failures.append("eval: " + out[1])
    else:
        points = {}
        for k, line in enumerate(out[2:2 + 625]):
            points[(k // 25, k % 25)] = tuple(int(w) for w in line.split())
        for view, got in zip(views, out[2 + 625:]):
            patches = build_patches(points, 25, 25, view[0], view[1], 32)
            sys.setrecursionlimit(10000)
            quicksort(patches, 0, len(patches) - 1)
            want = "order" + "".join(
                " %d" % key + "".join(":%d,%d" % c for c in corners) for key, corners in patches)
            if got != want:
                failures.append("order %s differs (%d patches)" % (view, len(patches)))
    for f in failures[:20]:
        print(f)
    checked = len(angles) + len(cases) + len(fixed) + len(views)
    print("%d passed, %d failed" % (checked - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
