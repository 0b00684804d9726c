"""The Financial window's help box tells of the field that has the focus,
and the focus stays where the keys reach it, in both orientations, where
the focus moves or leaves the view by a path that is not a field's own:
- a Format box of the notebook given the focus by the pen, then Left
  passed on to the notebook, which turns to the Help page and hides the
  box: the keys go to the page's field, whose help the Help page shows
  (on Bond Calculation: d1's month field, "Month (1-12)"); Right on the
  Format page, the last, changes nothing and the box keeps the keys;
- on Cash Flow, a press on I% and, the pen still down, a press on the Cash
  list button released below the screen: the button takes the focus and
  the help box no longer shows I%'s help;
- in landscape (where the Help page raised leaves Cash Flow a scroll bar;
  portrait has none), the bar pressed below its thumb scrolls the focused
  Cash button out of view, and the next key brings it back, as an edit's
  caret does (the keys went nowhere).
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
        raised = controls(screen_cases(qvprobe, [CASH_FLOW + ["tab 0", "tick 2", "dump controls"]], flags)[0])
        bar = next((c for c in raised if c[1] == "scroll"), None)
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
        if orientation == "landscape":
            # Below the thumb: a page down.
            bx, by = (bar[2] + bar[4]) // 2, (bar[3] + bar[5]) // 2 + 20
            cases.append(("Cash scrolled out of view", CASH_FLOW + ["tab 0", "tick 2", "down %d %d" % (bx, by),
                                                                    "up %d %d" % (bx, by), "tick 2",
                                                                    "dump controls " + MARKER],
                          ["focusgone", "screen *", "focus 3410 PegTextButton *"], None))
        scripts = [lines + ["tick 2", "type " + MARKER, "tick 2", "dump controls " + MARKER, "dump"]
                   for _, lines, _, _ in cases]
        for (name, _, wanted, unwanted), lines in zip(cases, screen_cases(qvprobe, scripts, flags)):
            lost = next((want for want in wanted if first_missing(lines, [want]) is not None), None)
            if name == "Cash scrolled out of view" and lost is None:
                # Out of view before the key, in view after it.
                after = lines[max(i for i, line in enumerate(lines) if line.startswith("screen ")):]
                if "focusgone" in after:
                    failures.append("%s %s: the focus stays out of view after the key" % (orientation, name))
            if lost is not None or (unwanted and any(line.startswith(unwanted) for line in lines)):
                seen = [line for line in lines if line.startswith(("focus", "helpfor", "notebook", "error"))]
                failures.append("%s %s: %s in %s" % (orientation, name, "no %r" % lost if lost else
                                                     "%r shown" % unwanted, seen))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
