#!/usr/bin/env python3
"""The Interactive DiffCalc pages and Graph & Table's table in the angle
units other than radian, and the tangent at E while x holds a number,
through `qvprobe screen` (keys and pen), against the closed forms:

- the Tangent page of f = sin(x) with D at 1 and E at 2 shows sin(1) and
  sin(2) of the unit (Deg, and Gra after a tap on Main's status field), their
  rise and the slope of the secant, as Main evaluates sin(x);
- in degrees the derivative carries pi/180: the D Trace page's f' column,
  the Deriv page's slope at 0 and Graph & Table's table of y1 = diff(sin(x))
  show pi/180 cos(x degrees);
- with 7 stored in x (typed in Main), the tangent at E of f = x.x (drawn in
  green) has the slope f'(2) = 4 and is the line drawn when x holds
  nothing.

Usage: angle_unit_screen_check.py QVPROBE
"""
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402
from screen_check import rgb565  # noqa: E402

STORE = "\u21d2"
TAP_STATUS_UNIT = ["launch MAIN", "down 224 514", "up 224 514", "menu"]
SINE_PAGE = ["launch DIFFCALC", "type sin(x)", "key 13"]
SQUARE_PAGE = ["launch DIFFCALC", "key 120", "key 42", "key 120", "key 13", "tab 1"]
TANGENT_GREEN = 0x0660
GRAPH_ROWS = range(290, 470)
GRAPH_COLUMNS = range(6, 314)


def close(got, want, rel):
    return abs(got - want) <= rel * max(abs(want), 1e-300)


def values(lines, prefix):
    """The dump's lines starting with prefix, split after it."""
    return [line[len(prefix):].split() for line in lines if line.startswith(prefix)]


def check_tangent_page(probe, work, unit_lines, unit_name, half_turn):
    lines = screen(probe, unit_lines + SINE_PAGE + ["tab 1", "dump"], work)
    if ("status %s Real" % unit_name) not in lines:
        return ["tangent page in %s: not in that unit" % unit_name]
    boxes = {int(v[0]): v[2] for v in values(lines, "value ")}
    sd, se = math.sin(math.pi / half_turn), math.sin(2 * math.pi / half_turn)
    want = {1: sd, 3: se, 4: se - sd, 6: se - sd}
    return ["tangent page in %s: box %d shows %s, want %.10g" % (unit_name, k, boxes.get(k), w)
            for k, w in want.items() if k not in boxes or not close(float(boxes[k]), w, 5e-8)]


def check_degree_derivatives(probe, work):
    failures = []
    slope = lambda x: math.pi / 180 * math.cos(math.radians(x))
    # D Trace: f' as the page shows it, to its two decimals.
    lines = screen(probe, SINE_PAGE + ["tab 3", "dump"], work)
    for row in values(lines, "row "):
        cells = row[1].split("|")
        if len(cells) == 3 and cells[0] in ("0", "0.5", "1", "1.5"):
            if abs(float(cells[2]) - slope(float(cells[0]))) > 0.006:
                failures.append("D Trace f' at %s shows %s, want %.6g" % (cells[0], cells[2], slope(float(cells[0]))))
    # Deriv page: the slope at the first collected x, 0.
    lines = screen(probe, SINE_PAGE + ["tab 2", "key 13", "dump"], work)
    rows = [row[1].split("|") for row in values(lines, "row ")]
    if not rows or len(rows[0]) != 2 or not close(float(rows[0][1]), slope(float(rows[0][0])), 5e-3):
        failures.append("Deriv page rows %s, want the slope %.6g at 0" % (rows, slope(0)))
    # Graph & Table's table of y1 = diff(sin(x)) at x = 1 ... 5.
    lines = screen(probe, ["launch GRAPH", "type diff(sin(x))", "key 13", "click 3102", "tick 3", "dump"], work)
    rows = [row[1].split("|") for row in values(lines, "row ")]
    if len(rows) < 5:
        failures.append("Graph & Table table rows %s" % rows)
    for x, y in rows[:5]:
        if not close(float(y), slope(float(x)), 1e-5):
            failures.append("Graph & Table y1 = diff(sin(x)) at %s shows %s, want %.8g" % (x, y, slope(float(x))))
    return failures


def tangent_pixels(probe, work, before, name):
    screen(probe, before + SQUARE_PAGE + ["snapshot %s" % name], work)
    _, _, rows = read_png(os.path.join(work, name))
    return sorted((x, y) for y in GRAPH_ROWS for x in GRAPH_COLUMNS if rgb565(rows[y][x]) == TANGENT_GREEN)


def check_tangent_with_stored_x(probe, work):
    stored = tangent_pixels(probe, work, ["launch MAIN", "type 7%sx" % STORE, "key 13", "menu"], "stored.png")
    free = tangent_pixels(probe, work, [], "free.png")
    if len(stored) < 20:
        return ["tangent at E with x stored: %d green pixels" % len(stored)]
    # The slope of the pixels (rows grow downward; x and y dots are equal).
    n = len(stored)
    mx = sum(p[0] for p in stored) / n
    my = sum(p[1] for p in stored) / n
    sxx = sum((p[0] - mx) ** 2 for p in stored)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in stored)
    slope = -sxy / sxx if sxx else float("inf")
    failures = []
    if not 3.6 <= slope <= 4.4:
        failures.append("tangent at E with x stored: slope %.3g on the screen, want f'(2) = 4" % slope)
    if stored != free:
        failures.append("tangent at E with x stored differs from the tangent with x free")
    return failures


def main():
    probe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        failures += check_tangent_page(probe, work, [], "Deg", 180)
        failures += check_tangent_page(probe, work, TAP_STATUS_UNIT, "Gra", 200)
        failures += check_degree_derivatives(probe, work)
        failures += check_tangent_with_stored_x(probe, work)
    for failure in failures:
        print("FAIL " + failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
