"""The numbers Interactive DiffCalc's Tangent page shows, judged against
mpmath: for a polynomial, sin(x), f(x-30) of a Define'd f(x)=sin(x) and a
function with a condition (x^2|x>0), typed by the keys, with D and E typed
in their boxes by the pen and keys (3 and 6.5), in each angle unit, Real and
Complex, with 7 in x and 5 in y, on the portrait and the landscape screen:
y(D), y(E), the rise, the run, the slope and the secant's slope and
intercept, each within the digits the page's eleven-character boxes show
(the rise and the slope, which the page computes from the texts of the
boxes above them, within those boxes' rounding as well).
One probe run an orientation, each screen a case (`qvprobe screen --cases`).
Usage: diffcalc_numbers_judge.py PATH_TO_QVPROBE
"""
import os
import re
import sys

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

mpmath.mp.dps = 30
UNITS = {"Deg": (0, mpmath.pi / 180), "Gra": (1, mpmath.pi / 200), "Rad": (2, mpmath.mpf(1))}
D, E = "3", "6.5"
WIDTH = 11
# (typed function, whether f is made by Define in Main, f(k, x)).
FAMILIES = [
    ("x^3-2x", False, lambda k, x: x**3 - 2 * x),
    ("sin(x)", False, lambda k, x: mpmath.sin(k * x)),
    ("f(x-30)", True, lambda k, x: mpmath.sin(k * (x - 30))),
    ("x^2|x>0", False, lambda k, x: x**2 if x > 0 else None),
]
# The D and E boxes, the same in both orientations.
D_BOX, E_BOX = (80, 110), (80, 136)


def script(text, define, unit, landscape, complex_mode):
    row = 305 if landscape else 513
    lines = ["launch MAIN"] + ["down 235 %d" % row, "up 235 %d" % row] * UNITS[unit][0]
    if complex_mode:
        lines += ["down 190 %d" % row, "up 190 %d" % row]
    lines += ["type 7⇒x", "key 13", "type 5⇒y", "key 13"]
    if define:
        lines += ["type Define f(x)=sin(x)", "key 13"]
    lines += ["menu", "launch DIFFCALC", "type " + text, "key 13", "tab 1"]
    for (x, y), value in ((D_BOX, D), (E_BOX, E)):
        lines += ["down %d %d" % (x, y), "up %d %d" % (x, y), "type " + value, "key 13"]
    return lines + ["dump"]


def number(text):
    return mpmath.mpf(text.replace("\u2212", "-").replace("\u1d31", "E").replace("\u1d07", "E"))


def tolerance(text):
    """A unit and a half of the last digit an eleven-character box can show
    for a number of this size."""
    t = text.replace("\u2212", "-").replace("\u1d31", "E").replace("\u1d07", "E")
    if "E" in t:
        mantissa, exponent = t.split("E")
        digits = WIDTH - 1 - len(exponent) - (1 if mantissa.startswith("-") else 0) - 1
        return mpmath.mpf("1.5") * mpmath.mpf(10) ** (int(exponent) - digits + 1)
    whole = t.split(".")[0]
    return mpmath.mpf("1.5") * mpmath.mpf(10) ** -(WIDTH - len(whole) - 1)


def close(text, want, carried=0):
    """Within the digits the box shows, and the rounding carried from the
    boxes the value is computed from."""
    if want is None:
        return text == "Undefined"
    try:
        return abs(number(text) - want) <= tolerance(text) + carried
    except (ValueError, TypeError):
        return False


def line_parts(text):
    """(slope, intercept) texts of y=M·x+Q (either part may be missing)."""
    match = re.fullmatch(r"y=(?:(-?[^·x]*)·?x)?([+-].*)?", text)
    if not match or text == "y=":
        return None
    slope = match.group(1)
    slope = "1" if slope == "" else "-1" if slope == "-" else slope if slope is not None else "0"
    intercept = match.group(2) or "0"
    return slope, intercept.lstrip("+")


def main():
    probe = os.path.abspath(sys.argv[1])
    failures, compared = [], 0
    for landscape in (False, True):
        cases, scripts = [], []
        for text, define, f in FAMILIES:
            for unit, (_, k) in UNITS.items():
                for complex_mode in (False, True):
                    cases.append((text, unit, complex_mode, f, k))
                    scripts.append(script(text, define, unit, landscape, complex_mode))
        outputs = screen_cases(probe, scripts, ["--landscape"] if landscape else [])
        if sum(1 for output in outputs if output) != len(cases):
            failures.append("%d case outputs for %d cases" % (len(outputs), len(cases)))
            continue
        for (text, unit, complex_mode, f, k), output in zip(cases, outputs):
            where = "%s %s %s %s" % (text, unit, "Cplx" if complex_mode else "Real",
                                     "landscape" if landscape else "portrait")
            values = {}
            for line in output:
                parts = line.split(" ", 3)
                if parts[0] == "value" and len(parts) == 4:
                    values[int(parts[1])] = parts[3]
            status = [line for line in output if line.startswith("status ") and "Alg" not in line]
            want_status = "status %s %s" % (unit, "Cplx" if complex_mode else "Real")
            if not status or status[-1] != want_status:
                failures.append("%s: %s" % (where, status))
                continue
            d, e = mpmath.mpf(D), mpmath.mpf(E)
            yd, ye = f(k, d), f(k, e)
            rise = None if yd is None or ye is None else ye - yd
            run_ = e - d
            slope = None if rise is None else rise / run_
            intercept = None if slope is None else yd - slope * d
            # The rise is computed from the y texts shown above it and the
            # slope from the rise's text: each may carry their rounding.
            carried = {4: 0, 6: 0}
            try:
                carried[4] = tolerance(values[1]) + tolerance(values[3])
                carried[6] = (carried[4] + tolerance(values[4])) / abs(run_)
            except (KeyError, ValueError, IndexError):
                pass
            want = {1: yd, 3: ye, 4: rise, 5: run_, 6: slope}
            for box, w in want.items():
                compared += 1
                if not close(values.get(box, ""), w, carried.get(box, 0)):
                    failures.append("%s: box %d shows %s, want %s" %
                                    (where, box, values.get(box), w if w is None else mpmath.nstr(w, 12)))
            secant = values.get(7, "")
            compared += 2
            if slope is None:
                if secant != "Undefined":
                    failures.append("%s: secant %s, want Undefined" % (where, secant))
                continue
            parts = line_parts(secant)
            if parts is None or not close(parts[0], slope) or not close(parts[1], intercept):
                failures.append("%s: secant %s, want slope %s, intercept %s" %
                                (where, secant, mpmath.nstr(slope, 12), mpmath.nstr(intercept, 12)))
    if failures:
        sys.exit("\n".join(failures) + "\n%d failures of %d numbers" % (len(failures), compared))
    print("ok: %d numbers of the Tangent page" % compared)


if __name__ == "__main__":
    main()
