#!/usr/bin/python3
"""The gcd, lcm and collect commands end to end through `qvprobe cas`: each
line typed as on the work line and the printed result compared with the
expected text.

Usage: commands_e2e.py QVPROBE
"""
import subprocess
import sys

CASES = [
    ("gcd(12,18)", "6"),
    ("gcd(-4,6)", "2"),
    ("gcd(x^2-1,x^2+2x+1)", "x+1"),
    ("lcm(x^2-1,x+1)", "x^2-1"),
    ("lcm(4,6)", "12"),
    ("gcd(6x,4y)", "2"),
    ("gcd(x/2,x/3)", "x/6"),
    ("gcd(0,y)", "y"),
    ("gcd(x,∞)", "1"),
    ("gcd(∞,∞)", "∞"),
    ("lcm(0,∞)", "Undefined"),
    ("gcd(x^1001,x)", "1"),
    ("gcd(x^1001,x^3)", "x^3"),
    ("gcd([[1,2]],2)", "ERROR:Wrong Argument Type"),
    ('gcd("a",2)', "ERROR:Invalid Syntax"),
    ("gcd({4,6},{6,8})", "{2,2}"),
    ("gcd({4,6},{6})", "ERROR:Invalid Dimension"),
    ("collect(a*x+b*x+c,x)", "(a+b)·x+c"),
    ("collect(x*y+x,y)", "y·x+x"),
    ("collect(x^2+x,2)", "x^2+x"),
    ("collect(x^2+x,x=1)", "ERROR:Invalid Syntax"),
    ("collect(a*x+b*x<c*x,x)", "(a+b)·x<c·x"),
    ("collect(x^3+x+1+x^2,x)", "x^3+x^2+x+1"),
    # A typed collect keeps its form (opcode 58): the term collected over a
    # kernel is a parenthesised group.
    ("collect(a*x*y+b*x*y+c,x*y)", "((a+b)·y·x)+c"),
    ("combine(1/x+1/y)", "(x+y)/(y·x)"),
    ("combine({1/x+1,1/y})", "{(x+1)/x,1/y}"),
    ("combine(1/x+1/y=2)", "(x+y)/(y·x)=2"),
    ("combine(x/(x^2-1)+1/(x+1))", "(2·x-1)/((x-1)·(x+1))"),
    ("denominator(x^(-2))", "x^2"),
    ("numerator(x^(-2))", "1"),
    ("denominator(x^(-1))", "x"),
    ("numerator(1/2+1/3*i)", "2·i+3"),
    ("denominator(1/2+1/3*i)", "6"),
    ("numerator([[1,2]])", "ERROR:Wrong Argument Type"),
    ("denominator(abs(x)^(-3))", "x^2·abs(x)"),
    ("numerator(abs(x)^3/y)", "x^2·abs(x)"),
    ("combine(1/2+1/3*i)", "(2·i+3)/6"),
    # Coefficients whose products outgrow the big integers end in a result
    # (here the coprime answer, as sympy gives), not a hang.
    (f"gcd({'9' * 300}*x^3+x+1,{'9' * 300}*x^2+3*x+{'9' * 300})", "1"),
]


def main():
    lines = "".join(c + "\n" for c, _ in CASES)
    out = subprocess.run([sys.argv[1], "cas"], input=lines, capture_output=True, text=True, timeout=120).stdout.splitlines()
    bad = 0
    for (line, want), got in zip(CASES, out):
        if got != want:
            bad += 1
            print(f"{line}: got {got!r}, want {want!r}")
    if len(out) != len(CASES):
        bad += 1
        print(f"{len(out)} lines for {len(CASES)} cases")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
