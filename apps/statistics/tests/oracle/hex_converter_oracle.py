#!/usr/bin/env python3
"""The hidden decimal/hexadecimal converter (`qvprobe statapp hex`) against
Python's own hexadecimal formatting, the decimal line by its value.

500 random integers below 10^13 in magnitude, drawn from a fixed seed, each
with a random number of figures (Auto or 1 to 13) and spacing (none or
groups of 2 to 6). Expected: for a negative v, format(v & (16^N - 1), 'X')
with N the digits needed (one more when the top digit would be below 8);
for a positive v, format(v, 'X') with a leading 0 when the top digit is 8
or more; then padded ('F' negative, '0' positive) or cut to the figures and
grouped from the right. QV_ORACLE_SCALE (0 < s <= 1) draws that share of
the cases.

Usage: hex_converter_oracle.py PROBE
"""

import os
import random
import subprocess
import sys
from decimal import Decimal


def expected_digits(v):
    if v >= 0:
        text = format(v, "X")
        return ("0" + text) if int(text[0], 16) >= 8 else text
    n = 1
    while True:
        text = format(v & (16 ** n - 1), "X").rjust(n, "0")
        if int(text[0], 16) >= 8 and -(16 ** n) // 2 <= v:
            # The shortest two's complement whose top digit carries the sign.
            return text
        n += 1


def formatted(v, figures, spacing):
    text = expected_digits(v)
    if figures > 300:
        n = figures - 300
        text = text.rjust(n, "F" if v < 0 else "0")[-n:]
    if spacing > 200:
        g = spacing - 199
        groups = []
        while text:
            groups.insert(0, text[-g:])
            text = text[:-g]
        text = " ".join(groups)
    return text


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(148)
    cases = []
    for _ in range(max(1, int(500 * scale))):
        magnitude = 10 ** rng.randint(0, 13)
        v = rng.randint(-magnitude + 1, magnitude - 1)
        cases.append((v, rng.randint(300, 313), rng.randint(200, 205)))
    script = "".join("hex %d %d %d\n" % c for c in cases)
    out = subprocess.run([probe, "statapp"], input=script, capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    failures = 0
    for (v, figures, spacing), line in zip(cases, lines):
        # The decimal line is the calculator's full number text (with an
        # exponent from 10^10 on): compared by value.
        want = "code=0 dec=%d hex=%s" % (v, formatted(v, figures, spacing))
        got = line
        if line.startswith("code=0 dec=") and " hex=" in line:
            dec, hexline = line[len("code=0 dec="):].split(" hex=", 1)
            try:
                got = "code=0 dec=%d hex=%s" % (int(Decimal(dec.replace("\u1d31", "E"))), hexline)
            except (ArithmeticError, ValueError):
                pass
        if got != want:
            failures += 1
            if failures <= 10:
                print("hex %d %d %d: got %r, want %r" % (v, figures, spacing, line, want))
    if len(lines) != len(cases):
        print("got %d lines for %d cases" % (len(lines), len(cases)))
        failures += 1
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
