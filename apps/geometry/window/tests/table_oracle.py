#!/usr/bin/env python3
"""The measurement table over an animation, through `qvprobe screen`: a
circle of radius 2 about the origin (grid on) and a point on it, the point
animated along the circle (20 steps), then the point alone recorded into
the table (its x and y columns). Each value must equal 2 cos and 2 sin of
2 pi k / 19 (mpmath) to 7 digits.
Usage: table_oracle.py PATH_TO_QVPROBE
"""
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30
STEPS = 20


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


def main():
    script = ["launch GEOM", "click 2143", "click 2028"] + tap(160, 282) + tap(222, 282)
    script += ["click 2048"] + tap(160, 220)
    # The point and the circle with the select-and-deselect tool, the
    # animation, the circle deselected, the table button, the table tapped.
    script += ["click 2112"] + tap(160, 220) + tap(160, 344) + ["click 2009"] + tap(160, 344)
    script += ["click 2052"] + tap(50, 480) + ["dump"]
    out = subprocess.run([sys.argv[1], "screen"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout
    columns = {}
    for line in out.splitlines():
        words = line.split()
        if words and words[0] == "column":
            columns[words[1]] = [mpmath.mpf(w) for w in words[2:]]
    failures = 0
    for name, f in (("x", mpmath.cos), ("y", mpmath.sin)):
        values = columns.get(name)
        if values is None or len(values) != STEPS:
            print("column %s missing or not %d values:\n%s" % (name, STEPS, out))
            return 1
        for k, got in enumerate(values):
            exact = 2 * f(2 * mpmath.pi * k / (STEPS - 1))
            if abs(got - exact) > mpmath.mpf("1e-7"):
                print("%s[%d] = %s, expected %s" % (name, k, mpmath.nstr(got, 15), mpmath.nstr(exact, 15)))
                failures += 1
    if failures:
        return 1
    print("ok: %d rows of x and y" % STEPS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
