"""What the financial oracle scripts share: the probe run, number text and
the tolerance check (1e-9 relative to the size of the values involved)."""

import subprocess
from decimal import Decimal, getcontext

import mpmath

getcontext().prec = 30
mpmath.mp.dps = 30
TOL = Decimal("1e-9")


def run_probe(probe, lines):
    """One `qvprobe fin` run; its output lines, one for each input line."""
    out = subprocess.run([probe, "fin"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), (len(out), len(lines))
    return out


def outputs(line):
    """The status and the out= values of a line (None for a special value)."""
    words = line.split()
    return int(words[0].split("=")[1]), [None if w[4].isalpha() else Decimal(w[4:]) for w in words[1:]]


def fmt(x, digits=9):
    return "%.*g" % (digits, x)


class Checker:
    def __init__(self):
        self.failures = 0
        self.checked = 0

    def close(self, what, got, want, scale, tol=TOL):
        self.checked += 1
        if got is None or abs(got - want) > tol * max(abs(want), scale):
            self.mismatch("%s: got %s want %s" % (what, got, want))

    def same(self, what, got, want):
        self.checked += 1
        if got != want:
            self.mismatch("%s: got %s want %s" % (what, got, want))

    def mismatch(self, text):
        self.failures += 1
        if self.failures <= 20:
            print("MISMATCH " + text)

    def report(self):
        print("%d checks, %d mismatches" % (self.checked, self.failures))
        return 1 if self.failures else 0
