"""A combo box near its dialog's bottom edge opens its list upwards: the
Shift Key Assign dialog leaves 49 rows below its "Assign key to" box and 70
above it, so the open list stands above the field (its first two entries
whole, both scroll arrows beside them), a tap on the second entry chooses
it, and the closed box is back at its place, in both orientations."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402

CASES = [
    # options, the box's open button, its open and closed rectangles, the second entry ("Cut")
    (["--landscape"], (260, 167), "121 85 271 180", "121 155 271 180", (150, 127)),
    ([], (155, 198), "17 116 167 211", "17 186 167 211", (46, 158)),
]


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for options, (bx, by), opened, closed, (ix, iy) in CASES:
            script = ["launch SYSTEM", "click 3109", "down %d %d" % (bx, by), "up %d %d" % (bx, by), "dump controls",
                      "down %d %d" % (ix, iy), "up %d %d" % (ix, iy), "dump", "dump controls"]
            lines = screen(qvprobe, script, work, options=options)
            missing = first_missing(lines, ["control 962 combo %s open Copy" % opened, "field Assign key to: Cut",
                                            "control 962 combo %s closed Cut" % closed])
            if missing is not None:
                shown = [line for line in lines if "962" in line or line.startswith("field")]
                sys.exit("%s missing: %s\n%s" % (options, missing, "\n".join(shown)))
    print("ok")


if __name__ == "__main__":
    main()
