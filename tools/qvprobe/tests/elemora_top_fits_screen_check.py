"""Elemora's first window keeps its page within it when the soft keyboard
shortens it: the page (its title and the two lines that open the periodic
table and the constants) was made at the window's first height and kept
it, so the window's rows ran past its view with no bar (219 px in 105 in
landscape). The keyboard is opened by the pen from the frame's keyboard
icon, in both orientations; the two lines stay shown.
Usage: elemora_top_fits_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

LINES = ["launch ELEMORA", "tick 2", "down 11 13", "move 11 14", "move 11 75", "up 11 75", "tick 2", "dump controls -"]


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        (lines,) = screen_cases(qvprobe, [LINES], options)
        if not any(line.startswith("window popup ") for line in lines):
            failures.append("%s: the keyboard did not open: %s" % (orientation, lines[:3]))
        for text in ("Periodic Table", "Fundamental Physical Constants"):
            if not any(line.startswith("control ") and line.endswith(" - " + text) for line in lines):
                failures.append("%s: %r not shown" % (orientation, text))
        for line in lines:
            # overflow ID CLASS L T R B AXIS CONTENT VISIBLE BARS MODE
            words = line.split()
            if len(words) >= 11 and words[0] == "overflow" and words[2] == "ElemoraTopModuleWindow" and \
                    words[7] == "v" and int(words[8]) > int(words[9]) + 2:
                failures.append("%s: %s" % (orientation, line))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
