#!/usr/bin/env python3
"""The G-Solve integrals through `qvprobe screen` against mpmath's quad:
∫dx (3069), ∫dx between two graphs (3216) and π∫f(x)²dx (3074) of
polynomial, trigonometric (radian) and rational graphs, to 1E-5 relative,
read from the first value field; the bounds written as typed (a descending
pair negates ∫dx); with the coordinate display off the region is shaded and
no value field is made. The scripts run in one `qvprobe screen --cases`,
the three pairs of bounds of a graph pair after one drawing of it."""
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_cases import run_cases  # noqa: E402

mpmath.mp.dps = 30

# (calculator text, mpmath function)
GRAPHS = [
    ("x^3-3x", lambda x: x ** 3 - 3 * x),
    ("sin(x)", mpmath.sin),
    ("1/(x^2+1)", lambda x: 1 / (x ** 2 + 1)),
    ("x^2-2x+1", lambda x: x ** 2 - 2 * x + 1),
    ("cos(2x)+x", lambda x: mpmath.cos(2 * x) + x),
]
BOUNDS = [("0", "2"), ("-1.5", "0.5"), ("1", "-2")]


def field_value(lines, slot):
    for line in lines:
        if line.startswith("field %d " % slot) and "=" in line:
            return mpmath.mpf(line.rsplit("=", 1)[1].replace("E", "e"))
    return None


def close(got, want, rel):
    return got is not None and abs(got - want) <= rel * max(abs(want), mpmath.mpf(1))


def main():
    probe = sys.argv[1]
    failures = []
    # (graph text, second graph text, low, high, checks) of each script, and the scripts.
    cases, scripts = [], []
    for i, (text, f) in enumerate(GRAPHS):
        g_text, g = GRAPHS[(i + 1) % len(GRAPHS)]
        script = ["key 13", "setup 2 1", "graphfn 1 3123 0x633F " + text, "graphfn 2 3123 0xF986 " + g_text,
                  "signal 2301 204"]
        for low, high in BOUNDS:
            a, b = mpmath.mpf(low), mpmath.mpf(high)
            checks = [
                ("3069", mpmath.quad(f, [a, b])),
                ("3216", mpmath.quad(lambda x: f(x) - g(x), [a, b])),
                ("3074", mpmath.pi * mpmath.quad(lambda x: f(x) ** 2, [a, b])),
            ]
            cases.append((text, g_text, low, high, checks))
            scripts.append((script, sum([["engine integral %s 1 %s %s" % (c, low, high), "dump"]
                                         for c, _ in checks], [])))
    # The coordinate display off: shaded (code 5), no value field.
    scripts.append(([], ["key 13", "setup 14 0", "graphfn 1 3123 0x633F x^3-3x", "signal 2301 204",
                         "engine integral 3069 1 0 2", "dump"]))
    outputs = run_cases(probe, scripts, encoding="latin-1")
    for (text, g_text, low, high, checks), lines in zip(cases, outputs):
        codes = [l for l in lines if l.startswith("code=")]
        dumps, current = [], None
        for line in lines:
            if line.startswith("graph kind="):
                current = []
                dumps.append(current)
            if current is not None:
                current.append(line)
        for k, (command, want) in enumerate(checks):
            got = field_value(dumps[k], 1) if k < len(dumps) else None
            if k >= len(codes) or codes[k] != "code=5" or not close(got, want, 1e-5):
                failures.append("%s of %s (and %s) from %s to %s: %s, want %s" %
                                (command, text, g_text, low, high, got, mpmath.nstr(want, 12)))
    lines = outputs[-1]
    if "code=5" not in lines or any(l.startswith(("field 1", "field 2", "field 3")) for l in lines):
        failures.append("coordinates off: %s" % lines)
    for f in failures[:20]:
        print(f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
