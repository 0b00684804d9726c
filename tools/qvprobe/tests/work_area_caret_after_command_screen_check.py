"""The work area's entry line a command moves the focus to takes the keys
after its text, by the pen and keys from the lived-in state (whose history
holds 30*30 = 900 and 31*31 = 961), in both orientations, in Main and in
the work area DE Graph's tool bar shows beside its editor: a tap on the
30*30 pair's result (or, in Main, its entry) and Edit > Delete, or a tap on
its entry and
a tool-bar command that runs it again (Standard/Decimal, the setting's
mode, simplify, shown unevaluated), focus the 31*31 entry, and 9753 typed
makes 31*319753 (the caret stood before the text: 975331*31); and an
entry typed (8917) and not run, kept when the application is left, takes
the keys after it when the area is shown again (in Main, by Program's MAIN
button and by DE Graph's): 89179753.
Usage: work_area_caret_after_command_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

MARKER = "9753"
# Where the 30*30 entry and its result 900 are drawn, by window and
# orientation (x, y of each; DE Graph's landscape area, 106 px tall, shows
# the result, scrolled to the last lines).
PLACES = {
    ("MAIN", "portrait"): ((30, 366), (270, 395)),
    ("MAIN", "landscape"): ((30, 158), (480, 187)),
    ("DIFFEQ", "portrait"): ((30, 366), (270, 395)),
    ("DIFFEQ", "landscape"): (None, (480, 194)),
}
OPEN = {"MAIN": ["launch MAIN", "tick 2"], "DIFFEQ": ["launch DIFFEQ", "tick 2", "click 203", "tick 2"]}
# name, the line tapped (0 the entry, 1 its result), the command.
COMMANDS = [
    ("Delete on the result", 1, "click 1029"),
    ("Delete on the entry", 0, "click 1029"),
    ("Standard/Decimal", 0, "click 2413"),
    ("the setting's mode", 0, "click 2415"),
    ("simplify", 0, "click 2416"),
    ("shown unevaluated", 0, "click 2404"),
]
# The work area opened again with a typed entry kept: the application and
# the lines that show the area.
REOPENED = [("MAIN", []), ("PROGRAM", ["click 3003", "tick 2"]), ("DIFFEQ", ["click 203", "tick 2"])]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        cases, scripts = [], []
        for app in ("MAIN", "DIFFEQ"):
            for name, which, command in COMMANDS if app == "MAIN" else COMMANDS[:1]:
                x, y = PLACES[(app, orientation)][which]
                cases.append(("%s %s %s" % (orientation, app, name), "900" if which else "30*30"))
                scripts.append(OPEN[app] + ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2",
                                            "dump controls " + MARKER, command, "tick 2", "type " + MARKER,
                                            "tick 2", "dump controls " + MARKER])
        for app, shows in REOPENED:
            show = ["launch " + app, "tick 2"] + shows
            cases.append(("%s %s reopened" % (orientation, app), None))
            scripts.append(show + ["type 8917", "launch STAT", "tick 2"] + show +
                           ["dump controls " + MARKER, "type " + MARKER, "tick 2", "dump controls " + MARKER])
        for (name, tapped), lines in zip(cases, screen_cases(qvprobe, scripts, flags + ["--start", lived])):
            focus = [line for line in lines if line.startswith("focus ")]
            typed = "8917" + MARKER if tapped is None else "31*31" + MARKER
            if tapped is not None and (not focus or not focus[0].endswith("=" + tapped)):
                failures.append("%s: the tap focused %s, not %s" % (name, focus[:1], tapped))
            elif not focus or not focus[-1].startswith("focus 2201 MathWindowQV ") or \
                    not focus[-1].endswith(" edit =" + typed):
                failures.append("%s: the typed line is %s, not %s" % (name, focus[-1:], typed))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
