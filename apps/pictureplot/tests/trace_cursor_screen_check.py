"""Picture Plot's Trace over a linear fit of (1,3), (2,5), (3,8): the trace
cursor shows in the drawing area when Trace starts, and Right and Left
move it along the fitted line (the readout's point stays on
y = 2.5x + 1/3), in the x-y graph window and in the t-x window, in both
orientations."""
import os
import re
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

DATA = ["launch PICTPLOT", "key 49", "key 13", "key 50", "key 13", "key 51", "key 13", "key 609",
        "key 606", "key 606", "key 606", "key 51", "key 13", "key 53", "key 13", "key 56", "key 13"]
FIT = ["click 2281", "key 13"]
KEYS = [("key 609", 1), ("key 609", 1), ("key 608", -1)]


def area_of(lines):
    for line in lines:
        m = re.match(r"area (\d+) (\d+) (\d+) (\d+)$", line)
        if m:
            return [int(v) for v in m.groups()]
    return None


def xy_readout(lines):
    for line in lines:
        m = re.match(r"control 1 prompt .* - x,y:\((\S+),(\S+)\)$", line)
        if m:
            return Decimal(m.group(1)), Decimal(m.group(2))
    return None


def txty_readout(lines):
    for line in lines:
        m = re.match(r"trace .* at (\S+) (\S+)$", line)
        if m:
            return Decimal(m.group(1)), Decimal(m.group(2))
    return None


# The linear fits: y = 2.5x + 1/3 in the x-y view, x = t + 1 in the t-x view.
XY_LINE = (Decimal("2.5"), Decimal(1) / 3)
TX_LINE = (Decimal(1), Decimal(1))


def on_line(point, line):
    # The readout's 5 to 6 digits.
    return point is not None and abs(line[0] * point[0] + line[1] - point[1]) < Decimal("0.001")


def walk(qvprobe, work, options, script, readout, dump, line, first):
    """The failures of the readouts after each key (and, with first, after
    Trace before any key)."""
    points = []
    for n in range(0 if first else 1, len(KEYS) + 1):
        keys = [k for k, _ in KEYS[:n]]
        points.append(readout(screen(qvprobe, script + ["click 3019"] + keys + [dump], work, options=options)))
    steps = KEYS if first else KEYS[1:]
    if not all(on_line(p, line) for p in points):
        return ["%s: trace points off the line: %s" % (options, points)]
    return ["%s: the key %s moved %s to %s" % (options, key, before, after)
            for (key, direction), before, after in zip(steps, points, points[1:])
            if (after[0] - before[0]) * direction <= 0]


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            area = area_of(screen(qvprobe, DATA + ["dump pixels 243"], work, options=options))
            if area is None:
                failures.append("%s: no drawing area" % options)
                continue
            cx, cy = (area[0] + area[2]) // 2, (area[1] + area[3]) // 2
            xy = DATA + ["down %d %d" % (cx, cy), "up %d %d" % (cx, cy)] + FIT
            # The drawing area before and after Trace starts: the cursor.
            before, after = os.path.join(work, "before.png"), os.path.join(work, "after.png")
            screen(qvprobe, xy + ["snapshot " + before, "click 3019", "snapshot " + after], work, options=options)
            crop = [read_png(p)[2] for p in (before, after)]
            crop = [[row[area[0]:area[2] + 1] for row in rows[area[1]:area[3] + 1]] for rows in crop]
            if crop[0] == crop[1]:
                failures.append("%s: Trace shows no cursor in the x-y window" % options)
            # The x-y window's status line reads the point once the cursor moved.
            failures += walk(qvprobe, work, options, xy, xy_readout, "dump controls", XY_LINE, False)
            failures += walk(qvprobe, work, options, DATA + ["click 3017"] + FIT, txty_readout, "dump", TX_LINE, True)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
