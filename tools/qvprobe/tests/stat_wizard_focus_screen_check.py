"""The statistics wizards open with their first choice, the calculation
type, taking the keys: right after Calc > Test, Interval, Distribution or
Inv. Distribution, Down (Up from the last type) chooses the next type, with
no tap first. Statistics' own wizards and the Spreadsheet's, in both
orientations, on a fresh calculator and on one holding lists and a sheet
(the lived-in state, whose Statistics line is being typed in). A tap on
the input choice (its chosen button, or the row beside the buttons) keeps
the keys on the page's choices: Down then chooses the next type too. On
Interval's arguments page (Next >>), a tap on the page beside its fields
keeps the keys in its first field: a digit typed lands there. Help tapped
on Inv. Distribution's start page keeps the type box in view with the
keys, and a type chosen by Up keeps them in the type box.
Usage: stat_wizard_focus_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# Window id, the key pressed, the type then shown.
WIZARDS = [(3200, 607, "Interval"), (3201, 607, "Distribution"), (3202, 607, "Inv. Distribution"),
           (3211, 606, "Distribution")]
# What stands in front before the command on the lived-in state: a typed,
# not entered, list cell in Statistics; a range of cells chosen in the sheet.
SETUP = {"STAT": ["type 56", "tick 2"], "SHEET": ["down 84 102", "move 84 146", "up 84 146", "tick 2"]}
# Taps on the input choice of Test's first page (the same place in both
# orientations): beside the buttons, and on the chosen button (List in
# Statistics, Cell in the Spreadsheet).
TAPS = {"STAT": [(250, 171), (46, 171)], "SHEET": [(250, 171), (193, 171)]}
# A tap on the arguments page right of its fields, by orientation.
PAGE_TAP = {False: (300, 125), True: (400, 125)}


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for start in ([], ["--start", state]):
        for orientation in ([], ["--landscape"]):
            cases, names = [], []
            for app in ("STAT", "SHEET"):
                for window, key, shown in WIZARDS:
                    lines = ["launch " + app, "tick 2"] + (SETUP[app] if start else [])
                    cases.append(lines + ["click %d" % window, "tick 2", "key %d" % key, "tick 2", "dump"])
                    names.append((app, window, ("type ", "error"), ["type " + shown]))
                for x, y in TAPS[app]:
                    lines = ["launch " + app, "tick 2"] + (SETUP[app] if start else [])
                    cases.append(lines + ["click 3200", "tick 2", "down %d %d" % (x, y), "up %d %d" % (x, y),
                                          "tick 2", "key 607", "tick 2", "dump"])
                    names.append((app, "3200 tap %d %d" % (x, y), ("type ", "error"), ["type Interval"]))
                # Help tapped on Inv. Distribution's start page (squeezed to
                # a row in landscape): the type box stays in view with the
                # keys, and Up chooses the type above.
                lines = ["launch " + app, "tick 2"] + (SETUP[app] if start else [])
                cases.append(lines + ["click 3211", "tick 2", "tap 546", "tick 2", "dump controls M", "key 606",
                                      "tick 2", "dump"])
                names.append((app, "3211 help", ("type ", "error", "focusgone"), ["type Distribution"]))
                # A type chosen keeps the keys in the type box (its new
                # calculation box takes none): a second Up chooses the type
                # above that, with Help on too.
                for help_lines in ([], ["tap 546", "tick 2"]):
                    cases.append(lines + ["click 3202", "tick 2"] + help_lines + ["key 606", "tick 2", "key 606",
                                                                                  "tick 2", "dump controls M", "dump"])
                    names.append((app, "3202 Up Up" + (" help" if help_lines else ""),
                                  ("type ", "error", "focusgone"), ["type Test"]))
                x, y = PAGE_TAP[bool(orientation)]
                lines = ["launch " + app, "tick 2"] + (SETUP[app] if start else [])
                cases.append(lines + ["click 3201", "tick 2", "click 502", "tick 2", "down %d %d" % (x, y),
                                      "up %d %d" % (x, y), "tick 2", "type 7", "tick 2", "dump controls M"])
                names.append((app, "3201 page tap %d %d" % (x, y), ("focus ", "error"),
                              ["focus 1 PegString 150 80 285 105 edit =7"]))
            for (app, window, prefixes, wanted), lines in zip(names, screen_cases(qvprobe, cases, orientation + start)):
                got = [line for line in lines if line.startswith(prefixes)]
                if got != wanted:
                    failures.append("%s %s %s %s: %s, not %s" % (
                        "lived-in" if start else "fresh", "landscape" if orientation else "portrait", app, window,
                        got, wanted))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
