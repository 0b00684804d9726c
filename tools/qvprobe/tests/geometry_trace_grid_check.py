"""Geometry with the grid on: Animate > Trace of a selected point redraws the
drawing with its grid dots, in both orientations (in portrait the second
drawing pass the trace asks for cleared the canvas and left the grid out).
The grid-coloured pixels are counted in a snapshot before and after."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402
from pen_runs import tap  # noqa: E402

GRID_DOTS, POINT, SELECT, TRACE = 2143, 2048, 2112, 2124
# A point's place on the drawing in each orientation.
PLACES = {(): (191, 282), ("--landscape",): (317, 178)}


def grid_pixels(path):
    _, _, rows = read_png(path)
    return sum(1 for row in rows for (r, g, b) in row if r < 16 and g > 240 and b > 240)


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options, (x, y) in PLACES.items():
            lines = ["launch GEOM", f"click {GRID_DOTS}", f"click {POINT}"] + tap(x, y)
            lines += [f"click {SELECT}"] + tap(x, y) + ["snapshot before.png", f"click {TRACE}", "tick 4",
                                                        "snapshot after.png"]
            screen(qvprobe, lines, work, options=options)
            before = grid_pixels(os.path.join(work, "before.png"))
            after = grid_pixels(os.path.join(work, "after.png"))
            if before < 100 or after < before * 9 // 10:
                failures.append(f"{options or 'portrait'}: grid pixels {before} before Trace, {after} after")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
