"""A new Worksheaf graph strip: its window's EDIT opens the function editor
beside it; y1 = x^2 typed there and the editor's GRPH draw it in the
strip's graph window, Zoom In keeps it drawn and Trace follows it, in
both orientations."""
import os
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402

# The editor's first line stands at the same place in both orientations.
SCRIPT = ["launch WORKSHF", "signal 2301 204", "tap 208", "down 150 110", "up 150 110", "type x^2", "key 13",
          "click 3097", "dump", "click 3037", "dump", "click 3008", "key 609", "dump"]
DRAWN = "graph kind=204 state=1 layout=half draw=3097 graphs=1"
EXPECTED = [DRAWN, "record 1 0x108 *", DRAWN, "record 1 0x108 *",
            "graph kind=204 state=5 layout=half draw=3097 graphs=1", "point 5E-2 2.5E-3", "field 2 yc=0.0025"]


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            lines = screen(qvprobe, SCRIPT, work, options=options)
            missing = first_missing(lines, EXPECTED)
            # Zoom In halves the x range.
            xmax = [Decimal(l.split()[2]) for l in lines if l.startswith("view ")]
            if missing is None and (len(xmax) != 3 or xmax[1] * 2 != xmax[0]):
                missing = "the zoomed view"
            if missing is not None:
                failures.append("%s: missing %s\n%s" % (options, missing, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
