"""The Spreadsheet's statistics wizard above its distribution graph: the
Output page (Output>> after the graph button drew NormPD below the wizard)
is squeezed into the upper half; its rows scroll by a bar, and the cell
field that takes the keys is in view and takes the typing.

Before, in landscape the page ran 79 px in a 53 px view with no bar and the
focused field lay below the view: typed keys went where nothing showed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, run_in_both_orientations  # noqa: E402
import judges  # noqa: E402

LINES = ["launch SHEET", "tick 2", "click 3202", "tick 2", "tap 502", "tick 2", "type 0.5", "key 13", "tick 2",
         "tap 502", "tick 2", "tap 3097", "tick 4", "tap 2001", "tick 2"]


def check(probe, where, landscape, failures):
    screen, _ = run(probe, LINES, landscape=landscape, judged=True)
    found = [d for _, d in judges.judge_reach(screen)]
    if found:
        failures.append("%s: the Output page beside the graph: the reach judge finds %s" % (where, found))
    focus = screen.focus
    if focus is None or focus[2][3] <= focus[2][1]:
        failures.append("%s: the Output page's focused field is not in view (the focus: %s)" % (where, focus))
        return
    # The field shows its cell selected: C takes its place.
    typed, _ = run(probe, LINES + ["type C"], landscape=landscape, judged=True)
    if typed.focus is None or typed.focus[2] != focus[2] or typed.focus[3] != "C":
        failures.append("%s: C typed on the Output page leaves the focus %s, not the field at %s holding C"
                        % (where, typed.focus, focus[2]))


if __name__ == "__main__":
    run_in_both_orientations(check)
