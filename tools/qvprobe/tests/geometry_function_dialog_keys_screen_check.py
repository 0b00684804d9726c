"""Geometry's Function dialog keeps the keys in its fields: its one row of
math fields lies in a scrolling window inside the dialog's positioning
window, and neither that window nor the type box takes the focus itself.
Tab past the last field gave the positioning window the focus: no caret
showed and the keys went nowhere; EXE in the last field (which stores it
and moves on with Tab) did the same. Now Tab past the last field goes to
the first field, EXE in the last field keeps its keys there, and EXE there
again confirms the dialog. Each case opens the dialog from the
Draw menu (y = f(x) or Parametric), taps the first field at its drawn
place and types; both orientations, fresh and lived-in.
Usage: geometry_function_dialog_keys_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The centre of the first field by orientation.
FIELD = {"portrait": (85, 87), "landscape": (189, 87)}
FUNCTION, PARAMETRIC = 2137, 2135
EXE, TAB, DOWN, UP = 13, 9, 607, 606

# (name, menu command, keys after the tap (text or key code), the text of
# the focused field at the end, or None: the dialog has closed).
CASES = [
    ("f(x) Tab", FUNCTION, ["2", TAB, "5"], "25"),
    ("f(x) Down", FUNCTION, ["2", DOWN, "5"], "25"),
    ("f(x) Up", FUNCTION, ["2", UP, "5"], "25"),
    ("f(x) EXE, 5", FUNCTION, ["2", EXE, "5"], "25"),
    ("f(x) EXE twice", FUNCTION, ["2", EXE, EXE], None),
    ("parametric EXE to tmax, Tab", PARAMETRIC, ["t", EXE, "t", EXE, "0", EXE, "1", TAB, "5"], "t5"),
    ("parametric EXE in tmax, 5", PARAMETRIC, ["t", EXE, "t", EXE, "0", EXE, "1", EXE, "5"], "115"),
    ("parametric EXE twice in tmax", PARAMETRIC, ["t", EXE, "t", EXE, "0", EXE, "1", EXE, EXE], None),
]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        x, y = FIELD[orientation]
        for state, start in (("fresh", []), ("lived_in", ["--start", lived])):
            for name, command, keys, want in CASES:
                script = ["launch GEOM", "tick 2", "click %d" % command, "tick 2",
                          "down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]
                for k in keys:
                    script += ["type " + k] if isinstance(k, str) else ["key %d" % k, "tick 2"]
                script.append("dump controls 5")
                with tempfile.TemporaryDirectory() as work:
                    lines = screen(qvprobe, script, work, None, flags + start)
                dialog = any(line.startswith("window dialog ") and line.endswith(" Function") for line in lines)
                focus = [line for line in lines if line.startswith("focus ")]
                caret = [line for line in lines if line.startswith("caret ")]
                case = "%s %s %s" % (orientation, state, name)
                if want is None:
                    if dialog:
                        failures.append("%s: the Function dialog stays open (the focus: %s)" % (case, focus[-1:]))
                elif not dialog:
                    failures.append("%s: no Function dialog in front" % case)
                elif not focus or " MathWindowQV " not in focus[-1] or not focus[-1].endswith(" edit =" + want):
                    failures.append("%s: the focus is %s, not a field holding %s" % (case, focus[-1:] or "none", want))
                elif not caret or " shown " not in caret[-1]:
                    failures.append("%s: the caret is %s" % (case, caret[-1:] or "none"))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
