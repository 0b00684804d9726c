#!/usr/bin/env python3
"""Runs an example of the probe's reference as written and checks its output.

readme_example.py PROBE SOURCE_DIR MARKER

The example is the indented block, in README.md or tools/qvprobe/README.md,
that holds a line containing MARKER. Its lines starting with "$ " are shell
commands, run in turn in an empty temporary folder with "qvprobe" standing
for PROBE; every other line of the block is expected output, and the output
of all commands together must equal them. A command that exits non-zero
fails the test.
"""
import os
import re
import subprocess
import sys
import tempfile


def find_block(source_dir, marker):
    for name in ("README.md", os.path.join("tools", "qvprobe", "README.md")):
        path = os.path.join(source_dir, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines):
            if marker in line and line.lstrip().startswith("$ "):
                indent = len(line) - len(line.lstrip())
                start = i
                while start > 0 and lines[start - 1].startswith(" " * indent) and lines[start - 1].strip():
                    start -= 1
                end = i
                while end + 1 < len(lines) and lines[end + 1].startswith(" " * indent) and lines[end + 1].strip():
                    end += 1
                return path, [l[indent:] for l in lines[start:end + 1]]
    return None, None


def main():
    probe, source_dir, marker = sys.argv[1:4]
    path, block = find_block(source_dir, marker)
    if block is None:
        print("no example holding %r in the probe's reference" % marker)
        return 1
    commands = [l[2:] for l in block if l.startswith("$ ")]
    expected = [l for l in block if not l.startswith("$ ")]
    output = []
    with tempfile.TemporaryDirectory() as work:
        for command in commands:
            run = re.sub(r"(^|[|;&]\s*)qvprobe\b", lambda m: m.group(1) + probe, command)
            result = subprocess.run(["bash", "-c", run], cwd=work, capture_output=True, text=True, timeout=60)
            if result.returncode != 0:
                print("%s: `%s` exited with %d\n%s%s" % (path, command, result.returncode, result.stdout,
                                                        result.stderr))
                return 1
            output += result.stdout.splitlines()
    if output != expected:
        print("%s: the example printed\n%s\nbut the reference shows\n%s" % (path, "\n".join(output),
                                                                          "\n".join(expected)))
        return 1
    print("%s: %d commands ran as written" % (path, len(commands)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
