"""The statistics wizard's result page takes the keys: after Next >> has
run the calculation (Inv. Distribution, Normal PD, x = 3152) the first
row's value holds the focus, Down and Up step through the rows, the help
box (portrait) tells of the row reached, and a stroke on the page beside the rows
(released below the screen) keeps the keys in the row: Down then reaches
the next row and a digit typed lands there. Statistics' own wizard and
the Spreadsheet's, in both orientations; also Inverse Binomial CD, whose
read-only *xInv row Down reaches and Up leaves.
Usage: stat_wizard_result_keys_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

OPENED = ["click 3202", "tick 2", "click 502", "tick 2", "type 3152", "click 502", "tick 2"]
# Inv. Distribution's Inverse Binomial CD on a probability at a step of the
# distribution: its last row, *xInv, is a read-only value.
INV_BINOMIAL = ["click 3211", "tick 2", "down 150 132", "up 150 132", "tick 2", "key 607", "key 607", "key 607",
                "key 607", "key 13", "tick 2", "click 502", "tick 2", "type 0.5138270164", "key 13", "type 10",
                "key 13", "type 0.35", "click 502", "tick 2"]
# (what, the lines that show the result page, the lines after it, the
# field that must hold the focus (id and class) and its text, the help
# line wanted or None)
CASES = [
    ("shown", OPENED, [], "1 PegString", "=0", None),
    ("Down", OPENED, ["key 607", "tick 2"], "2 PegString", "=3152", None),
    ("Down Down Up", OPENED, ["key 607", "key 607", "key 606", "tick 2"], "2 PegString", "=3152", None),
    ("help, Down", OPENED, ["tap 546", "tick 2", "key 607", "tick 2"], "2 PegString", "=3152", "help data value"),
    ("stroke beside, Down, 7", OPENED, ["down 26 300", "move 65 449", "move 105 554", "up 105 554", "tick 2",
                                        "key 607", "type 7", "tick 2"], "2 PegString", "=7", None),
    # Down past the separator and prob- lines reaches *xInv; Up leaves it.
    ("InvBinomialCD Down to *xInv", INV_BINOMIAL, ["key 607"] * 4 + ["tick 2"], "7 SWReadOnlyField", "=3", None),
    ("InvBinomialCD *xInv, Up, 7", INV_BINOMIAL, ["key 607"] * 4 + ["key 606", "type 7", "tick 2"], "4 PegString",
     "=7", None),
]


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation in ([], ["--landscape"]):
        scripts, names = [], []
        for app in ("STAT", "SHEET"):
            for what, opened, lines, field, text, help_line in CASES:
                scripts.append(["launch " + app, "tick 2"] + opened + lines + ["dump", "dump controls 7"])
                names.append((app, what, field, text, help_line))
        for (app, what, field, text, help_line), lines in zip(names, screen_cases(qvprobe, scripts, orientation)):
            where = "%s %s %s" % ("landscape" if orientation else "portrait", app, what)
            if not any(line.startswith("wizard step=4 ") for line in lines):
                failures.append("%s: no result page (%s)" % (where, [l for l in lines if l.startswith("wizard")]))
                continue
            focus = next((line for line in lines if line.startswith("focus ")), "no focus")
            parts = focus.split(" ")
            if " ".join(parts[1:3]) != field or not focus.endswith(" " + text):
                failures.append("%s: %s, not %s holding %s" % (where, focus, field, text))
            # The landscape wizard has no room for its help box.
            if help_line is not None and not orientation and help_line not in lines:
                failures.append("%s: %s, not %s" % (where, [l for l in lines if l.startswith("help ")], help_line))
    if failures:
        print("\n".join(failures))
        return 1
    print("result page keys: %d cases in both orientations" % (2 * 2 * len(CASES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
