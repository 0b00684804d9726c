#!/usr/bin/env python3
"""Save CSV and Open CSV (`qvprobe statapp csvsave/csvload`) against Python's
csv module.

100 random tables of up to six lists of different lengths, drawn from a
fixed seed, of reals with up to 15 significant digits, saved in the format
',' / '.' and in ';' / ','. Python's csv reader with the format's separator
must read every value back (the decimal mark turned into '.') with empty
fields past a list's end and CR LF line ends; Open CSV of the same file
must give every list its values again; complex elements keep their
values in complex mode and in real mode. QV_ORACLE_SCALE (0 < s <= 1) draws
that share of the tables.

Usage: list_csv_oracle.py PROBE
"""

import csv
import io
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal


def literal(rng):
    digits = rng.randint(1, 15)
    mantissa = rng.randint(10 ** (digits - 1), 10 ** digits - 1) * rng.choice([1, -1])
    return Decimal(mantissa).scaleb(rng.randint(-20, 5))


def run(probe, home, scripts):
    """The output lines of each script (lists of lines, one output line
    each), all run through one probe in turn."""
    text = "".join(line + "\n" for script in scripts for line in script)
    out = subprocess.run([probe, "statapp", "--home", home], input=text, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == sum(len(script) for script in scripts), "probe printed %d lines for %d" % (
        len(out), sum(len(script) for script in scripts))
    blocks = []
    for script in scripts:
        blocks.append(out[:len(script)])
        out = out[len(script):]
    return blocks


def save_scripts(tables, semicolon):
    """The lines that save each table to t<N>.csv, and how many lines of
    each empty the lists its predecessor in the run had beyond its own (a
    list of no values saves as none: the file is the one a fresh run
    writes)."""
    scripts, before = [], 0
    for t, lists in tables:
        clear = ["let list%d {}" % (i + 1) for i in range(len(lists), before)]
        before = len(lists)
        script = clear + ["let list%d {%s}" % (i + 1, ",".join("%s" % v for v in values))
                          for i, values in enumerate(lists)]
        # The format record: ';' with ',' through the dialog's rules.
        script += ["csvformat 1 1"] if semicolon else []
        scripts.append((script + ["csvsave t%d.csv" % t], len(clear)))
    return scripts


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(145)
    failures = 0
    tables = max(1, int(100 * scale))
    drawn = [[[literal(rng) for _ in range(rng.randint(1, 12))] for _ in range(rng.randint(1, 6))]
             for _ in range(tables)]
    saved, shown = {}, {}
    with tempfile.TemporaryDirectory() as home:
        # The tables of each format are saved in one run (which sets the
        # format as the run of a single table did). Each is opened in a
        # fresh run: Open CSV into lists that exist keeps the cells past
        # the file's rows, and only a fresh run has none.
        for semicolon in (False, True):
            group = [(t, drawn[t]) for t in range(tables) if (t % 2 == 1) == semicolon]
            scripts = save_scripts(group, semicolon)
            for (t, lists), (_, clear), out in zip(group, scripts, run(probe, home, [s for s, _ in scripts])):
                path = os.path.join(home, "t%d.csv" % t)
                saved[t] = (out[clear:], open(path, "rb").read() if os.path.exists(path) else None)
                shown[t] = run(probe, home, [(["csvformat 1 1"] if semicolon else []) + ["csvload t%d.csv" % t] +
                                             ["show list%d" % (i + 1) for i in range(len(lists))]])[0]
    for t in range(tables):
        semicolon = t % 2 == 1
        lists = drawn[t]
        out, data = saved[t]
        if out[-1] != "code=0":
            print("table %d: %s" % (t, out))
            failures += 1
            continue
        sep, mark = (";", ",") if semicolon else (",", ".")
        rows = list(csv.reader(io.StringIO(data.decode("latin-1"), newline=""), delimiter=sep))
        if not data.endswith(b"\r\n") or len(rows) != max(len(v) for v in lists):
            print("table %d: %d rows, want %d" % (t, len(rows), max(len(v) for v in lists)))
            failures += 1
            continue
        for i, values in enumerate(lists):
            for r, row in enumerate(rows):
                field = row[i] if i < len(row) else ""
                want = values[r] if r < len(values) else None
                got = Decimal(field.replace(mark, ".")) if field else None
                if got != want:
                    failures += 1
                    if failures <= 10:
                        print("table %d list%d row %d: %r, want %s" % (t, i + 1, r + 1, field, want))
        # Open CSV in a run of its own brings the values back.
        for i, values in enumerate(lists):
            line = shown[t][i - len(lists)]
            text = line.split("value={", 1)[1].rstrip("}") if "value={" in line else ""
            got = [Decimal(v) for v in text.split(",")] if text else []
            if got != values:
                failures += 1
                if failures <= 10:
                    print("table %d list%d after Open CSV: %s" % (t, i + 1, line))
    failures += complex_round_trip(probe)
    print("%d tables, %d failures" % (tables, failures))
    return 1 if failures else 0


def complex_round_trip(probe):
    """Complex elements keep their values through Save CSV and Open CSV in
    complex mode (setup byte 3 = 2): the file writes the imaginary unit as
    "i", and Open CSV reads it back as the unit; in real mode the same file
    opens with the same values (a number the real mode refuses as not real
    is read in complex mode)."""
    with tempfile.TemporaryDirectory() as home:
        cells = ["cell write list1 %d %s" % (r + 1, v) for r, v in enumerate(["3+4ⅈ", "-ⅈ", "7", "1/3"])]
        run(probe, home, [["setup 3 2", "let list1 {0,0,0,0}"] + cells + ["csvsave c.csv"]])
        data = open(os.path.join(home, "c.csv"), "rb").read()
        complex_mode = run(probe, home, [["setup 3 2", "csvload c.csv", "show list1"]])[0][-1]
        real_mode = run(probe, home, [["csvload c.csv", "show list1"]])[0]
    want_file = b"3+4i\r\n-1i\r\n7\r\n0.333333333333333\r\n"
    want_complex = "code=0 value={(3E+0,4E+0),(0E+0,-1E+0),7E+0,3.33333333333333E-1}"
    want_real = ["code=0", want_complex]
    failures = 0
    for what, got, want in (("file", data, want_file), ("complex mode", complex_mode, want_complex),
                            ("real mode", real_mode, want_real)):
        if got != want:
            print("complex lists, %s: %r, want %r" % (what, got, want))
            failures += 1
    return failures


if __name__ == "__main__":
    sys.exit(main())
