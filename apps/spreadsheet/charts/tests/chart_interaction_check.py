"""The chart window's Calc commands and pen drag end to end through
`qvprobe screen`: a linear fit of A1:A3 with DispStat off, the Bin Width
dialog of the histogram and its OK; then a drag of the middle column's top
20 pixels up shows the new value while dragging, writes it into A2 on
release, and Undo gives A2 back its 3. `qvprobe chart roundpick` is checked
against an exact model of the short value a range picks."""
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
import screen_check  # noqa: E402

SHEET = ["launch SHEET", "key 49", "key 13", "key 51", "key 13", "key 50", "key 13", "click 1030", "click 2260"]
FIT = SHEET + ["click 2302", "click 2281", "dump", "click 2267", "click 2293", "dump", "click 1002", "dump"]
FIT_EXPECTED = [
    "curve 0 model=1 series=0 colour=0x633F state=fitted text=0.5\u00b7x+1",
    "dialog Bin Width",
    "field 1 0.5",
    "field 2 1",
    "chart type=14 series=1 points=3 orientation=columns axes=2 markers=1 lines=1",
    "bins 0.5 1 auto=0",
]


def screen(qvprobe, script):
    """What the script printed, run in a folder of its own."""
    with tempfile.TemporaryDirectory() as work:
        return "\n".join(screen_check.screen(qvprobe, script, work)) + "\n"


def expect_in_order(out, expected):
    missing = screen_check.first_missing(out.splitlines(), expected)
    if missing is not None:
        sys.exit("missing in order: %s\n%s" % (missing, out))


def check_drag(qvprobe):
    bars = [line.split() for line in screen(qvprobe, SHEET + ["dump shapes"]).splitlines() if line.startswith("bar ")]
    middle = bars[1]
    x = (int(middle[3]) + int(middle[5])) // 2
    top = int(middle[4])
    out = screen(qvprobe, SHEET + ["down %d %d" % (x, top), "move %d %d" % (x, top - 10), "move %d %d" % (x, top - 20),
                                   "dump", "up %d %d" % (x, top - 20), "dump", "click 3846", "dump"])
    status = [line for line in out.splitlines() if line.startswith("status ")]
    selection = [line for line in out.splitlines() if line.startswith("selection ")]
    if len(status) != 3 or len(selection) != 3:
        sys.exit("expected three dumps:\n" + out)
    dragged = status[0].split(" ", 1)[1]
    if Fraction(dragged) <= 3:
        sys.exit("the value shown while dragging up is not above 3: " + out)
    if selection[1] != "selection A 2 :" + dragged or selection[2] != "selection A 2 :3":
        sys.exit("A2 after the drag and after Undo:\n" + out)


def central_multiple(low, high, step):
    # The multiples above low and at most high, counted down from the top:
    # the middle one, the upper of two.
    k_high = high // step
    top = k_high * step
    if top <= low:
        return None
    count = k_high - low // step
    return top - ((count - 1) // 2) * step


def pick_round(low, high):
    width = high - low
    p = Fraction(1, 10000)
    while p < width and p < 100000:
        p *= 10
    for step in (p, p / 2, p / 4, p / 10):
        m = central_multiple(low, high, step)
        if m is not None:
            return m
    return (low + high) / 2


def check_roundpick(qvprobe):
    rng = random.Random(215)
    cases = [(Fraction("3.42"), Fraction("3.62")), (Fraction("3.27"), Fraction("3.47"))]
    for _ in range(2000):
        # Widths from about 1E-12 to 1E12, ends of at most 14 digits.
        scale = rng.randint(-14, 9)
        half = rng.randint(1, 999) * Fraction(10) ** scale
        centre = rng.randint(-10**6, 10**6) * Fraction(10) ** (scale + rng.randint(-2, 3))
        if digits_ok(centre - half, centre + half):
            cases.append((centre - half, centre + half))
    lines = ["roundpick %s %s" % (float_text(lo), float_text(hi)) for lo, hi in cases]
    out = subprocess.run([qvprobe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=60, check=True).stdout.splitlines()
    if len(out) != len(cases):
        sys.exit("roundpick answered %d of %d lines" % (len(out), len(cases)))
    for (lo, hi), line in zip(cases, out):
        got = Fraction(line.split("=", 1)[1].replace("E", "e"))
        want = pick_round(lo, hi)
        if got != want:
            sys.exit("roundpick %s %s: %s, the model %s" % (float_text(lo), float_text(hi), line, want))


def float_text(f):
    # An exact decimal text of a fraction whose denominator is a power of ten.
    digits = 0
    while (f * 10 ** digits).denominator != 1:
        digits += 1
    n = f * 10 ** digits
    return "%dE-%d" % (n.numerator, digits) if digits else "%d" % n.numerator


def digits_ok(lo, hi):
    return all(len(str(abs((f * 10 ** 40).numerator)).rstrip("0")) <= 14 for f in (lo, hi))


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    expect_in_order(screen(qvprobe, FIT), FIT_EXPECTED)
    check_drag(qvprobe)
    check_roundpick(qvprobe)
    print("ok")


if __name__ == "__main__":
    main()
