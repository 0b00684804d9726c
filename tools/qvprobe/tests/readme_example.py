#!/usr/bin/env python3
"""Runs the examples of the probe's reference as written and checks their output.

readme_example.py PROBE SOURCE_DIR MARKER
readme_example.py PROBE SOURCE_DIR --all DOCUMENT

An example is an indented block, in README.md or tools/qvprobe/README.md,
that holds a line starting with "$ ". The first form runs the block holding
a line containing MARKER; the second runs every block of DOCUMENT (a path
from SOURCE_DIR) and names each one that differs. A block's lines starting
with "$ " are shell commands, run in turn in an empty temporary folder with
"qvprobe" (or "build/tools/qvprobe/qvprobe") standing for PROBE; every other line of the block is expected
output, and the output of all commands together must equal them. A line
that is only "..." (or "…") stands for any number of lines the document
leaves out, and a line ending in "..." for any line that starts with what
comes before it. A command that exits non-zero fails the example.
"""
import os
import re
import subprocess
import sys
import tempfile

GAPS = ("...", "…")


def blocks_of(lines):
    """Yields (first line number, the block's lines less their indent)."""
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.lstrip().startswith("$ "):
            i += 1
            continue
        indent = len(line) - len(line.lstrip())
        start = i
        while start > 0 and lines[start - 1].startswith(" " * indent) and lines[start - 1].strip():
            start -= 1
        end = i
        while end + 1 < len(lines) and lines[end + 1].startswith(" " * indent) and lines[end + 1].strip():
            end += 1
        yield start + 1, [l[indent:] for l in lines[start:end + 1]]
        i = end + 1


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def find_block(source_dir, marker):
    for name in ("README.md", os.path.join("tools", "qvprobe", "README.md")):
        path = os.path.join(source_dir, name)
        if not os.path.exists(path):
            continue
        for number, block in blocks_of(read_lines(path)):
            if any(marker in l and l.startswith("$ ") for l in block):
                return path, number, block
    return None, 0, None


def line_matches(expected, got):
    for gap in GAPS:
        if expected.endswith(gap) and expected != gap:
            return got.startswith(expected[:-len(gap)])
    return expected == got


def output_matches(expected, got):
    """Whether the output GOT fits EXPECTED with its gaps."""
    if not expected:
        return not got
    head = expected[0]
    if head in GAPS:
        return any(output_matches(expected[1:], got[k:]) for k in range(len(got) + 1))
    return bool(got) and line_matches(head, got[0]) and output_matches(expected[1:], got[1:])


def run_block(probe, path, number, block):
    """Runs one example; answers None when it printed what the document shows,
    else what went wrong."""
    commands = [l[2:] for l in block if l.startswith("$ ")]
    expected = [l for l in block if not l.startswith("$ ")]
    output = []
    with tempfile.TemporaryDirectory() as work:
        for command in commands:
            run = re.sub(r"(^|[|;&]\s*)(build/tools/qvprobe/)?qvprobe\b", lambda m: m.group(1) + probe, command)
            result = subprocess.run(["bash", "-c", run], cwd=work, capture_output=True, text=True, timeout=120)
            if result.returncode != 0:
                return "%s:%d: `%s` exited with %d\n%s%s" % (path, number, command, result.returncode,
                                                            result.stdout, result.stderr)
            output += result.stdout.splitlines()
    if not output_matches(expected, output):
        return "%s:%d: the example printed\n%s\nbut the reference shows\n%s" % (
            path, number, "\n".join(output), "\n".join(expected))
    return None


def main():
    probe, source_dir = sys.argv[1:3]
    if sys.argv[3] == "--all":
        path = os.path.join(source_dir, sys.argv[4])
        blocks = list(blocks_of(read_lines(path)))
        failures = [f for f in (run_block(probe, path, n, b) for n, b in blocks) if f]
        for failure in failures:
            print(failure)
        print("%s: %d examples, %d differ" % (path, len(blocks), len(failures)))
        return 1 if failures else 0
    path, number, block = find_block(source_dir, sys.argv[3])
    if block is None:
        print("no example holding %r in the probe's reference" % sys.argv[3])
        return 1
    failure = run_block(probe, path, number, block)
    if failure:
        print(failure)
        return 1
    print("%s: %d commands ran as written" % (path, sum(l.startswith("$ ") for l in block)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
