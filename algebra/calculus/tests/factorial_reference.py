#!/usr/bin/python3
"""n! for n from 0 to 298 through `qvprobe cas` against Python's
math.factorial; 299! stays unevaluated in exact mode.

Usage: factorial_reference.py QVPROBE
"""
import math
import subprocess
import sys


def main():
    entries = "".join("%d!\n" % n for n in range(300))
    out = subprocess.run([sys.argv[1], "cas"], input=entries.encode("ascii"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    expected = [str(math.factorial(n)) for n in range(299)] + ["299!"]
    bad = [n for n in range(300) if n >= len(out) or out[n] != expected[n]]
    for n in bad[:5]:
        print("%d! = %s" % (n, out[n] if n < len(out) else "(missing)"))
    print("%d of 300 factorials differ" % len(bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
