#!/usr/bin/python3
"""The Picture Plot document against an independent reader and writer of its
layout (pictsave_reader.py), the sheet object kept as opaque bytes.

Usage: pictsave_oracle.py QVPROBE [--seed S]

1. 50 random documents (paths, times, view records, formula texts with
   attributes, a few cells) written by `qvprobe pictdoc` are read here field
   by field.
2. 50 documents written here (the sheet bytes of a program-written document,
   random tails) are read by the program, whose printed fields must be the
   ones written.
3. Ten more written here are put into a state file as "PictSave" and
   opened by Picture Plot on the screen: its dump shows what was written.
4. The t column of 20 random start and step pairs against Python's decimal
   arithmetic at 15 digits.
"""

import argparse
import decimal
import os
import random
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictsave_reader import bcd_value, read_document  # noqa: E402

CTX = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_EVEN)


def run(probe, lines):
    out = subprocess.run([probe, "pictdoc"], input="".join(line + "\n" for line in lines), capture_output=True,
                         text=True, check=True).stdout
    return out.splitlines()


def random_decimal(rng, digits=None, low=-20, high=20):
    """A finite decimal of at most 15 significant digits."""
    n = digits or rng.randint(1, 15)
    mantissa = rng.randint(10 ** (n - 1), 10 ** n - 1) * rng.choice((1, -1))
    return decimal.Decimal(mantissa).scaleb(rng.randint(low, high))


def bcd_bytes(value):
    """The 12 stored bytes of a decimal: a zero digit, 19 digits d.ddd...,
    the exponent word in decimal digits (1000 for 10^0, 5000 more when
    negative)."""
    if value == 0:
        return bytes(12)
    sign, digits, exponent = value.normalize().as_tuple()
    digits = list(digits)
    point = exponent + len(digits) - 1
    nibbles = "0" + "".join(str(d) for d in digits).ljust(19, "0")
    word = point + 1000 + (5000 if sign else 0)
    return bytes.fromhex(nibbles) + bytes.fromhex("%04d" % word)


def bcd_text(value):
    """BcdToText's form: d.ddd...E±x with trailing zeros dropped."""
    if value == 0:
        return "0E+0"
    sign, digits, exponent = value.normalize().as_tuple()
    text = "".join(str(d) for d in digits)
    point = exponent + len(digits) - 1
    mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return "%s%sE%s%d" % ("-" if sign else "", mantissa, "+" if point >= 0 else "-", abs(point))


def random_text(rng, low, high):
    alphabet = "abcxyz0123456789+-*/^()=.\\ "
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(low, high)))


def random_document(rng):
    doc = dict(path="\\fls0\\" + random_text(rng, 1, 30).replace(" ", "_") if rng.random() < 0.7 else "",
               geometry=rng.randint(0, 4), plotted=rng.randint(0, 50), colour=rng.randint(0, 0xFFFF),
               start=random_decimal(rng), step=random_decimal(rng),
               view=[random_decimal(rng) for _ in range(11)],
               formulas=[(random_text(rng, 1, 40).strip() or "x", bytes(rng.randint(0, 255) for _ in range(8)))
                         if rng.random() < 0.5 else None for _ in range(5)],
               cells=[(rng.randint(1, 50), rng.randint(1, 3), str(rng.randint(-999, 999))) for _ in range(3)])
    return doc


def program_lines(doc):
    lines = ["cell %d %d %s" % c for c in doc["cells"]]
    lines += ["path " + doc["path"].replace("\\", "\\\\"), "geometry %d" % doc["geometry"],
              "plotted %d" % doc["plotted"], "colour %04X" % doc["colour"], "start " + str(doc["start"]),
              "step " + str(doc["step"]), "view " + " ".join(str(v) for v in doc["view"])]
    for i, f in enumerate(doc["formulas"]):
        if f is not None:
            lines.append("formula %d %s %s" % (i + 1, f[1].hex(), f[0].replace("\\", "\\\\")))
    return lines + ["write"]


def check(condition, what):
    if not condition:
        print("FAIL:", what)
        sys.exit(1)


def written_by_program(probe, rng):
    sheets = []
    for number in range(50):
        doc = random_document(rng)
        out = run(probe, program_lines(doc))
        data = bytes.fromhex(out[-1].split()[1])
        got = read_document(data)
        where = "document %d" % number
        check((got["app"], got["doc"], got["version"]) == ("PicturePlot", "Sheet", (1, 0)), where + " signature")
        check(got["path"].decode("latin-1") == doc["path"], where + " path")
        check((got["geometry"], got["plotted"], got["colour"]) == (doc["geometry"], doc["plotted"], doc["colour"]),
              where + " geometry, plotted rows, colour")
        check(bcd_value(got["start"]) == doc["start"] and bcd_value(got["step"]) == doc["step"], where + " times")
        check([bcd_value(v) for v in got["view"]] == doc["view"], where + " view")
        for i, f in enumerate(doc["formulas"]):
            g = got["formulas"][i]
            check((g is None) == (f is None), where + " formula %d present" % (i + 1))
            if f is not None:
                check(g[0].decode("latin-1") == f[0] and g[1] == f[1], where + " formula %d" % (i + 1))
        sheets.append((got["sheet"], doc["cells"]))
    return sheets


