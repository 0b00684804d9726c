"""fMin and fMax of periodic functions over a closed range in each angle
unit, against mpmath: every x where the extreme value is reached, with
integer bounds, with bounds written with 15 digits (as G-Solve writes the
View Window) and with exact multiples of pi, exact and approximated. The
search used to list one x (and, with decimal bounds, a numeric estimate off
in the fourth digit) where the value is reached at several.
Usage: cas_fmin_periodic_reference.py PATH_TO_QVPROBE
"""
import re
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30
UNITS = {"deg": mpmath.pi / 180, "rad": mpmath.mpf(1), "grad": mpmath.pi / 200}
# (text, a, phase, b): the function as typed, a·cos(k·x - phase) + b over
# the unit's factor k to radians.
FUNCTIONS = [
    ("sin(x)", 1, mpmath.pi / 2, 0),
    ("cos(x)", 1, 0, 0),
    ("2cos(x)+0.5", 2, 0, mpmath.mpf("0.5")),
]
# Bounds by unit: (low text, high text); each pair holds several periods.
BOUNDS = {
    "deg": [("-693", "693"), ("-500", "500"), ("-1161", "1161")],
    "rad": [("-12", "12"), ("-12.0951317163207", "12.0951317163207"), ("-4π", "4π"), ("-7", "7")],
    "grad": [("-770", "770"), ("-1290", "1290")],
}


def value(text):
    """A bound's text as a number: a decimal, or a multiple of π (-4π)."""
    if not text.endswith("π"):
        return mpmath.mpf(text)
    factor = text[:-1]
    return mpmath.mpf(factor + "1" if factor in ("", "-") else factor) * mpmath.pi


def period_points(a, phase, b, lo, hi, sign, k):
    """The x over [lo, hi] where a·cos(k·x - phase) + b reaches its
    greatest (sign 1) or least (-1) value, k·x - phase a multiple of 2π
    (or of π past one), and that value; the ranges hold several periods."""
    start = phase + (0 if sign > 0 else mpmath.pi)
    first = mpmath.ceil((k * lo - start) / (2 * mpmath.pi))
    xs = []
    m = first
    while (start + 2 * mpmath.pi * m) / k <= hi * (1 + mpmath.mpf("1e-25")):
        xs.append((start + 2 * mpmath.pi * m) / k)
        m += 1
    return xs, b + sign * a


def shown_numbers(line):
    """(value, [x…]) of a {MinValue=v,x=a,x=b…} line, each approximated."""
    match = re.fullmatch(r"\{M(?:in|ax)Value=([^,]+)((?:,x=[^,]+)*)\}", line)
    if not match:
        return None
    return match.group(1), [t for t in match.group(2).split(",x=")[1:]]


def main():
    probe = sys.argv[1]
    failures, count = [], 0
    for unit, k in UNITS.items():
        lines, wanted = [], []
        for text, a, phase, b in FUNCTIONS:
            for low, high in BOUNDS[unit]:
                for name, sign in (("fmin", -1), ("fmax", 1)):
                    xs, best = period_points(a, phase, b, value(low), value(high), sign, k)
                    call = "%s(%s,x,%s,%s)" % (name, text, low, high)
                    lines.append("approx(%s)" % call)
                    wanted.append((call, xs, best))
        out = subprocess.run([probe, "cas", "--angle", unit], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, check=True).stdout.splitlines()
        for (call, xs, best), line in zip(wanted, out):
            count += 1
            got = shown_numbers(line)
            ok = got is not None and len(got[1]) == len(xs)
            if ok:
                numbers = [mpmath.mpf(got[0])] + [mpmath.mpf(t) for t in got[1]]
                ok = all(abs(g - w) <= mpmath.mpf("1e-9") * max(1, abs(w)) for g, w in zip(numbers, [best] + xs))
            if not ok:
                failures.append("%s %s: %s, want value %s at %s" %
                                (unit, call, line, mpmath.nstr(best, 10), [mpmath.nstr(x, 10) for x in xs]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok: %d fMin and fMax answers" % count)


if __name__ == "__main__":
    main()
