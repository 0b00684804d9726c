#!/usr/bin/python3
"""Elemora's element data through `qvprobe elemora` against references made
here from the data files: the weight order with Python's decimal values
(ties by number), the symbol order by bytes, the English name order with
unicodedata's accent stripping and case folding, the vertical neighbours by
walking the grid's columns, and the pictures inflated with zlib.

Usage: element_data_reference.py QVPROBE"""
import os
import re
import subprocess
import sys
import unicodedata
import zlib
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMORA = os.path.dirname(HERE)
REPO = os.path.dirname(os.path.dirname(os.path.dirname(ELEMORA)))


def table(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:]]


def probe(qvprobe, lines):
    out = subprocess.run([qvprobe, "elemora"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout
    return out.rstrip("\n").split("\n")


def main():
    qvprobe = sys.argv[1]
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append("%s: got %s, want %s" % (what, got, want))

    elements = table(os.path.join(ELEMORA, "data", "elements.tsv"))
    weights = {int(e["z"]): Decimal(e["weight"]) for e in elements}
    symbols = {int(e["z"]): e["symbol"] for e in elements}
    zs = list(range(1, 119))

    got = probe(qvprobe, ["order weight", "order symbol", "order name 1", "order number"])
    expect("weight order", got[0], " ".join(map(str, sorted(zs, key=lambda z: (weights[z], z)))))
    expect("symbol order", got[1], " ".join(map(str, sorted(zs, key=lambda z: symbols[z].encode("ascii")))))
    names = {}
    for m in table(os.path.join(REPO, "storage", "data", "message_texts.tsv")):
        if m["language"] == "English" and 2849 <= int(m["id"]) <= 2966:
            names[int(m["id"]) - 2848] = m["text"]

    def folded(text):
        plain = unicodedata.normalize("NFD", text)
        return "".join(c for c in plain if not unicodedata.combining(c)).casefold()

    name_order = sorted(zs, key=lambda z: (folded(names[z]), z))
    expect("English name order", got[2], " ".join(map(str, name_order)))
    expect("English name order starts", name_order[:3] + name_order[-1:], [89, 13, 95, 40])
    expect("number order", got[3], " ".join(map(str, zs)))

    # Neighbours: the nearest occupied cell up and down the column, wrapping.
    grid = [g["cells"].split(" ") for g in table(os.path.join(ELEMORA, "data", "element_grid.tsv"))]
    by_symbol = {s: z for z, s in symbols.items()}
    want = {}
    for r, row in enumerate(grid):
        for c, cell in enumerate(row):
            if cell == ".":
                continue
            pair = []
            for step in (-1, 1):
                k = (r + step) % 9
                while grid[k][c] == ".":
                    k = (k + step) % 9
                pair.append(by_symbol[grid[k][c]])
            want[by_symbol[cell]] = "above=%d below=%d" % tuple(pair)
    got = probe(qvprobe, ["neighbours %d" % z for z in zs])
    for z in zs:
        expect("neighbours of %d" % z, got[z - 1], want[z])

    # Pictures: every stream inflates to 50,400 bytes; the sharing map gives
    # 79 distinct streams; the probe shows the stream's inflated bytes.
    with open(os.path.join(ELEMORA, "generated", "element_pictures.h"), encoding="utf-8") as f:
        text = f.read()
    streams = {}
    for m in re.finditer(r"kPictureStream(\d+)\[\d+\] = \{([^}]*)\}", text):
        streams[int(m.group(1))] = bytes(int(b, 16) for b in re.findall(r"0x([0-9a-f]{2})", m.group(2)))
    inflated = {k: zlib.decompress(s) for k, s in streams.items()}
    expect("picture count", len(streams), 79)
    expect("distinct pictures", len(set(streams.values())), 79)
    for k, data in inflated.items():
        expect("picture %d size" % k, len(data), 50400)
    owners = sorted({int(e["picture"]) for e in elements})
    got = probe(qvprobe, ["picture %d" % z for z in zs])
    for e in elements:
        data = inflated[owners.index(int(e["picture"]))]
        expect("picture of %s" % e["z"], got[int(e["z"]) - 1], "bytes=50400 crc32=%08X" % zlib.crc32(data))

    for f in failures:
        print(f)
    print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
