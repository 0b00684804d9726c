#!/usr/bin/python3
"""FFT and IFFT through `qvprobe cas --complex` against a direct discrete
Fourier transform in mpmath (25 digits) with the scaling table of the
command, for lengths 2 to 256. The probe prints ten significant digits, so
each entry asks for the difference between the transform and the reference
(typed with 15 digits); every difference must stay below 1e-10 times the
largest magnitude of the reference.

Usage: fft_reference.py QVPROBE
"""
import random
import sys

import mpmath

from cas_probe import run

mpmath.mp.dps = 25


def typed(z):
    re, im = mpmath.nstr(z.real, 15, min_fixed=-3, max_fixed=3), mpmath.nstr(z.imag, 15, min_fixed=-3, max_fixed=3)
    re, im = re.replace("e", "ᴱ"), im.replace("e", "ᴱ")
    if z.imag == 0:
        return re
    return "%s%s%s*ⅈ" % (re, "" if im.startswith("-") else "+", im)


def complex_of(text):
    t = text.replace("ᴱ", "E").replace("·", "*").replace("−", "-")
    t = t.replace("*ⅈ", "j").replace("ⅈ", "1j")
    return complex(t)


ROOTS = {}


def roots(n, sign):
    """e^(sign·2πi·m/n) for m = 0 .. n − 1, computed once per length and
    direction: the direct transform's factor for x[j] in out[k] is the
    entry j·k mod n."""
    key = (n, sign)
    if key not in ROOTS:
        ROOTS[key] = [mpmath.expjpi(sign * 2 * mpmath.mpf(m) / n) for m in range(n)]
    return ROOTS[key]


def dft(x, inverse, s):
    n = len(x)
    sign = 1 if inverse else -1
    w = roots(n, sign)
    out = [mpmath.fsum(x[j] * w[j * k % n] for j in range(n)) for k in range(n)]
    factor = {0: 1 if not inverse else mpmath.mpf(1) / n, 1: 1 / mpmath.sqrt(n),
              2: mpmath.mpf(1) / n if not inverse else 1}[s]
    return [v * factor for v in out]


def main():
    probe = sys.argv[1]
    rng = random.Random(142)
    lines, scales = [], []
    for case in range(24):
        n = 2 ** (1 + case % 8)
        x = []
        for _ in range(n):
            re = mpmath.mpf(rng.randint(-9000, 9000)) / 1000
            im = mpmath.mpf(rng.randint(-9000, 9000)) / 1000 if rng.random() < 0.3 else mpmath.mpf(0)
            x.append(mpmath.mpc(re, im))
        inverse = rng.random() < 0.5
        s = rng.randint(0, 2)
        want = dft(x, inverse, s)
        command = "IFFT" if inverse else "FFT"
        lines.append("%s({%s},%d)-{%s}" % (command, ",".join(typed(v) for v in x), s,
                                          ",".join(typed(v) for v in want)))
        scales.append(max(1, max(abs(v) for v in want)))
    failures = 0
    for line, got, scale in zip(lines, run(probe, lines, ("--complex",)), scales):
        try:
            diffs = [complex_of(t) for t in got.strip("{}").split(",")]
            worst = max(abs(d) for d in diffs)
        except ValueError:
            worst = None
        if worst is None or worst > 1e-10 * float(scale):
            failures += 1
            print("MISMATCH", line[:60], "... ->", got[:120], "worst", worst)
    print("%d transforms, %d mismatches" % (len(lines), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
