#!/usr/bin/env python3
"""Picture Plot's regressions against scipy and numpy through `qvprobe chart`.

Usage: ppfit_oracle.py QVPROBE [--seed S]

For every model of the charts but the iterative ones, 30 random point sets
of 4 to 24 rows, some rows without y and some without x, are fitted in the
x-y, t-x and t-y views (`ppfit MODEL MODE`). A Python model of the rows a
view keeps (the t views end at the first row without y; a row with x but
no y after the first stored row stops the fit; a row missing either value
is left out) predicts enough, ok and usable, and a good fit must match the
chart oracle's reference (scipy.stats.linregress, numpy.polyfit, the
med-med line in fractions) on the kept rows. QV_ORACLE_SCALE scales the
number of sets.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import warnings

import numpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "plot", "charts",
                                "regression", "tests"))
import regression_oracle as chart  # noqa: E402


def kept_rows(model, rows, mode):
    """The rows the fit reads, or None when a gap stops it."""
    if mode in (1, 2):
        cut = 0
        while cut < len(rows) and rows[cut][1] is not None:
            cut += 1
        rows = rows[:cut]
    if model == 5:  # the own least-squares fit needs every row whole
        return rows if all(x is not None and y is not None for x, y in rows) else None
    kept = []
    for x, y in rows:
        if x is None or y is None:
            if kept and x is not None:
                return None
            continue
        kept.append((x, y))
    return kept


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=214)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    warnings.simplefilter("ignore", numpy.RankWarning)
    count = max(1, int(30 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    lines, cases = [], []
    for model in chart.NEEDED:
        for _ in range(count):
            n = rng.randint(4, 24)
            rows = []
            for i in range(n):
                x = float(f"{rng.uniform(1, 50):.6g}") if rng.random() > 0.08 else None
                y = float(f"{rng.uniform(1, 50):.6g}") if rng.random() > 0.12 else None
                rows.append((x, y))
                lines.append(f"cell A{i + 1} " + (chart.cell_text(x) if x is not None else ""))
                lines.append(f"cell B{i + 1} " + (chart.cell_text(y) if y is not None else ""))
            lines += [f"data A1:B{n}", "xfirst 1", "refresh"]
            for mode in (0, 1, 2):
                lines += [f"ppfit {model} {mode}", "formula"]
                cases.append((model, rows, mode))
    out = subprocess.run([args.probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    fits = [l for l in out if l.startswith("enough=")]
    formulas = [l for l in out if l.startswith("shown=")]
    failures = 0
    for k, (model, rows, mode) in enumerate(cases):
        label = f"case {k} model {model} mode {mode} rows={rows}"
        whole = [(x, y) for x, y in rows if x is not None and y is not None]
        needed = chart.NEEDED[model]
        enough = len(whole) >= needed
        fields = dict(f.split("=") for f in fits[k].split())
        if fields["enough"] != str(int(enough)) or fields["usable"] != str(len(whole)):
            print(f"{label}: {fits[k]}")
            failures += 1
            continue
        kept = kept_rows(model, rows, mode)
        if not enough:
            continue
        if kept is None or len(kept) < needed:
            if fields["ok"] != "0":
                print(f"{label}: fitted {fits[k]}")
                failures += 1
            continue
        if fields["ok"] != "1":
            print(f"{label}: {fits[k]}")
            failures += 1
            continue
        xs, ys = [x for x, _ in kept], [y for _, y in kept]
        shown = re.match(r"shown=(.*) drawn=", formulas[k]).group(1)
        ref = chart.reference(model, xs, ys)
        got = [float(chart.evaluate(shown, x)) for x in xs]
        worst = max(abs(g - r) for g, r in zip(got, ref)) / max(abs(v) for v in ref)
        tolerance = 1e-9 + 1e-14 * max(xs)
        if 2 <= model <= 5:
            # Normal equations in 15-digit decimals (the own quintic fit) and
            # printed coefficients that cancel lose digits with the square of
            # the rows' conditioning: few rows bunched together lose most.
            cond = numpy.linalg.cond(numpy.vander(xs, model + 1))
            tolerance = max(1e-4 if model == 5 else 1e-8, 1e-15 * cond * cond)
        if not worst <= tolerance:
            print(f"{label}: {shown} off by {worst:.3g}")
            failures += 1
    print(f"{len(cases)} fits, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
