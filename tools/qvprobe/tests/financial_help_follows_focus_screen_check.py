"""The Financial window's help box tells of the field that has the focus,
in both orientations, where the focus moves by a path that is not a
field's own:
- a Format box of the notebook given the focus by the pen, then Left
  passed on to the notebook, which turns to the Help page and hides the
  box: the keys go to the page's field, whose help the Help page shows
  (on Bond Calculation: d1's month field, "Month (1-12)"); Right on the
  Format page, the last, changes nothing and the box keeps the keys;
- on Cash Flow, a press on I% and, the pen still down, a press on the Cash
  list button released below the screen: the button takes the focus and
  the help box no longer shows I%'s help.
Usage: financial_help_follows_focus_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, first_missing, screen_cases  # noqa: E402

MARKER = "7"
FORMAT_BOX = ["launch FINANCE", "click 2908", "tab 1", "tick 2", "tap 2101", "tick 2"]
CASH_FLOW = ["launch FINANCE", "click 2902", "tick 2"]
I_RATE, CASH = 3101, 3410


def centre(found, ident):
    _, _, left, top, right, bottom = next(c for c in found if c[0] == ident)
    return (left + right) // 2, (top + bottom) // 2


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags, height in (("portrait", [], 528), ("landscape", ["--landscape"], 320)):
        shown = controls(screen_cases(qvprobe, [CASH_FLOW + ["dump controls"]], flags)[0])
        (rx, ry), (cx, cy) = centre(shown, I_RATE), centre(shown, CASH)
        cases = [
            ("Left on a Format box", FORMAT_BOX + ["key 608"],
             ["focus 3127 QVIntEdit 100 108 139 133 edit =7", "helpfor 1000 3127 QVIntEdit same Month (1-12)",
              "notebook page=0 raised=1"], None),
            ("Right on a Format box", FORMAT_BOX + ["key 609"], ["focus 2101 PegComboBox *", "notebook page=1 raised=1"],
             None),
            ("Cash pressed over I%", CASH_FLOW + ["down %d %d" % (rx, ry), "down %d %d" % (cx, cy),
                                                  "up %d %d" % (cx, height + 13)],
             ["focus 3410 PegTextButton *"], "helpfor 1000 3101 "),
        ]
        scripts = [lines + ["tick 2", "type " + MARKER, "tick 2", "dump controls " + MARKER, "dump"]
                   for _, lines, _, _ in cases]
        for (name, _, wanted, unwanted), lines in zip(cases, screen_cases(qvprobe, scripts, flags)):
            lost = next((want for want in wanted if first_missing(lines, [want]) is not None), None)
            if lost is not None or (unwanted and any(line.startswith(unwanted) for line in lines)):
                seen = [line for line in lines if line.startswith(("focus", "helpfor", "notebook", "error"))]
                failures.append("%s %s: %s in %s" % (orientation, name, "no %r" % lost if lost else
                                                     "%r shown" % unwanted, seen))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
