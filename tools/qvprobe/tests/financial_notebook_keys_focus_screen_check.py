"""A Format box of the Financial notebook given the focus by the pen, then
Left or Right passed on to the notebook, which turns to the other page and
hides the box: the keys go to the page's field, whose help the Help page
shows, in both orientations (on Bond Calculation: the month field of d1,
"Month (1-12)"). The box's own keys do not turn the page: Right on the
Format page, the last, changes nothing and the box keeps the keys.
Usage: financial_notebook_keys_focus_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

MARKER = "7"
OPEN = ["launch FINANCE", "click 2908", "tab 1", "tick 2", "tap 2101", "tick 2"]
# The key passed on, and the lines looked for after it and the marker.
CASES = [
    ("Left", "key 608", ["focus 3127 QVIntEdit 100 108 139 133 edit =7",
                         "helpfor 1000 3127 QVIntEdit same Month (1-12)", "notebook page=0 raised=1"]),
    ("Right", "key 609", ["focus 2101 PegComboBox *", "notebook page=1 raised=1"]),
]


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        scripts = [OPEN + [key, "tick 2", "type " + MARKER, "tick 2", "dump controls " + MARKER, "dump"]
                   for _, key, _ in CASES]
        for (name, _, wanted), lines in zip(CASES, screen_cases(qvprobe, scripts, flags)):
            for want in wanted:
                if not any(line == want or (want.endswith("*") and line.startswith(want[:-1])) for line in lines):
                    shown = [line for line in lines if line.startswith(("focus", "helpfor", "notebook", "error"))]
                    failures.append("%s %s: no %r in %s" % (orientation, name, want, shown))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
