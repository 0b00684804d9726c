"""Functions called from an application's own texts follow the angle unit
once, checked by the pen and keys against mpmath in degrees and grads: Main
defines f(x) = sin(x) and g(x) = f(x) + 1 (a call two deep), then

- Graph & Table's table of f(x), f(x)+0.5, sin(x), y3(x)·2, y4(x)+1 (graph
  functions two deep) and g(x)·2; its G-Solve Root and Max and Trace on
  g(x) − 1.5; Draw Shade between y1(x) and y2(x), read from the LCD;
- the Sequence table of aₙ₊₁ = g(n);
- Interactive DiffCalc's Tangent page (y(D), y(E)) and D Trace table on g(x);
- Picture Plot's Root of the curve 100·g(x) − 105;
- Geometry's function graph y = f(x), a point put on it near x = 2.

The pages without pen positions run on the landscape screen too."""
import os
import re
import sys
import tempfile

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

mpmath.mp.dps = 30
# The unit changed by the pen on Main's status-bar field (Deg, then Gra).
UNITS = {"Deg": (mpmath.pi / 180, 0), "Gra": (mpmath.pi / 200, 1)}
DEFINE = ["type Define f(x)=sin(x)", "key 13", "type Define g(x)=f(x)+1", "key 13", "menu"]


def prefix(unit, options=()):
    row = 305 if "--landscape" in options else 513
    return ["launch MAIN"] + ["down 235 %d" % row, "up 235 %d" % row] * UNITS[unit][1] + DEFINE


def f(x, k):
    return mpmath.sin(mpmath.mpf(x) * k)


def g(x, k):
    return f(x, k) + 1


def close(text, want, digits):
    got = mpmath.mpf(text.replace("\u1d07", "E").replace("\u2212", "-"))
    return abs(got - want) <= mpmath.mpf(10) ** (-digits) * max(1, abs(want))


def table(unit, k, options):
    lines = prefix(unit, options) + ["launch GRAPH"]
    for t in ("f(x)", "f(x)+0.5", "sin(x)", "y3(x)*2", "y4(x)+1", "g(x)*2"):
        lines += ["type " + t, "key 13"]
    lines += ["click 3102", "tick 20", "click 3005", "type 30", "key 607", "type 32", "key 607", "click 1002",
              "tick 20"] + ["key 609", "dump"] * 6
    out = screen(PROBE, lines, WORK, options=options)
    values = [line[6:] for line in out if line.startswith("value ")]
    s = f(30, k)
    want = [s, s + mpmath.mpf("0.5"), s, 2 * s, 2 * s + 1, 2 * (s + 1)]
    return [("table %s y%d(30)" % (unit, i + 1), len(values) == 6 and close(values[i], w, 6), values)
            for i, w in enumerate(want)]


def analysis(unit, k, options):
    lines = prefix(unit, options) + ["launch GRAPH", "type g(x)-1.5", "key 13", "tap 3097", "tick 40", "click 3046",
                            "tick 40", "click 3060", "tick 40", "dump", "click 3061", "tick 40", "dump",
                            "click 3008", "tick 40"] + ["key 609"] * 7 + ["dump"]
    out = screen(PROBE, lines, WORK, options=options)
    xs = [line[11:] for line in out if line.startswith("field 1 xc=")]
    ys = [line[11:] for line in out if line.startswith("field 2 yc=")]
    if len(xs) != 3 or len(ys) != 3:
        return [("G-Solve and Trace %s" % unit, False, out)]
    root, top, trace = (mpmath.mpf(x) for x in xs)
    return [
        ("Root %s" % unit, abs(g(root, k) - mpmath.mpf("1.5")) < 1e-6, xs[0]),
        ("Max %s" % unit, abs(g(top, k) - 2) < 1e-7 and close(ys[1], mpmath.mpf("0.5"), 7), xs[1]),
        ("Trace %s" % unit, trace != 0 and close(ys[2], g(trace, k) - mpmath.mpf("1.5"), 6), (xs[2], ys[2])),
    ]


