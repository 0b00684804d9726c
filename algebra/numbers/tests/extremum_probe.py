#!/usr/bin/python3
"""fMin and fMax end to end through `qvprobe cas`, with the statistics
engine's numeric search behind the steps the analytic search cannot decide.

Usage: extremum_probe.py QVPROBE
"""
import sys

from probe_cases import check

CASES = [
    ("fMax(5,x)", "{MaxValue=5,x=x}"),
    ("fMin(x^2,x,3,1)", "ERROR:Wrong Argument Type"),
    ("fMin(x^2,x,0,1,10)", "ERROR:Wrong Argument Type"),
    ("fMin({x},x)", "ERROR:Wrong Argument Type"),
    ("fMin(x^2,x,0)", "ERROR:Incorrect Number of Arguments"),
    ("fMin(x,x,0,1)", "{MinValue=0,x=0}"),
    ("fMax(x,x,0,1)", "{MaxValue=1,x=1}"),
    ("fMin(5x,x)", "{MinValue=-∞,x=-∞}"),
    ("fMin(x|x>1,x)", "{MinValue=1,x=1}"),
    ("fMax(x|x<3 and x>1,x)", "{MaxValue=3,x=3}"),
    # Critical points from the solver, poles and the ends of the interval.
    ("fMin(x^2,x)", "{MinValue=0,x=0}"),
    ("fMin(1/x,x,-1,1)", "{MinValue=-∞,x=0}"),
    ("fMin(x^3,x)", "{MinValue=-∞,x=-∞}"),
    ("fMin(abs(x-2),x)", "{MinValue=0,x=2}"),
    ("fMax(x^2,x,-1,1)", "{MaxValue=1,x=-1,x=1}"),
    ("fMin(x^2,x,1,3)", "{MinValue=1,x=1}"),
    ("fMin(x^2|x>1,x)", "{MinValue=1,x=1}"),
    ("fMin(x^2,x,1,3,4)", "{MinValue=1,x=1}"),
    ("fMin((x-1)^2,x,-5,5)", "{MinValue=0,x=1}"),
    ("fMin(x^2+y,x,1,3)", "{x^2+y}"),
]

if __name__ == "__main__":
    sys.exit(check(sys.argv[1], "cas", CASES))
