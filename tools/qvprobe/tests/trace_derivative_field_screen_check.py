"""Graph & Table with Graph Format's Derivative/Slope ticked by the pen:
Trace on an editor's function shows "dy/dx=" with the slope at the
cursor (here of x^2-2x, 2x-2) beside xc and yc, in both orientations;
unticked it shows xc and yc only."""
import os
import re
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

GRAPHED = ["launch GRAPH", "type x^2-2x", "key 13"]
TRACE = ["click 3097", "click 3008", "key 609", "key 609", "key 609", "dump"]


def centre(lines, control):
    for line in lines:
        m = re.match(r"control %d \S+ (\d+) (\d+) (\d+) (\d+) " % control, line)
        if m:
            left, top, right, bottom = (int(v) for v in m.groups())
            return (left + right) // 2, (top + bottom) // 2
    return None


def fields(lines):
    return {int(m.group(1)): m.group(2) for m in (re.match(r"field (\d) (.*)", l) for l in lines) if m}


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            shown = fields(screen(qvprobe, GRAPHED + TRACE, work, options=options))
            if sorted(shown) != [1, 2]:
                failures.append("%s: without Derivative/Slope: %s" % (options, shown))
            form = screen(qvprobe, GRAPHED + ["click 1910", "dump controls"], work, options=options)
            check, ok = centre(form, 1207), centre(form, 1002)
            if check is None or ok is None:
                failures.append("%s: no Derivative/Slope box" % options)
                continue
            taps = ["down %d %d" % check, "up %d %d" % check, "down %d %d" % ok, "up %d %d" % ok]
            lines = screen(qvprobe, GRAPHED + ["click 1910"] + taps + TRACE, work, options=options)
            shown = fields(lines)
            x = Decimal(shown.get(1, "xc=nan")[3:])
            if shown.get(4) != "dy/dx=%s" % (2 * x - 2).normalize():
                failures.append("%s: Trace at xc=%s shows %s\n%s" % (options, x, shown, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
