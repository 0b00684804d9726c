"""Keys typed into a math field land at the caret it shows, by the pen and
keys from the lived-in state, in both orientations:
- an error in a matrix puts the caret in a cell: Main's soft keyboard
  (Math2) gives a 1 x 2 matrix with "(" in its first cell, or a 2 x 2 one
  with "(" in one row and 1 in the other: EXE answers "Incorrect Number of
  Parenthesis" at the closing bracket of the row with "(", and after Enter
  9006 lands in the last cell of that row ([[(,9006]], [[1,],[(,9006]],
  [[(,9006],[1,]]); the caret stood on the grid itself, where every key was
  refused;
- Worksheaf started again reads its notebook back and focuses the first
  strip with its caret after its text: 12*3 typed into a math strip (the
  tool bar's strip button), or into a text strip, then the application
  started again, and 9753 makes 12*39753, not 975312*3.
Usage: math_field_caret_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

MARKER = "9006"
# Where the keyboard's Math2 tab and its 1 x 2 and 2 x 2 matrix keys are.
KEYS = {
    "portrait": {"tab": (33, 329), "1x2": (93, 404), "2x2": (191, 404)},
    "landscape": {"tab": (33, 252), "1x2": (338, 264), "2x2": (436, 264)},
}
# name, the matrix key, the keys typed into it, the entry once the marker is typed.
MATRICES = [
    ("1 x 2", "1x2", ["type ("], "[[(,%s]]" % MARKER),
    ("2 x 2, second row", "2x2", ["type 1", "key 607", "type ("], "[[1,],[(,%s]]" % MARKER),
    ("2 x 2, first row", "2x2", ["type (", "key 607", "type 1"], "[[(,%s],[1,]]" % MARKER),
]
# name, the taps that make the strip, the id and class of its field.
STRIPS = [
    ("math strip", ["down 184 45", "up 184 45", "tick 2"], "2201 MathWindowQV"),
    ("text strip", [], "2202 NotebookTextMathWindow"),
]


def tap(point):
    return ["down %d %d" % point, "up %d %d" % point]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        cases, scripts = [], []
        for name, key, typed, entry in MATRICES:
            places = KEYS[orientation]
            cases.append(("%s matrix %s" % (orientation, name), "2201 MathWindowQV", entry))
            scripts.append(["launch MAIN", "tick 2", "click 46", "tick 2"] + tap(places["tab"]) + tap(places[key]) +
                           typed + ["key 13", "tick 2", "key 13", "tick 2", "dump controls " + MARKER,
                                    "type " + MARKER, "tick 2", "dump controls " + MARKER])
        for name, make, cls in STRIPS:
            cases.append(("%s Worksheaf started again, %s" % (orientation, name), cls, "12*3" + MARKER))
            scripts.append(["launch WORKSHF", "tick 2"] + make + ["type 12*3", "key 608", "launch WORKSHF", "tick 2",
                                                                  "dump controls " + MARKER, "type " + MARKER,
                                                                  "tick 2", "dump controls " + MARKER])
        for (name, cls, wanted), lines in zip(cases, screen_cases(qvprobe, scripts, flags + ["--start", lived])):
            focus = [line for line in lines if line.startswith("focus ")]
            if not focus or not focus[-1].startswith("focus %s " % cls) or not focus[-1].endswith(" edit =" + wanted):
                failures.append("%s: the typed field is %s, not %s holding %s" % (name, focus[-1:], cls, wanted))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