def shade(unit, k):
    """Draw Shade between y1(x) = f(x) and y2(x) = f(x) + 0.5 over the first
    half turn: the band's middle is filled, the radian band's middle not."""
    end = "360" if unit == "Deg" else "400"
    lines = prefix(unit) + ["launch GRAPH", "type f(x)", "key 13", "type f(x)+0.5", "key 13", "tap 3097", "tick 40",
                            "click 3046", "tick 40", "click 3197", "type y1(x)", "key 607", "type y2(x)", "key 607",
                            "type 0", "key 607", "type " + end, "click 1002", "tick 40", "down 300 480", "up 300 480",
                            "dump", "snapshot shade.png"]
    out = screen(PROBE, lines, WORK)
    view = next((line.split() for line in out if line.startswith("view ")), None)
    _, _, rows = read_png(os.path.join(WORK, "shade.png"))
    # The axes: the column and row of the graph window's black lines.
    black = [(x, y) for y in range(290, 480) for x in range(5, 315) if rows[y][x] == (0, 0, 0)]
    if view is None or not black:
        return [("Draw Shade %s" % unit, False, out)]
    xdot, ydot = float(view[4]), float(view[8])
    axis_col = max(set(x for x, _ in black), key=lambda c: sum(1 for x, _ in black if x == c))
    axis_row = max(set(y for _, y in black), key=lambda r: sum(1 for _, y in black if y == r))
    results = []
    for x in (0.7, 0.75, 0.8, 0.85, 0.9):
        xv = float(end) * x
        col = axis_col + round(xv / xdot)
        inside = float(f(xv, k)) + 0.25
        filled = rows[axis_row - round(inside / ydot)][col] != (255, 255, 255)
        results.append(("Draw Shade %s filled at x=%g" % (unit, xv), filled, inside))
        # Where the band computed in radians lies apart from the right one,
        # the place it would fill stays empty.
        radians = float(mpmath.sin(xv)) + 0.4
        if abs(radians - inside) > 0.8:
            empty = rows[axis_row - round(radians / ydot)][col] == (255, 255, 255)
            results.append(("Draw Shade %s empty at x=%g y=%g" % (unit, xv, radians), empty, radians))
    return results


def sequence(unit, k, options):
    lines = prefix(unit, options) + ["launch SEQ", "type g(", "click 3171", "type )", "key 13", "type 0", "key 13",
                            "click 3006", "key 607", "type 3", "click 1002", "click 3104", "tick 20", "dump"]
    out = screen(PROBE, lines, WORK, options=options)
    cells = {int(m.group(1)): m.group(2) for m in (re.match(r"row \d+ (\d+)\|(\S+)$", line) for line in out) if m}
    want = {0: 0, 1: g(0, k), 2: g(1, k)}
    return [("Sequence %s a%d" % (unit, n), n in cells and close(cells[n], w, 6), cells.get(n))
            for n, w in want.items()]


def diffcalc(unit, k, options):
    lines = prefix(unit, options) + ["launch DIFFCALC", "tab 1", "key 13", "type g(x)", "key 13", "tab 1", "dump", "tab 3",
                            "dump"]
    out = screen(PROBE, lines, WORK, options=options)
    values = {m.group(1): m.group(2) for m in (re.match(r"value (\d) r[ow] (\S+)$", line) for line in out) if m}
    rows = {m.group(1): m.group(2) for m in (re.match(r"row \d+ ([\d.]+)\|([\d.]+)\|", line) for line in out) if m}
    checks = [
        ("DiffCalc Tangent %s y(D)" % unit, "1" in values and close(values["1"], g(1, k), 9), values.get("1")),
        ("DiffCalc Tangent %s y(E)" % unit, "3" in values and close(values["3"], g(2, k), 9), values.get("3")),
        # The D Trace table shows two significant digits: its rows from x = 0.5.
        ("DiffCalc D Trace %s" % unit, len(rows) > 1 and all(abs(float(y) - float(g(x, k))) < 0.06
                                                             for x, y in rows.items()), rows),
    ]
    # The landscape page shows the table's first row only (x = 0).
    return checks[:2] if "--landscape" in options else checks


def picture_plot(unit, k):
    lines = prefix(unit) + ["launch PICTPLOT", "click 2655", "down 40 470", "up 40 470", "click 3015",
                            "type 100g(x)-105", "key 13", "press 2050", "click 3060", "tick 20", "dump 243"]
    out = screen(PROBE, lines, WORK)
    m = next((re.match(r"gsolve command=3060 x=(\S+) y=", line) for line in out if line.startswith("gsolve")), None)
    want = mpmath.asin(mpmath.mpf("0.05")) / k
    return [("Picture Plot Root %s" % unit, m is not None and close(m.group(1), want, 8), m and m.group(1))]


def geometry(unit, k):
    # y = sin(2 units) is near 0 in both units: the row of the x-axis.
    lines = prefix(unit) + ["launch GEOM", "click 2137", "type f(x)", "key 13", "tap 1002", "click 2048",
                            "down 222 281", "up 222 281", "dump"]
    out = screen(PROBE, lines, WORK)
    point = next((line.split() for line in out if line.startswith("object A 7")), None)
    if point is None:
        return [("Geometry f(x) %s" % unit, False, out)]
    x, y = mpmath.mpf(point[4]), mpmath.mpf(point[5])
    return [("Geometry f(x) %s at x=%s" % (unit, point[4]), abs(x - 2) < 0.05 and close(point[5], f(x, k), 9), y)]


def main():
    global PROBE, WORK
    PROBE = sys.argv[1]
    failures = 0
    checks = 0
    with tempfile.TemporaryDirectory() as WORK:
        for unit, (k, _) in UNITS.items():
            results = shade(unit, k) + picture_plot(unit, k) + geometry(unit, k)
            for options in ((), ("--landscape",)):
                results += table(unit, k, options) + analysis(unit, k, options) + sequence(unit, k, options)
                results += diffcalc(unit, k, options)
            for name, ok, detail in results:
                checks += 1
                if not ok:
                    failures += 1
                    print("FAIL %s: %s" % (name, detail))
    print("%d checks, %d failures" % (checks, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
