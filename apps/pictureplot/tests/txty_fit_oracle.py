#!/usr/bin/env python3
"""The regressions of Picture Plot's t-x and t-y windows against numpy and
scipy, end to end through `qvprobe screen`.

Usage: txty_fit_oracle.py QVPROBE [--seed S]

Random positive points are typed into the sheet, the t-x window (3017) and
then the t-y window (3016) are opened and the Linear, Quadratic, Cubic and
Exponential regressions (commands 2281, 2282, 2283, 2286, models 1, 2, 3
and 6) are fitted; `dump curves` prints each curve's model and its value at
every point's time. Those values must be numpy.polyfit's (degrees 1 to 3)
and the exponential fit of ln v by scipy.stats.linregress on the view's
points, with t as the horizontal value, to a relative 1e-9.
"""
import argparse
import os
import random
import re
import subprocess
import sys

import numpy
from scipy import stats

COMMANDS = {2281: 1, 2282: 2, 2283: 3, 2286: 6}


def reference(model, ts, vs):
    t, v = numpy.array(ts), numpy.array(vs)
    if model == 6:
        r = stats.linregress(t, numpy.log(v))
        return numpy.exp(r.intercept + r.slope * t)
    return numpy.polyval(numpy.polyfit(t, v, model), t)


def number(text):
    return float(text.replace("E+", "e+").replace("E-", "e-").replace("E", "e"))


def script(xs, ys, view):
    lines = ["launch PICTPLOT"]
    for x in xs:
        lines += [f"type {x}", "key 13"]
    lines.append("key 609")
    lines += ["key 606"] * len(xs)
    for y in ys:
        lines += [f"type {y}", "key 13"]
    lines.append(f"click {view}")
    # With DispStat on (the default) each fit shows its result dialog
    # first; EXE is its OK.
    for c in COMMANDS:
        lines += [f"click {c}", "key 13"]
    lines.append("dump curves")
    return "\n".join(lines) + "\n"


def run(probe, text):
    out = subprocess.run([probe, "screen", "-"], input=text, capture_output=True, text=True, timeout=60)
    return out.stdout


def parse(output):
    curves = {}
    current = None
    for line in output.splitlines():
        m = re.match(r"curve \d+ model=(\d+) series=\d+ defined=(\d)", line)
        if m:
            current = int(m.group(1))
            curves[current] = []
            continue
        m = re.match(r"at (\S+) (\S+)", line)
        if m and current is not None:
            curves[current].append((number(m.group(1)), number(m.group(2))))
    return curves


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=233)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = 0
    checks = 0
    for case in range(4):
        n = rng.randint(5, 8)
        xs = [float(f"{rng.uniform(0.5, 20):.4g}") for _ in range(n)]
        ys = [float(f"{rng.uniform(0.5, 20):.4g}") for _ in range(n)]
        for view, values in ((3017, xs), (3016, ys)):
            curves = parse(run(args.probe, script(xs, ys, view)))
            ts = list(range(n))
            for model in COMMANDS.values():
                label = f"case {case} view {view} model {model}"
                got = curves.get(model)
                if got is None or len(got) != n:
                    print(f"{label}: curve missing or short: {got}")
                    failures += 1
                    continue
                if [t for t, _ in got] != ts:
                    print(f"{label}: times {[t for t, _ in got]} != {ts}")
                    failures += 1
                    continue
                want = reference(model, ts, values)
                for (t, v), w in zip(got, want):
                    checks += 1
                    if abs(v - w) > 1e-9 * max(1.0, abs(w)):
                        print(f"{label}: at t={t} {v} != {w}")
                        failures += 1
    print(f"{checks} values checked, {failures} failures")
    return 1 if failures or checks == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
