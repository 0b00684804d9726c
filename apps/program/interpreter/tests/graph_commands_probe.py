#!/usr/bin/python3
"""The graph and sheet commands through `qvprobe prog`, with no graph window:
a script of argument checks and setting commands with the lines it must
print, and sheet names against a model of calculator text (a byte from 0x80
to 0xFE leads a two-byte character, which counts as one; a name holds at
most eight characters, 79 otherwise).

Usage: graph_commands_probe.py QVPROBE
"""
import random
import subprocess
import sys

# Statements the tokeniser refuses for their argument count (Circle with two
# numbers, Cls with one) stop at the store with 45.
SCRIPT = [
    ("store main a 0 Circle 1,2,3", "status=0 pos=0"),
    ("run main a", "status=135 line=1 folder=main name=a"),
    ("store main b 0 PxlOn 1.5,2", "status=0 pos=0"),
    ("run main b", "status=16 line=1 folder=main name=b"),
    ("store main c 0 GTSelOn 101", "status=0 pos=0"),
    ("run main c", "status=16 line=1 folder=main name=c"),
    ('store main d 0 GraphType "r="\\x0dSetSketchColor ColorRed', "status=0 pos=0"),
    ("run main d", "status=106 line=0 folder=main name=d"),
    ("setup 31", "setup 31=2"),
    ("setup 52", "setup 52=4"),
    ("store main e 0 SheetActive 6", "status=0 pos=0"),
    ("run main e", "status=16 line=1 folder=main name=e"),
    ("store main f 0 Cls", "status=0 pos=0"),
    ("run main f", "status=135 line=1 folder=main name=f"),
    ("store main g 0 DrawConics", "status=0 pos=0"),
    ("run main g", "status=135 line=1 folder=main name=g"),
]

ONE_BYTE = [chr(c) for c in range(ord("a"), ord("z") + 1)] + [chr(c) for c in range(ord("0"), ord("9") + 1)]
TWO_BYTE = ["\\xed\\xb9", "\\xed\\xb8", "\\xed\\xb4", "\\xed\\xb2", "\\xec\\x78"]


def model(characters):
    return 106 if len(characters) <= 8 else 79


def main():
    probe = sys.argv[1]
    rng = random.Random(112)
    lines = [line for line, _ in SCRIPT]
    expected = [out for _, out in SCRIPT]
    for i in range(40):
        count = rng.randint(0, 11)
        characters = [rng.choice(TWO_BYTE if rng.random() < 0.5 else ONE_BYTE) for _ in range(count)]
        name = "s%d" % i
        lines.append('store main %s 0 SheetName "%s",%d' % (name, "".join(characters), rng.randint(1, 5)))
        lines.append("run main %s" % name)
        status = model(characters)
        expected.append("status=0 pos=0")
        expected.append("status=%d line=%d folder=main name=%s" % (status, 0 if status == 106 else 1, name))
    out = subprocess.run([probe, "prog"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failed = 0
    for line, want, got in zip(lines, expected, out + [""] * len(expected)):
        if want != got:
            failed += 1
            print("FAIL %r: want %r, got %r" % (line, want, got))
    print("%d passed, %d failed" % (len(expected) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
