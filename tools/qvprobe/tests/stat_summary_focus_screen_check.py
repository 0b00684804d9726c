"""A window opened with the focus beside another one that comes in active
takes the focus: the summary table that the statistics graph editor's
graph window opens (GRED, its graph, SUM) holds the keys on its cell, as it
does in Graph & Table, in both orientations, fresh and lived in. It came
in active with the focus left nowhere, so keys and the Edit commands found
no holder.
Usage: stat_summary_focus_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# The summary shows the function Graph & Table's editor holds selected
# (y1 = x^2 typed there first).
LINES = ["launch GRAPH", "type x^2", "key 13", "tick 2", "menu", "launch STAT", "tick 2", "click 2001", "tick 2", "click 3091", "tick 2", "click 3103", "tick 2",
         "dump controls 9753", "dump"]


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for start in ([], ["--start", state]):
        for orientation in ([], ["--landscape"]):
            lines = screen_cases(qvprobe, [LINES], orientation + start)[0]
            where = "%s %s" % ("lived-in" if start else "fresh", "landscape" if orientation else "portrait")
            focus = [line for line in lines if line.startswith("focus ")]
            if not any(line.startswith("summary ") for line in lines):
                failures.append("%s: no summary table shown: %s" % (where, lines[-3:]))
            if not focus or not focus[0].startswith("focus 1100 PegPrompt "):
                failures.append("%s: the focus is %s, not the summary's cell" % (where, focus or "nowhere"))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
