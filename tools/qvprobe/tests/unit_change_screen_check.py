"""The angle unit changed by a tap on the status bar (Deg, then Gra, then
Rad, then Deg again) never leaves a number shown that was computed in the
unit before: Interactive DiffCalc's Tangent page (f = cos(x)+x^2/100, D =
1.5, E = -2) shows y(D), y(E), the rise, the slope and the secant of the new
unit, as its graph does; the D Trace page's rows of sin(x) are computed
again; in Graph & Table a Max or a Trace readout goes with the tap, the
curve is drawn again at once (as ReDraw draws it), Max and Trace then answer
in the new unit, and a table shown beside the graph is built again. The numbers against mpmath, in both orientations.
Usage: unit_change_screen_check.py PATH_TO_QVPROBE
"""
import os
import sys
import tempfile

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import rgb565, screen  # noqa: E402

mpmath.mp.dps = 30
# The units in the order the taps give them, with the radians in one unit.
UNITS = [("Deg", mpmath.pi / 180), ("Gra", mpmath.pi / 200), ("Rad", mpmath.mpf(1)), ("Deg", mpmath.pi / 180)]
CURVE_BLUE = 0x633F


def unit_field(qvprobe, script, work, options):
    """The pen's place on the status bar's angle unit field."""
    for line in screen(qvprobe, script + ["dump controls"], work, options=options):
        words = line.split()
        if line.startswith("control 2 prompt ") and words[-1] in ("Deg", "Rad", "Gra"):
            left, top, right, bottom = (int(w) for w in words[3:7])
            return ["down %d %d" % ((left + right) // 2, (top + bottom) // 2),
                    "up %d %d" % ((left + right) // 2, (top + bottom) // 2), "tick 20"]
    raise SystemExit("no angle unit field")


def close(got, want, tolerance=1e-8):
    return got is not None and abs(got - float(want)) <= tolerance * max(1.0, abs(float(want)))


def number(text):
    return float(text.replace("ᴱ", "E"))


def tangent_page(qvprobe, work, options):
    failures = []
    script = ["launch DIFFCALC", "type cos(x)+x^2/100", "key 13", "tab 1", "tap 3320", "key 8", "key 8", "type 1.5",
              "key 13", "tap 3322", "key 8", "key 8", "type -2", "key 13"]
    tap = unit_field(qvprobe, script, work, options)
    for taps, (unit, scale) in enumerate(UNITS):
        lines = screen(qvprobe, script + tap * taps + ["dump", "dump 255"], work, options=options)
        f = lambda x: mpmath.cos(x * scale) + mpmath.mpf(x) ** 2 / 100  # noqa: E731
        d, e = mpmath.mpf("1.5"), mpmath.mpf(-2)
        rise = f(e) - f(d)
        slope = rise / (e - d)
        want = {1: f(d), 3: f(e), 4: rise, 6: slope}
        values = {int(l.split()[1]): l.split()[3] for l in lines if l.startswith("value ")}
        shown = {k: number(values[k]) if k in values else None for k in want}
        secant = values.get(7, "")
        if "status %s Real" % unit not in lines or any(not close(shown[k], want[k]) for k in want):
            failures.append("Tangent page in %s: %s, want %s" % (unit, shown, {k: float(v) for k, v in want.items()}))
        intercept = f(d) - slope * d
        if not secant.startswith("y=") or "·x" not in secant or \
                not close(number(secant[2:].split("·x")[0]), slope) or \
                not close(number(secant.split("·x")[1]), intercept):
            failures.append("Tangent page's secant in %s: %s" % (unit, secant))
        graph_d = [l for l in lines if l.startswith("point D ")]
        if not graph_d or not close(float(graph_d[0].split()[3]), f(d)):
            failures.append("Tangent graph's D in %s: %s" % (unit, graph_d))
    return failures


def shown_close(text, want):
    """A table cell's short text against the value: within half a unit of
    its last digit."""
    mantissa, _, exponent = text.replace("ᴱ", "E").partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    unit = mpmath.mpf(10) ** (int(exponent or 0) - decimals)
    return abs(mpmath.mpf(text.replace("ᴱ", "E")) - want) <= unit / 2 + mpmath.mpf(10) ** -12


def trace_page(qvprobe, work, options):
    failures = []
    # The cursor moved down to the row of x = 0.5.
    script = ["launch DIFFCALC", "type sin(x)", "key 13", "tab 3", "tick 5", "key 609", "key 607", "tick 3"]
    cells = []
    for line in screen(qvprobe, script + ["dump controls"], work, options=options):
        if line.startswith("control 1101 prompt "):
            left, top, right, bottom = (int(w) for w in line.split()[3:7])
            cells.append((top, (left + right) // 2, (top + bottom) // 2))
    tap = unit_field(qvprobe, script, work, options)
    for taps, (unit, scale) in enumerate(UNITS):
        lines = screen(qvprobe, script + tap * taps + ["dump"], work, options=options)
        rows = {l.split()[2].split("|")[0]: l.split()[2].split("|") for l in lines if l.startswith("row ")}
        for x in ("0.5", "1.5"):
            if x not in rows:
                continue
            y1 = mpmath.sin(mpmath.mpf(x) * scale)
            y2 = scale * mpmath.cos(mpmath.mpf(x) * scale)
            if not (shown_close(rows[x][1], y1) and shown_close(rows[x][2], y2)):
                failures.append("D Trace page's row x = %s in %s: %s, want %s, %s" %
                                (x, unit, rows[x], float(y1), float(y2)))
        if "0.5" not in rows:
            failures.append("D Trace page in %s shows no row x = 0.5: %s" % (unit, lines))
        if len(cells) >= 2:
            # The y1 cell at x = 0.5 tapped: the value line shows all its digits.
            _, x, y = sorted(cells)[1]
            lines = screen(qvprobe, script + ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 3"] + tap * taps +
                           ["dump"], work, options=options)
            value = [l for l in lines if l.startswith("value ")]
            want = mpmath.sin(mpmath.mpf("0.5") * scale)
            if not value or not close(number(value[0].split()[1]), want, 1e-13):
                failures.append("D Trace page's sin(0.5) in %s: %s, want %s" % (unit, value, float(want)))
    return failures


def readout(lines):
    values = {}
    for line in lines:
        if line.startswith("field 1 xc=") or line.startswith("field 2 yc="):
            values[line[8:10]] = float(line.split("=", 1)[1])
    return values.get("xc"), values.get("yc")


def curve_rows(path, columns):
    _, _, rows = read_png(path)
    return [[r for r in range(len(rows)) if rgb565(rows[r][c]) == CURVE_BLUE] for c in columns]


def graph_window(qvprobe, work, options):
    failures = []
    script = ["launch GRAPH", "type sin(x)", "key 13", "tap 3097", "click 3046", "tick 10"]
    tap = unit_field(qvprobe, script, work, options)
    view = [l for l in screen(qvprobe, script + ["dump"], work, options=options) if l.startswith("view ")][0]
    xmin = mpmath.mpf(view.split()[1])
    for taps, (unit, scale) in enumerate(UNITS[:3]):
        before = script + tap * taps
        # Max shown, then the unit tapped: no readout is left.
        lines = screen(qvprobe, before + ["click 3061", "tick 40", "dump"] + tap + ["dump"], work, options=options)
        dumps = [i for i, l in enumerate(lines) if l.startswith("graph kind=")]
        # A maximum of sin in the unit: a quarter turn on from a whole turn.
        turn = 2 * mpmath.pi / scale
        got = readout(lines[dumps[0]:dumps[1]])
        if got[0] is None or got[0] < xmin or not close(got[1], 1) or \
                not close(got[0], turn / 4 + mpmath.nint((got[0] - turn / 4) / turn) * turn, 1e-7):
            failures.append("Max in %s: %s" % (unit, got))
        if readout(lines[dumps[1]:]) != (None, None) or any(l.startswith("field 4 ") for l in lines[dumps[1]:]):
            failures.append("Max of %s still shown after the tap: %s" % (unit, lines[dumps[1]:]))
        # A Trace readout goes too, and the trace read in the unit.
        lines = screen(qvprobe, before + ["click 3008", "tick 5", "key 609", "tick 5", "dump"] + tap + ["dump"],
                       work, options=options)
        dumps = [i for i, l in enumerate(lines) if l.startswith("graph kind=")]
        got = readout(lines[dumps[0]:dumps[1]])
        if got[0] is None or not close(got[1], mpmath.sin(mpmath.mpf(got[0]) * scale)):
            failures.append("Trace in %s: %s" % (unit, got))
        if readout(lines[dumps[1]:]) != (None, None):
            failures.append("Trace of %s still shown after the tap: %s" % (unit, lines[dumps[1]:]))
        # The curve drawn again by the tap: where ReDraw puts it, not where it was.
        screen(qvprobe, before + ["snapshot a.png"] + tap + ["snapshot b.png", "click 3014", "tick 20",
                                                             "snapshot c.png"], work, options=options)
        columns = [60, 100, 200]
        was, now, redrawn = (curve_rows(os.path.join(work, f), columns) for f in ("a.png", "b.png", "c.png"))
        if now != redrawn or now == was:
            failures.append("curve after the tap from %s: rows %s, before %s, ReDraw %s" % (unit, now, was, redrawn))
    return failures


def table_beside(qvprobe, work, options):
    """The table of sin(x) beside its G-Connect graph: the tap rebuilds the
    table in the new unit."""
    failures = []
    script = ["launch GRAPH", "type sin(x)", "key 13", "click 3102", "tick 5", "click 3109", "tick 5"]
    tap = unit_field(qvprobe, script, work, options)
    for taps, (unit, scale) in enumerate(UNITS):
        cells = {}
        for line in screen(qvprobe, script + tap * taps + ["dump controls"], work, options=options):
            words = line.split()
            if line.startswith("control 1100 prompt ") or line.startswith("control 1101 prompt "):
                cells.setdefault(int(words[4]), {})[words[1]] = words[-1]
        rows = [(c["1100"], c["1101"]) for c in cells.values() if "1100" in c and "1101" in c]
        if not rows or any(not shown_close(y, mpmath.sin(mpmath.mpf(x) * scale)) for x, y in rows):
            failures.append("table beside the graph in %s: %s" % (unit, rows))
    return failures


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ((), ("--landscape",)):
            where = "landscape" if options else "portrait"
            for check in (tangent_page, trace_page, graph_window, table_beside):
                failures += ["%s: %s" % (where, f) for f in check(qvprobe, work, options)]
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
