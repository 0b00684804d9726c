#!/usr/bin/python3
"""The fade level of the background picture in a state file, end to end
through `qvprobe state` and `qvprobe screen --state`.

A state file written before the level was stored most significant byte
first holds "SLDR_VAR" (40) and "OLDS_VAR" (20) least significant byte
first. Picture Plot starts on it with the fade level 40; Fade I/O kept with
its button stores 40 most significant byte first and keeps the old item as
"OLDS_VAR" (the level before, read as 40 whatever its order); Undo goes
back to that level; the state file saved at the end of the run holds
"SLDR_VAR" in the new order.

  fade_level_screen_check.py QVPROBE"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402

FOCUS = ["down 40 470", "up 40 470"]
SCRIPT = ["launch PICTPLOT", "dump", "item system SLDR_VAR", "click 2655"] + FOCUS + [
    "click 3002", "click 777", "item system SLDR_VAR", "item system OLDS_VAR", "click 3846", "dump 243",
    "item system SLDR_VAR", "item system OLDS_VAR"]
EXPECTED = [
    "pictureplot rows=50 axes=0 work=0 plotted=0 time=0 1 picture=none frames=0 fade=40 *",
    "item system SLDR_VAR type=3 28000000",
    "item system SLDR_VAR type=3 00000028",
    "item system OLDS_VAR type=3 28000000",
    "ppgraph *",
    "fade 40 slider=0",
    "item system SLDR_VAR type=3 00000028",
    "item system OLDS_VAR type=3 00000028",
    "item system SLDR_VAR type=3 00000028",
]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, check=True, **kwargs)


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        state = os.path.join(work, "old.qvz")
        run([qvprobe, "state", "new", state])
        run([qvprobe, "state", "put", state, "system", "SLDR_VAR", "3", "28000000"])
        run([qvprobe, "state", "put", state, "system", "OLDS_VAR", "3", "14000000"])
        lines = run([qvprobe, "screen", "--state", state], input="\n".join(SCRIPT) + "\n", cwd=work).stdout.splitlines()
        # The run's end closed the application and saved the state file.
        lines += run([qvprobe, "screen", "--state", state], input="item system SLDR_VAR\n", cwd=work).stdout.splitlines()
    missing = first_missing(lines, EXPECTED)
    if missing is not None:
        print("missing in order: %r" % missing)
        print("\n".join(l for l in lines if not l.startswith("cell ")))
        return 1
    print("fade level: state file of the old byte order read and written back most significant byte first")
    return 0


if __name__ == "__main__":
    sys.exit(main())
