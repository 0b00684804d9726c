"""The statistics result window's rows end inside its view: once the rows
are many enough for the vertical scroll bar, no row runs on under the bar
(the rows were laid out for the window's whole width, 21 pixels past the
view, with no horizontal bar to reach them). DispStat from the statistics
graph window beside the lists (in landscape, where the rows need the
bar), and One-Variable of chosen cells beside the Spreadsheet in both
orientations, on the lived-in state (lists, a regression, a sheet).
Usage: stat_result_rows_fit_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

MARKER = "9753"
# name, orientations where the rows are many enough for the bar, lines.
CASES = [
    ("Statistics DispStat beside the graph", ("landscape",),
     ["launch STAT", "tick 2", "click 2002", "tick 2", "click 1300"]),
    ("Spreadsheet One-Variable", ("portrait", "landscape"),
     ["launch SHEET", "tick 2", "down 84 102", "move 84 124", "move 84 146", "move 84 168", "up 84 168",
      "click 1313"]),
]


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        chosen = [(name, lines) for name, where, lines in CASES if orientation in where]
        cases = [lines + ["tick 4", "dump controls " + MARKER] for _, lines in chosen]
        for (name, _), lines in zip(chosen, screen_cases(qvprobe, cases, options + ["--start", state])):
            where = "%s %s" % (orientation, name)
            # The result rows' pane, its vertical bar shown.
            if not any(line.startswith("overflow 0 PegWindow ") and " v " in line for line in lines):
                failures.append("%s: no result rows with their bar: %s" % (where, lines[-3:]))
            for line in lines:
                # overflow ID CLASS L T R B AXIS CONTENT VISIBLE BARS MODE
                words = line.split()
                if len(words) < 11 or words[0] != "overflow" or words[2] != "PegWindow" or words[7] != "h":
                    continue
                if int(words[8]) > int(words[9]) and "h" not in words[10]:
                    failures.append("%s: %s" % (where, line))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
