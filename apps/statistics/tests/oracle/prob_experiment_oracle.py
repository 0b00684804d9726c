#!/usr/bin/env python3
"""Probability experiments (`qvprobe statapp prob`) against a model.

Scripted runs: 200 experiments of random kind, trials, faces, ball counts
and generator values u (up to 10 significant digits, used in turn and
again from the first) are modelled in Python: a draw from 1 to n is
floor(n*u + 1) in exact decimals, two dice add or multiply, a container's
colour is the one whose share of the current counts holds the draw, a
draw without replacement takes the ball out; the table (outcomes, counts;
colours without balls left out) and the sample (the first 100 outcomes)
must equal the probe's texts exactly. Real runs (the engine's generator):
the counts add up to the trials, the sample holds min(100, trials)
outcomes, and without replacement no colour gives
more than its balls. QV_ORACLE_SCALE (0 < s <= 1) draws that share of the
cases.

Usage: prob_experiment_oracle.py PROBE
"""

import decimal
import os
import random
import subprocess
import sys

decimal.getcontext().prec = 40
COLOURS = "ABCDEF"


def model(kind, trials, faces, balls, us):
    nxt = [0]

    def draw(n):
        u = us[nxt[0] % len(us)]
        nxt[0] += 1
        return int((n * u + 1).to_integral_value(rounding=decimal.ROUND_FLOOR))

    container = kind >= 3
    if container:
        heads = list(COLOURS)
    elif kind == 1:
        heads = [str(v) for v in range(2, 2 * faces + 1)]
    elif kind == 2:
        heads = [str(v) for v in range(1, faces * faces + 1)]
    else:
        heads = [str(v) for v in range(1, faces + 1)]
    counts = [0] * len(heads)
    current = list(balls)
    n = sum(balls) if container else faces
    sample = []
    for t in range(trials):
        r = 1 if n == 1 else draw(n)
        outcome = str(r)
        if kind in (1, 2):
            r2 = draw(faces)
            outcome = "{%d,%d}" % (r, r2)
            r = r + r2 if kind == 1 else r * r2
        if kind == 4:
            n -= 1
        if container:
            colour, below = 0, 0
            for c in range(6):
                if r > below:
                    colour = c
                below += current[c]
                if r <= below:
                    break
            counts[colour] += 1
            if kind == 4:
                current[colour] -= 1
            outcome = COLOURS[colour]
        else:
            counts[r - 2 if kind == 1 else r - 1] += 1
        if t < 100:
            sample.append(outcome)
    keep = [k for k in range(len(heads)) if not container or balls[k] != 0]
    table = "[[%s],[%s]]" % (",".join(heads[k] for k in keep), ",".join(str(counts[k]) for k in keep))
    return table, "{%s}" % ",".join(sample)


def random_case(rng):
    kind = rng.randint(0, 4)
    faces = rng.randint(1, 20) if kind < 3 else 6
    balls = [0] * 6
    if kind >= 3:
        while sum(balls) == 0:
            balls = [rng.choice([0, 0, rng.randint(1, 30)]) for _ in range(6)]
    trials = rng.randint(1, 300)
    if kind == 4:
        trials = rng.randint(1, sum(balls))
    us = []
    for _ in range(rng.randint(1, 12)):
        digits = rng.randint(1, 10)
        us.append(decimal.Decimal(rng.randrange(0, 10 ** digits)) / (10 ** digits))
    return kind, trials, faces, balls, us


def run(probe, lines):
    result = subprocess.run([probe, "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                            check=True)
    return [dict(f.split("=", 1) for f in line.split(" ")) for line in result.stdout.splitlines()]


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(163)
    cases = [random_case(rng) for _ in range(max(10, int(200 * scale)))]
    lines = []
    for kind, trials, faces, balls, us in cases:
        lines.append("prob %d %d %d %s %s" % (kind, trials, faces, " ".join(map(str, balls)),
                                             " ".join(format(u, "f") for u in us)))
    failures = 0
    for case, line, out in zip(cases, lines, run(probe, lines)):
        table, sample = model(*case)
        if out.get("code") != "0" or out.get("table") != table or out.get("sample") != sample:
            failures += 1
            print("FAIL %s\n  probe %s\n  model code=0 table=%s sample=%s" % (line, out, table, sample))
    # Real runs: only invariants.
    real = []
    for _ in range(max(5, int(40 * scale))):
        kind, trials, faces, balls, _ = random_case(rng)
        real.append((kind, trials, faces, balls))
    lines = ["prob %d %d %d %s" % (k, t, f, " ".join(map(str, b))) for k, t, f, b in real]
    for (kind, trials, faces, balls), line, out in zip(real, lines, run(probe, lines)):
        counts = [int(v) for v in out["table"].split("],[")[1].rstrip("]").split(",")]
        heads = out["table"][2:].split("],[")[0].split(",")
        problem = None
        if out.get("code") != "0":
            problem = "code"
        elif sum(counts) != trials:
            problem = "counts add up to %d" % sum(counts)
        elif kind == 4 and any(counts[i] > balls[COLOURS.index(h)] for i, h in enumerate(heads)):
            problem = "more draws than balls"
        elif (out["sample"].count("{") - 1 if kind in (1, 2) else out["sample"].count(",") + 1) != min(100, trials):
            problem = "a sample of another length"
        if problem is not None:
            failures += 1
            print("FAIL %s: %s (%s)" % (line, problem, out))
    print("%d scripted and %d real experiments, %d failures" % (len(cases), len(real), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
