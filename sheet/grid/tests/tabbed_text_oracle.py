#!/usr/bin/python3
"""The cell clipboard's tabbed text (`qvprobe sheet`'s `text RANGE`) read
back with Python's csv reader in a tab dialect.

Usage: tabbed_text_oracle.py QVPROBE [--seed S]

A block of 120 rows by 6 columns of random integers, decimals, words and
empty cells; rows are split at carriage returns, fields at tabs (no
quoting), and every field must equal the text the cell was given (empty
for an empty cell).
"""

import argparse
import csv
import random
import subprocess
import sys
from decimal import Decimal

ROWS, COLUMNS = 120, 6
WORDS = ["apple", "Pear", "zz", "Q", "abc", "xyz"]


def cell_text(rng):
    kind = rng.random()
    if kind < 0.15:
        return ""
    if kind < 0.35:
        return rng.choice(WORDS)
    if kind < 0.65:
        return str(rng.randint(-99999, 99999))
    return str(Decimal(rng.randint(-999999, 999999)) / 1000).rstrip("0").rstrip(".")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=120)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    cells = [[cell_text(rng) for _ in range(COLUMNS)] for _ in range(ROWS)]
    # The block ends at its last cell.
    cells[-1][-1] = "1"
    lines = []
    for r, row in enumerate(cells, 1):
        for c, text in enumerate(row):
            if text:
                lines.append("set %s%d %s" % ("ABCDEF"[c], r, text))
    lines += ["recalc", "text A1:F%d" % ROWS]
    out = subprocess.run([args.probe, "sheet"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    last = out[-1]
    failures = []
    if not last.startswith("text="):
        failures.append("no text line: %r" % last)
        tabbed = ""
    else:
        tabbed = last[len("text="):].replace("\\t", "\t").replace("\\r", "\r")
    got = list(csv.reader(tabbed.split("\r"), delimiter="\t", quoting=csv.QUOTE_NONE))
    if len(got) != ROWS:
        failures.append("%d rows, expected %d" % (len(got), ROWS))
    for r, (row, want) in enumerate(zip(got, cells), 1):
        if row != want:
            failures.append("row %d: %s, expected %s" % (r, row, want))
    for failure in failures[:20]:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
