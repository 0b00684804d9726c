#!/usr/bin/env python3
"""Checks `qvprobe math` on the lines whose output depends on glyph sizes:
the selection mark, a run's Length and box (its height is the font's text
height plus 10), and wrapping three words to the width of two of them.

  math_run_check.py QVPROBE
"""
import re
import subprocess
import sys


def probe(exe, text):
    return subprocess.run([exe, "math"], input=text, capture_output=True, text=True, check=True).stdout.splitlines()


def main():
    exe = sys.argv[1]
    out = probe(exe, "select 1 3 abcd\nrun abc\nrun aaa bbb\n")
    if out[0] != "aselect(bc)d":
        print("selection: %r" % out[0])
        return 1
    boxes = []
    for line in out[1:3]:
        m = re.fullmatch(r"(.*) length=(\d+) box=(-?\d+),(-?\d+),(-?\d+),(-?\d+) textheight=(\d+)", line)
        if not m:
            print("run line: %r" % line)
            return 1
        text, length, l, t, r, b, h = m.group(1), *map(int, m.groups()[1:])
        if length != len(text) or (l, t) != (0, 0) or b - t != h + 10 or r <= l:
            print("run box: %r" % line)
            return 1
        boxes.append(r - l)
    # Wrapped to the width of "aaa bbb", "aaa bbb ccc" keeps two words on its first line.
    wrapped = probe(exe, "wrap %d aaa bbb ccc\n" % boxes[1])
    if wrapped != ["aaa bbb |ccc"]:
        print("wrap: %r" % wrapped)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
