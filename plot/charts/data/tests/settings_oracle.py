#!/usr/bin/python3
"""The stored chart settings record (`qvprobe chart`'s `settings read`)
against a writer of its own here, with Python's struct.

Usage: settings_oracle.py QVPROBE [--seed S]

The record: a 22-byte definition (origin and data range as 4 x u16, the
orientation and both label offsets as u16), the view window as 4 numbers of
12 bytes, the chart type and the view word (u32), the flags (2 bytes, low
byte first), the regression count n and n entries (type code as 4 bytes low
byte first, series as u32), the column-series count m and m u32, then bin
start and width (12 bytes each; read only above version 2). Other numbers
are big-endian. The numbers are written as zero here. 100 random records
read as written; a corruption table (counts 65 and 2^31, counts past the
end, a cut-off view window, half a flags word) is each a file error.
QV_ORACLE_SCALE scales the number of records.
"""

import argparse
import os
import random
import struct
import subprocess
import sys

ZERO = bytes(12)


def record(rng, n, m, bins=True, flags=None, view_bytes=48, flag_bytes=2):
    out = struct.pack(">8H3H", *[rng.randint(0, 999) for _ in range(8)], rng.randint(0, 1),
                      rng.randint(0, 65535), rng.randint(0, 65535))
    out += (ZERO * 4)[:view_bytes]
    if view_bytes < 48:
        return out, None
    chart_type, word = rng.randint(1, 14), rng.randint(0, 2**32 - 1)
    flags = rng.randint(0, 65535) if flags is None else flags
    out += struct.pack(">II", chart_type, word) + struct.pack("<H", flags)[:flag_bytes]
    if flag_bytes < 2:
        return out, None
    out += struct.pack(">I", n)
    for _ in range(min(n, 64)):
        out += struct.pack("<I", rng.randint(1, 13)) + struct.pack(">I", rng.randint(0, 63))
    out += struct.pack(">I", m)
    for _ in range(min(m, 64)):
        out += struct.pack(">I", rng.randint(0, 63))
    if bins:
        out += ZERO * 2
    line = (f"type={chart_type} view=0E+0 0E+0 0E+0 0E+0 flags={flags} regressions={n} columns={m} "
            f"bins=0E+0 0E+0 size={len(out)}")
    return out, line


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=209)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = int(100 * float(os.environ.get("QV_ORACLE_SCALE", "1")))
    script, expected = [], []
    for _ in range(count):
        bytes_, line = record(rng, rng.randint(0, 8), rng.randint(0, 8))
        script.append(f"settings read 11 {bytes_.hex()}")
        expected.append(line)
    # Version 2 has no bins: a record without them reads whole.
    bytes_, line = record(rng, 2, 1, bins=False)
    script.append(f"settings read 2 {bytes_.hex()}")
    expected.append(line)
    corrupt = [
        record(rng, 65, 0)[0],
        record(rng, 2**31, 0)[0],
        record(rng, 0, 65)[0],
        record(rng, 3, 0)[0][:-40],  # entries past the end
        record(rng, 0, 5)[0][:-30],  # column series past the end
        record(rng, 0, 0, view_bytes=30)[0],
        record(rng, 0, 0, flag_bytes=1)[0],
    ]
    for bytes_ in corrupt:
        script.append(f"settings read 11 {bytes_.hex()}")
        expected.append("error")
    out = subprocess.run([args.probe, "chart"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = []
    for i, (e, o) in enumerate(zip(expected, out)):
        ok = o.startswith("error=") if e == "error" else e == o
        if not ok:
            failures.append((i, e, o))
    if len(out) != len(expected) or failures:
        for i, e, o in failures[:10]:
            print(f"line {i}: expected {e!r}, got {o!r}")
        print(f"{len(failures)} failures, {len(out)} lines for {len(expected)}")
        return 1
    print(f"{count} records and {len(corrupt)} damaged ones agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
