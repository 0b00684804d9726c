#!/usr/bin/env python3
"""The file lists' size column against a model of its rule.

format_size_reference.py PROBE SOURCE_DIR

Below 10000 bytes the digits and a space; below 1048576 the kilobytes
(size >> 10) with message 1026; below 1073741824 the megabytes (size >> 20)
with message 1027; otherwise "---" and "G". The message texts are read from
the message data file. Sizes: the edges and random sizes up to 2^32 - 1.
"""
import csv
import os
import random
import subprocess
import sys


def messages(source_dir):
    texts = {}
    with open(os.path.join(source_dir, "storage", "data", "message_texts.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            if row["language"] == "English":
                texts[int(row["id"])] = row["text"]
    return texts


def model(size, texts):
    if size < 10000:
        return "%d| " % size
    if size < 1048576:
        return "%d|%s" % (size >> 10, texts[1026])
    if size < 1073741824:
        return "%d|%s" % (size >> 20, texts[1027])
    return "---|G"


def main():
    probe, source_dir = sys.argv[1], sys.argv[2]
    texts = messages(source_dir)
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(160)
    sizes = [0, 1, 9999, 10000, 10239, 10240, 1048575, 1048576, 1073741823, 1073741824, 4294967295]
    sizes += [rng.randrange(0, 1 << rng.choice([8, 14, 20, 26, 32])) for _ in range(int(2000 * scale))]
    result = subprocess.run([probe, "files"], input="".join("size %d\n" % s for s in sizes), capture_output=True,
                            text=True, check=True)
    got = result.stdout.splitlines()
    bad = 0
    for size, line in zip(sizes, got):
        want = "size %d %s" % (size, model(size, texts))
        if line != want:
            bad += 1
            if bad <= 10:
                print("size %d: got %r, want %r" % (size, line, want))
    if len(got) != len(sizes):
        print("got %d lines for %d sizes" % (len(got), len(sizes)))
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
