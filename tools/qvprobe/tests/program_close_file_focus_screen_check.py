"""Program's editor after Edit > Close File shows No File and holds the keys
itself: the text box and parameter line that held them are gone, and a
command after it (I/O > Color > ColorMagenta, which has nothing to insert
into) leaves them there too. Before, the focus went with the closed fields
and the command handed it to the soft keyboard. From the lived-in state
(a program open in the editor), both orientations.
Usage: program_close_file_focus_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

CASES = [
    ("Close File", ["launch PROGRAM", "click 3001", "click 3014", "dump controls -"]),
    ("Close File and a command", ["launch PROGRAM", "click 3001", "click 3014", "click 3125", "dump controls -"]),
]


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        outs = screen_cases(qvprobe, [lines for _, lines in CASES], options + ["--start", state])
        for (name, _), lines in zip(CASES, outs):
            focus = [line for line in lines if line.startswith("focus ")]
            if not any(line.split()[2] == "ProgEditor" for line in focus[-1:]):
                failures.append("%s %s: the focus is %s, not the editor" % (orientation, name, focus[-1:] or "nowhere"))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
