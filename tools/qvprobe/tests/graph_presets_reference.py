"""The View Window presets of `qvprobe graph` against Python's decimal module.

Every preset in portrait and landscape and in every angle unit: the table's
texts read as the kernel's text reader reads them (cut to 15 significant
digits), then a recentred axis is
centre -+ k x dot with centre = (max + min) / 2, each step rounded to 15
digits as the engine rounds; k is the dots from the centre to the edge of the
half-height plot area of the screen.
Usage: graph_presets_reference.py PATH_TO_QVPROBE
"""
import subprocess
import sys
from decimal import ROUND_DOWN, ROUND_HALF_UP, Context, Decimal

C = Context(prec=15, rounding=ROUND_HALF_UP)
READ = Context(prec=15, rounding=ROUND_DOWN)

SCREENS = {"portrait": (320, 528), "landscape": (528, 320)}
UNITS = ("deg", "rad", "grad")
# id: (x texts, y texts, recentre y); 3046 by screen and unit below.
PRESETS = {
    3045: (("-7.7", "7.7", "1", "0.05"), ("-4.6", "4.6", "1", "0.05"), True),
    3047: (("-2", "13.4", "2", "0.05"), ("-4.6", "4.6", "1", "0.05"), False),
    3048: (("-2.2", "2.2", "1", "0.014285714285714285714285714285714"),
           ("-1.4", "9", "1", "0.056521739130434782608695652173913"), False),
    3049: (("-7.7", "7.7", "2", "0.05"), ("-12", "80", "5", "0.5"), False),
    3050: (("-7.7", "7.7", "2", "0.05"), ("-80", "12", "5", "0.5"), False),
    3051: (("-10", "10", "1", "0.064935064935064935064935064935065"),
           ("-10", "10", "1", "0.10869565217391304347826086956522"), True),
    3203: (("-4", "4", "1", "0.025974025974025974025974025974025"),
           ("-0.15", "0.5", "0.1", "0.0035326086956521739130434782608695"), True),
}
TRIG_X = {"deg": ("-693", "693", "90", "4.5"), "rad": ("-12.0951317163207", "12.0951317163207", "1.5707963267949",
                                                      "0.078539816339745"), "grad": ("-770", "770", "100", "5")}
TRIG_Y = {"portrait": ("-2.1", "2.1", "1", "0.022826086956521739130434782608696"),
          "landscape": ("-2.88", "2.88", "1", "0.03")}


def text(d):
    d = C.plus(d)
    if d == 0:
        return "0E+0"
    digits = "".join(map(str, d.as_tuple().digits)).rstrip("0")
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return ("-" if d < 0 else "") + mantissa + "E%+d" % d.adjusted()


def recentre(values, k):
    low, high, scale, dot = values
    centre = C.divide(C.add(high, low), 2)
    half = C.multiply(k, dot)
    return (C.subtract(centre, half), C.add(centre, half), scale, dot)


def expected(screen, unit, preset):
    w, h = SCREENS[screen]
    kx = ((w - 11) & ~1) // 2
    ky = ((((h - 107) // 2 - 25) & ~1) + ((h - 128) & ~1) - h + 128) // 2
    if preset == 3046:
        xs, ys, recentre_y = TRIG_X[unit], TRIG_Y[screen], True
    else:
        xs, ys, recentre_y = PRESETS[preset]
    x = recentre([READ.plus(Decimal(t)) for t in xs], kx)
    y = [READ.plus(Decimal(t)) for t in ys]
    if recentre_y:
        y = recentre(y, ky)
    return " ".join(text(v) for v in list(x) + list(y))


def main():
    probe = sys.argv[1]
    lines, wanted = [], []
    for screen in SCREENS:
        for unit in UNITS:
            lines += ["screen " + screen, "angle " + unit]
            wanted += [None, None]
            for preset in sorted(list(PRESETS) + [3046]):
                lines.append("preset %d" % preset)
                wanted.append((screen, unit, preset, expected(screen, unit, preset)))
    out = subprocess.run([probe, "graph"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(lines):
        print("expected %d lines, got %d" % (len(lines), len(out)))
        return 1
    failures = 0
    for got, want in zip(out, wanted):
        if want is None:
            continue
        values = " ".join(got.split()[2:10])
        if not got.startswith("code=0 view ") or values != want[3]:
            print("%s %s preset %d: got %s, expected %s" % (want[0], want[1], want[2], values, want[3]))
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
