"""Interactive DiffCalc's Tangent page for a function with a condition,
f = x^2|x>0, typed by the keys, with 7 in x and 5 in y: as the page opens
(D at 1, E at 2, where no point has been moved on the graph) it shows f's
values, the rise, run, slope and secant; with D typed as -1 in its box (by
the pen and keys), where the condition fails, y(D), the rise, the slope and
the secant are Undefined and the run is E - D; checked against the
function itself in portrait and landscape and in each angle unit.
Usage: diffcalc_tangent_condition_screen_check.py PATH_TO_QVPROBE
"""
import os
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

UNDEFINED = "Undefined"


def f(x):
    return x * x if x > 0 else None


def expected(d, e):
    """The eight boxes: x(D), y(D), x(E), y(E), rise, run, slope, secant."""
    yd, ye = f(d), f(e)
    rise = None if yd is None or ye is None else ye - yd
    run = e - d
    slope = None if rise is None else rise / run
    line = None if slope is None else (slope, yd - slope * d)
    return [d, yd, e, ye, rise, run, slope, line]


def number(text):
    return Fraction(text.replace("\u2212", "-"))


def matches(text, want, box):
    if want is None:
        return text == UNDEFINED
    if box == 7:
        m, q = want
        return text == "y=%s·x%+d" % (m, q) if q else text == "y=%s·x" % m
    try:
        return number(text) == want
    except ValueError:
        return False


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for landscape in (False, True):
            options = ("--landscape",) if landscape else ()
            row = 305 if landscape else 513
            for taps, unit in ((0, "Deg"), (1, "Gra"), (2, "Rad")):
                start = ["launch MAIN"] + ["down 235 %d" % row, "up 235 %d" % row] * taps
                start += ["type 7⇒x", "key 13", "type 5⇒y", "key 13", "menu", "launch DIFFCALC", "type x^2|x>0",
                          "key 13", "tab 1"]
                first = screen(probe, start + ["dump", "dump controls"], work, options=options)
                box = [c for c in controls(first) if c[0] == 3320]
                where = "%s %s" % ("landscape" if landscape else "portrait", unit)
                if not box or not any(line == "status %s Real" % unit for line in first):
                    failures.append("%s: no D box or not in %s: %s" % (where, unit, first[:3]))
                    continue
                _, _, left, top, right, bottom = box[0]
                x, y = (left + right) // 2, (top + bottom) // 2
                typed = screen(probe, start + ["down %d %d" % (x, y), "up %d %d" % (x, y), "type -1", "key 13", "dump"],
                               work, options=options)
                for label, lines, d in (("as opened", first, 1), ("D = -1", typed, -1)):
                    values = {}
                    for line in lines:
                        parts = line.split(" ", 3)
                        if parts[0] == "value" and len(parts) == 4:
                            values[int(parts[1])] = parts[3]
                    want = expected(Fraction(d), Fraction(2))
                    got = [values.get(i, "") for i in range(8)]
                    if not all(matches(g, w, i) for i, (g, w) in enumerate(zip(got, want))):
                        failures.append("%s, %s: shown %s, want %s" % (where, label, got, want))
    if failures:
        sys.exit("\n".join(failures))
    print("ok: the Tangent page of x^2|x>0 in 6 screens and units")


if __name__ == "__main__":
    main()
