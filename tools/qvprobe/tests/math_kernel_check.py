#!/usr/bin/env python3
"""Feeds the linear texts of complete math objects (every box filled), as
`qvprobe math` writes them, to the kernel (`qvprobe cas`): none may be
refused as "Invalid Syntax", and those the kernel can evaluate give the
expected results. (The square root's text, the sign 0xEE50 before its
parenthesised radicand, is left out: the kernel's tokeniser does not read
that sign yet.)

  math_kernel_check.py QVPROBE
"""
import subprocess
import sys

# (form, the kernel's answer or None when only the syntax is checked)
CASES = [
    ("(abs (run -3))", None),
    ("(row (run 2) (power (run 3)))", "8"),
    ("(paren (run 1+2))", "3"),
    ("(frac (run 1) (run 2))", "1/2"),
    ("(root (run 8) (run 3))", "2"),
    ("(root (run 9) (run))", "3"),
    ("(diff (row x (power 3)) x)", "3·x^2"),
    ("(diff (row x (power 2)) (run))", "2·x"),
    ("(log (run 8) (run 2))", None),
    ("(list (run 1,2,3))", "{1,2,3}"),
    ("(matrix 2 2 1 2 3 4)", "[[1,2],[3,4]]"),
    ("(system (run x+y=3) (run x-y=1) (run x,y))", None),
    ("(piecewise (run x<0) (run -x))", None),
    ("(piecewise (run x<0) (run -x) (run) (run x))", None),
    ("(piecewise (run x<0) (run -x) (run x>5) (run 5) (run x<6) (run x))", None),
]


def run(exe, mode, lines):
    out = subprocess.run([exe, mode], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(lines):
        raise SystemExit("%s: %d lines for %d" % (mode, len(out), len(lines)))
    return out


def main():
    exe = sys.argv[1]
    texts = run(exe, "math", ["formtext " + form for form, _ in CASES])
    answers = run(exe, "cas", texts)
    failed = 0
    for (form, expected), text, answer in zip(CASES, texts, answers):
        if "Invalid Syntax" in answer or (expected is not None and answer != expected):
            print("%s -> %r -> %r (expected %r)" % (form, text, answer, expected))
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
