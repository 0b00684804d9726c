#!/usr/bin/env python3
"""The sheet's CSV files against Python's csv module.

sheet_csv_oracle.py PROBE

A sheet of 120 rows by 6 columns (numbers, texts, empty cells) is saved with
both separators and read back with csv: every field equals the cell's text
(a separator inside a text written as a space, "." as the decimal mark).
Opening the file again gives the cells back. A file of 1,000 rows loads 999
and gives 155, one of 70 columns loads 64 and gives 155, and numbers with an
exponent letter are read as numbers.
"""
import csv
import os
import random
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]


def run(home, lines):
    out = subprocess.run([PROBE, "sheet", "--home", home], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return out.rstrip("\n").split("\n")


def name(row, col):
    return chr(ord("A") + col) + str(row + 1)


def build_sheet(rng):
    cells = {}
    for r in range(120):
        for c in range(6):
            kind = rng.randrange(4)
            if kind == 0:
                continue
            if kind == 1:
                cells[(r, c)] = ("num", str(rng.randrange(-5000, 5000)))
            elif kind == 2:
                # No trailing zero: the cell's text is the number as typed.
                cells[(r, c)] = ("num", "%d.%d" % (rng.randrange(0, 900), rng.choice([1, 5, 25, 75, 3, 17])))
            else:
                cells[(r, c)] = ("text", rng.choice(["abc", "x;y", "p,q", "Tree"]) + str(rng.randrange(10)))
    # The last row and column hold something, so the file spans all six.
    cells[(119, 5)] = ("num", "7")
    return cells


def expected_field(cell, sep, dec):
    if cell is None:
        return ""
    kind, text = cell
    if kind == "num":
        return text.replace(".", dec)
    return text.replace(sep, " ").replace(".", dec)


def check_save_and_open(home, cells, sep, dec):
    lines = ["csvformat %s %s" % (sep, dec)]
    lines += ["set %s %s" % (name(r, c), t) for (r, c), (_, t) in sorted(cells.items())]
    lines += ["recalc", "text A1:F120", "csvsave s.csv", "new", "csvopen s.csv", "recalc", "text A1:F120"]
    out = run(home, lines)
    assert out[0] == "code=0", out[0]
    tail = out[-6:]
    assert tail[1] == "code=0" and tail[3] == "code=0", tail
    # The file keeps no separator inside a text (a space), and a decimal
    # comma inside a text reads back as a point.
    back = tail[0].replace(sep, " ")
    if dec == ",":
        back = back.replace(",", ".")
    assert back == tail[5], "the cells after Open CSV differ"
    with open(os.path.join(home, "s.csv"), newline="", encoding="latin-1") as f:
        rows = list(csv.reader(f, delimiter=sep))
    assert len(rows) == 120, len(rows)
    for r, row in enumerate(rows):
        assert len(row) == 6, (r, row)
        for c, field in enumerate(row):
            want = expected_field(cells.get((r, c)), sep, dec)
            assert field == want, (name(r, c), field, want)


def write(home, name_, text):
    with open(os.path.join(home, name_), "w", newline="") as f:
        f.write(text)


def main():
    rng = random.Random(208)
    cells = build_sheet(rng)
    with tempfile.TemporaryDirectory() as home:
        check_save_and_open(home, cells, ",", ".")
        check_save_and_open(home, cells, ";", ",")
        write(home, "long.csv", "".join("%d,x\r\n" % i for i in range(1, 1001)))
        out = run(home, ["csvopen long.csv", "extent", "show A999"])
        assert out == ["code=155", "rows=999 cols=2", "cell A999 3 2 999 | "], out
        write(home, "wide.csv", ",".join(str(i) for i in range(1, 71)) + "\n1\n")
        out = run(home, ["csvopen wide.csv", "extent", "show BL1"])
        assert out == ["code=155", "rows=2 cols=64", "cell BL1 3 2 64 | "], out
        write(home, "exp.csv", "1.5E+3,2e-2,1E5x\n")
        out = run(home, ["csvopen exp.csv", "recalc", "show A1", "show B1", "show C1"])
        assert out[2].startswith("cell A1 3 4 "), out
        assert out[3].startswith("cell B1 3 4 "), out
        assert out[4].startswith("cell C1 1 4 1E5x"), out
        # Undo after Open CSV brings the sheet before it back.
        out = run(home, ["set A1 42", "csvopen exp.csv", "undo", "show A1"])
        assert out[-1].startswith("cell A1 3 2 42"), out
    print("ok")


main()
