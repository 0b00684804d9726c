"""Geometry's Function dialog keeps the keys in its field after EXE or Tab:
the dialog's one row of math fields lies in a scrolling window inside its
positioning window, and neither that window nor the type box takes the
focus itself. EXE in the last field stores it and moves on with Tab; past
the last field the positioning window took the focus itself, no caret
showed and the next keys went nowhere. Now the first field takes it again:
with the dialog opened from the Draw menu, the field tapped at its drawn
place, 2 typed, EXE (or Tab, Down, Up) and 5 typed, the field holds 25 with
its caret shown. Both orientations, fresh and lived-in.
Usage: geometry_function_dialog_keys_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The centre of the y= field by orientation.
FIELD = {"portrait": (85, 87), "landscape": (189, 87)}
KEYS = {"EXE": 13, "Tab": 9, "Down": 607, "Up": 606}


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        x, y = FIELD[orientation]
        for state, start in (("fresh", []), ("lived_in", ["--start", lived])):
            for name, key in KEYS.items():
                script = ["launch GEOM", "tick 2", "click 2137", "tick 2", "down %d %d" % (x, y), "up %d %d" % (x, y),
                          "tick 2", "type 2", "key %d" % key, "tick 2", "type 5", "dump controls 5"]
                with tempfile.TemporaryDirectory() as work:
                    lines = screen(qvprobe, script, work, None, flags + start)
                focus = [line for line in lines if line.startswith("focus ")]
                caret = [line for line in lines if line.startswith("caret ")]
                case = "%s %s %s" % (orientation, state, name)
                if not any(line.startswith("window dialog ") and line.endswith(" Function") for line in lines):
                    failures.append("%s: no Function dialog in front" % case)
                elif not focus or " MathWindowQV " not in focus[-1] or not focus[-1].endswith(" edit =25"):
                    failures.append("%s: the focus is %s, not the field holding 25" % (case, focus[-1:] or "none"))
                elif not caret or " shown " not in caret[-1]:
                    failures.append("%s: the caret is %s" % (case, caret[-1:] or "none"))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
