#!/usr/bin/env python3
"""The bytes Solvaro stores at close against a model built with struct:
a two-zone work typed through `qvprobe screen`, its item read back."""
import struct
import subprocess
import sys

SCRIPT = """launch SOLV2
tick 1
type 2x+3=17
key 13
type 2x=14
click 2030
click 2064
menu
item main autosave
"""


def model(zones, rows, marks, texts):
    out = struct.pack(">BBBB12s8sBB", 12, 8, 1, 0, b"Solvaro", b"SOLVSAVE", 1, 0)
    out += struct.pack(">IIIII", 0x4479C, 1, 0xC1CC9, len(rows), len(zones))
    for zone in zones:
        out += struct.pack(">4B", *zone)
    out += bytes(rows) + bytes(marks)
    for text in texts:
        out += struct.pack(">B", len(text)) + text
    return out


def main():
    probe = sys.argv[1]
    run = subprocess.run([probe, "screen"], input=SCRIPT, capture_output=True, text=True, check=True)
    line = [l for l in run.stdout.splitlines() if l.startswith("item main autosave")][0]
    stored = bytes.fromhex(line.split()[-1])
    # Zone 0 as it was; zone 1, focused by New Zone, one angle step from
    # radian (degree).
    expected = model([(3, 1, 1, 2), (3, 1, 1, 1)], [0, 0, 1, 0, 0], [0, 0, 0, 0],
                     [b"2x+3=17", b"2x=14", b"", b""])
    # Main-memory items hold a multiple of four bytes: the writer reserves
    # the form's length rounded up to four, and the bytes after the form
    # are zero and never read.
    tail = stored[len(expected):]
    if stored[:len(expected)] != expected or len(stored) != (len(expected) + 3) // 4 * 4 or tail.strip(b"\0"):
        print("stored  ", stored.hex())
        print("expected", expected.hex())
        return 1
    print("stored work matches the model")
    return 0


if __name__ == "__main__":
    sys.exit(main())
