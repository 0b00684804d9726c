"""What the solve reference scripts of this folder share: one `qvprobe cas`
run of their entries, the split of a printed list at its top-level commas
and the file that keeps a script's reference answers."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402,F401 (this folder's scripts take it from here)


def run(probe, lines, options=()):
    """One `qvprobe cas` run; its output lines, one for each entry line."""
    out = subprocess.run([probe, "cas", *options], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=900)
    got = out.stdout.splitlines()
    if len(got) != len(lines):
        raise SystemExit(f"expected {len(lines)} lines, got {len(got)}: {out.stderr}")
    return got


def split_top(s):
    """The parts of s between the commas outside every bracket and brace."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(s):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(s[start:i])
            start = i + 1
    parts.append(s[start:])
    return parts