def python_document(sheet, doc):
    path = doc["path"].encode("latin-1")
    data = struct.pack(">BB2B12s8s", 12, 8, 1, 0, b"PicturePlot", b"Sheet") + sheet
    data += struct.pack(">B", len(path)) + path
    data += struct.pack(">BBH", doc["geometry"], doc["plotted"], doc["colour"])
    data += bcd_bytes(doc["start"]) + bcd_bytes(doc["step"]) + struct.pack(">I", 0)
    data += b"".join(bcd_bytes(v) for v in doc["view"])
    for f in doc["formulas"]:
        if f is None:
            data += struct.pack(">I", 0)
        else:
            text = f[0].encode("latin-1")
            data += struct.pack(">I", len(text)) + text + f[1]
    return data


def kept_cells(cells):
    kept = {}
    for row, column, text in cells:
        kept[(row, column)] = text
    return kept


def written_here(probe, rng, sheets):
    for number, (sheet, cells) in enumerate(sheets):
        doc = random_document(rng)
        out = run(probe, ["read " + python_document(sheet, doc).hex()])
        expected = ["code=0", "path %d %s" % (len(doc["path"]), doc["path"]),
                    "geometry %d plotted %d colour 0x%04X" % (doc["geometry"], doc["plotted"], doc["colour"]),
                    "time %s %s" % (bcd_text(doc["start"]), bcd_text(doc["step"])),
                    "view " + " ".join(bcd_text(v) for v in doc["view"])]
        expected += ["formula %d %s %s" % (i + 1, f[1].hex(), f[0]) for i, f in enumerate(doc["formulas"])
                     if f is not None]
        kept = kept_cells(cells)
        expected += ["cell %d %d %s" % (r, c, kept[(r, c)]) for r, c in sorted(kept)]
        check(out == expected, "document %d written here:\n%s\n%s" % (number, "\n".join(out), "\n".join(expected)))


def shown_plainly(rng):
    """A number the cells show as written: at most six digits, from 0.01 up."""
    value = decimal.Decimal(rng.randint(1, 999999) * rng.choice((1, -1))).scaleb(rng.randint(-2, 0))
    return value.normalize()


def plain_text(value):
    text = format(value.normalize(), "f")
    return text


def opened_on_the_screen(probe, rng, sheets):
    with tempfile.TemporaryDirectory() as folder:
        for number, (sheet, cells) in enumerate(sheets[:10]):
            state = os.path.join(folder, "s%d.qvz" % number)
            doc = random_document(rng)
            doc["start"], doc["step"] = shown_plainly(rng), abs(shown_plainly(rng))
            doc["formulas"] = [None] * 5
            subprocess.run([probe, "state", "new", state], check=True, capture_output=True)
            data = python_document(sheet, doc)
            # Main memory keeps items in whole 4-byte words.
            data += bytes(-len(data) % 4)
            subprocess.run([probe, "state", "put", state, "system", "PictSave", "78", data.hex()], check=True,
                           capture_output=True)
            out = subprocess.run([probe, "screen", "--state", state], input="launch PICTPLOT\ndump\n",
                                 capture_output=True, text=True, check=True).stdout.splitlines()
            v = doc["view"]
            # The x-y graph window that opens with the sheet finds no file
            # under the stored path: it drops the picture and the path.
            expected = ["pictureplot rows=50 axes=0 work=0 plotted=%d time=%s %s picture=none frames=0 fade=0 "
                        "dispstat=1 colour=0x%04X" % (doc["plotted"], plain_text(doc["start"]),
                                                      plain_text(doc["step"]), doc["colour"]),
                        "view x %s %s y %s %s" % (bcd_text(v[0]), bcd_text(v[1]), bcd_text(v[4]), bcd_text(v[5])),
                        "pictref none", "selection A1:B50"]
            kept = kept_cells(cells)
            # The x-y graph window that opens with the sheet fills the t
            # column from the times.
            for r in range(1, 51):
                kept[(r, 3)] = plain_text(doc["start"] + (r - 1) * doc["step"])
            expected += ["cell %s%d %s" % ("ABC"[c - 1], r, kept[(r, c)]) for r, c in sorted(kept)]
            expected.append("end snapshots=0 errors=0 watchdog=0")
            check(out == expected, "document %d on the screen:\n%s\n%s" % (number, "\n".join(out),
                                                                          "\n".join(expected)))


def shown_number(text):
    """A number as the probe shows calculator text: the exponent mark is
    escaped from \\xEE on, its minus sign \\xEB."""
    if "\\xEE" not in text:
        return text
    mantissa, rest = text.split("\\xEE", 1)
    digits = re.sub(r"\\x[0-9A-F]{2}|[^0-9]", "", rest)
    return "%sE%s%s" % (mantissa, "-" if "\\xEB" in rest else "+", digits)


def times(probe, rng):
    for _ in range(20):
        start = random_decimal(rng, rng.randint(1, 7), -6, 3)
        step = abs(random_decimal(rng, rng.randint(1, 6), -6, 2))
        out = run(probe, ["times %s %s 50" % (start, step)])
        for line in out:
            _, row, text = line.split(" ", 2)
            exact = CTX.add(start, CTX.multiply(decimal.Decimal(int(row) - 1), step))
            plain = shown_number(text)
            try:
                value = decimal.Decimal(plain)
            except decimal.InvalidOperation:
                value = None
            check(value == exact, "t %s of %s %s: %s" % (row, start, step, text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=212)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    sheets = written_by_program(args.probe, rng)
    written_here(args.probe, rng, sheets)
    opened_on_the_screen(args.probe, rng, sheets)
    times(args.probe, rng)
    print("ok")


if __name__ == "__main__":
    main()
