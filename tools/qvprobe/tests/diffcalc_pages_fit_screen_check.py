"""The differential calculus's Tangent and D Trace pages keep what they show
within their views, in both orientations (landscape gives each page the
upper half of the screen, the graph the lower).

- Tangent: the value boxes end at the page's vertical bar; they ran under
  it (to 523 with the bar from 499), their right frames lost.
- D Trace: the table shows its column headers and a row; in landscape it
  laid them out below the two title lines as in portrait, past its 55 px
  view, so no value showed and its rows ran 88 px with nothing to scroll.

A function is typed on the Function page, then the page's tab is tapped.
Usage: diffcalc_pages_fit_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

START = ["launch DIFFCALC", "type x^2", "key 13"]
TANGENT = START + ["down 91 80", "up 91 80", "tick 2", "dump controls -"]
TRACE = START + ["down 225 80", "up 225 80", "tick 2", "dump controls -"]


def overflows(lines, cls):
    """(axis, content, visible) of the overflow lines of the class."""
    found = []
    for line in lines:
        # overflow ID CLASS L T R B AXIS CONTENT VISIBLE BARS MODE
        words = line.split()
        if len(words) >= 11 and words[0] == "overflow" and words[2] == cls:
            found.append((words[7], int(words[8]), int(words[9])))
    return found


def prompts(lines):
    """(id, top, bottom, text) of the listed prompts."""
    found = []
    for line in lines:
        words = line.split(" ", 8)
        if words[0] == "control" and words[2] == "prompt":
            found.append((int(words[1]), int(words[4]), int(words[6]), words[8] if len(words) > 8 else ""))
    return found


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        tangent, trace = screen_cases(qvprobe, [TANGENT, TRACE], options)
        if not any(line.startswith("control 3327 ") or line.startswith("control 3324 ") for line in tangent):
            failures.append("%s: the Tangent page's boxes are not shown: %s" % (orientation, tangent[:3]))
        for axis, content, visible in overflows(tangent, "IADiffCalcTangentWindow"):
            if axis == "h":
                failures.append("%s: the Tangent boxes run %d px in %d" % (orientation, content, visible))
        for axis, content, visible in overflows(trace, "TableScrollWindow"):
            if axis == "v" and content > visible + 12:
                failures.append("%s: the D Trace rows run %d px in %d" % (orientation, content, visible))
        shown = prompts(trace)
        # A row of cells (ids 1100 to 1102: x, y1, y2 at x = 0) drawn whole.
        for cell in (1100, 1101, 1102):
            if not any(p[0] == cell and p[3] == "0" and p[2] - p[1] >= 17 for p in shown):
                failures.append("%s: the D Trace cell %d of x = 0 is not shown whole: %s" % (orientation, cell, shown))
        # Portrait names the curves on the line above the headers (y2 there);
        # landscape's first row stands where that line does, which stays
        # empty there.
        want = "y2=y1'" if orientation == "portrait" else ""
        if not any(p[0] == 2701 and p[3] == want for p in shown):
            failures.append("%s: the D Trace line 2701 does not show %r: %s" % (orientation, want, shown))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
