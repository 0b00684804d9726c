#!/usr/bin/env python3
"""The status line of plot editing against a Python model, through `qvprobe
screen`.

Usage: frame_status_oracle.py QVPROBE

For every frame count N from 2 to 30 an animated picture with its own time
start and step is opened, Edit Plot starts on its first frame and Next
frame steps through all of them. Each frame n shows "t=" and its time in
full (Python's decimal arithmetic, start + (n - 1) * step), then
55 - 2 * (digits of N + 1 + digits of n) blanks, then "n/N".
"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal


def expected(start, step, n, frames):
    time = format((start + (n - 1) * step).normalize(), "f")
    blanks = 55 - 2 * (len(str(frames)) + 1 + len(str(n)))
    return "t=%s%s%d/%d" % (time, " " * max(blanks, 0), n, frames)


def main():
    probe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        home = os.path.join(work, "home")
        for frames in range(2, 31):
            start, step = Decimal(frames % 7) / 4, Decimal(frames % 5 + 1) / 2
            subprocess.run([probe, "picture", "make", os.path.join(home, "pics", "walk.q2p"), "310", "401", "frames",
                            str(frames), "start", str(start), "step", str(step)], check=True, capture_output=True,
                           timeout=60)
            script = ["launch PICTPLOT", "filedialog 1002 pics walk.q2p", "signal 3000", "down 40 470", "up 40 470",
                      "click 3008", "dump 243"] + ["click 3022", "dump 243"] * (frames - 1)
            out = subprocess.run([probe, "screen", "--home", home], input="\n".join(script) + "\n",
                                 capture_output=True, text=True, cwd=work, timeout=120, check=True).stdout
            shown = [line[len("status "):] for line in out.splitlines() if line.startswith("status ")]
            want = [expected(start, step, n, frames) for n in range(1, frames + 1)]
            if shown != want:
                failures.append("N=%d: %r against %r" % (frames, shown[:3], want[:3]))
    for f in failures:
        print(f)
    print("frame status: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
