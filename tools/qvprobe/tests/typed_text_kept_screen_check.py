"""Text the user typed stays, with its caret where the user left it, after
the commands a user runs beside it, in both orientations, from the lived-in
state with main memory nearly full (its Solvaro work, lists in Statistics,
a desktop text on the clipboard):
- Statistics: 56 typed into a list cell and not entered, then a Calc
  command's dialog ended by Cancel, Escape or its close button, a question
  (Sort, Delete Column) or setup dialog cancelled, the result box closed, a
  window put in the editor's place (Main, the graph editor, the graphs, a
  wizard) closed, or a press on the grid's scroll bars: the entry line
  still holds 56 with its caret after it (the dialog dropped it for the
  stored 1, the bar's press entered it), and Enter enters 567; the stored 1
  with its caret after it keeps that caret through a dialog or a window;
- Financial: 56 typed into N, then a solve button, Default Setup or Basic
  Format: N keeps its caret after 56 (the value shown again put it before),
  and after a value shown in another form (1/2 as 0.5) at its end;
- Solvaro 2: the line a command moves the focus to (Delete Line, Duplicate
  Zone, EXE in the line above) has its caret after its text, and Paste puts
  the clipboard's text at the caret of the line the kept work focuses (the
  work came back with that caret hidden, and Paste did nothing).
Usage: typed_text_kept_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen_cases  # noqa: E402
from pen_runs import tap  # noqa: E402

TYPED = ["tick 2", "setclipboard 12+34", "type 56", "tick 2"]
STAT = ["launch STAT"] + TYPED
FINANCE = ["launch FINANCE"] + TYPED
SOLV2 = ["launch SOLV2", "tick 2"]
# After the command: a 7 typed, the screen read, then (Statistics) Enter and
# up, to read the cell the entry line went into.
STAT_AFTER = ["tick 2", "type 7", "dump", "key 13", "tick 2", "key 606", "tick 2", "dump"]
AFTER = ["tick 2", "type 7", "dump"]
# The entry line holds 567, and the cell 567 once it is entered.
KEPT = ["entry [   1]=|567", "entry [   1]=|567"]
# The first cell's stored 1 in the entry line, its caret after it.
STAT_CARET = ["launch STAT", "tick 2", "click 1030", "key 609", "tick 2"]
CARET_KEPT = ["entry [   1]=|17", "entry [   1]=|17"]


# The far arrows of the list editor's scroll bars (horizontal, vertical) by
# orientation: a press there steps the view.
BARS = {"portrait": {"h": (287, 453), "v": (303, 436)}, "landscape": {"h": (495, 245), "v": (511, 228)}}

# name, lines (a function of the orientation), the lines looked for in order.
CASES = [
    ("one-variable cancel", lambda o: STAT + ["click 1313", "tick 2", "click 1003"] + STAT_AFTER,
     KEPT),
    ("two-variable close button", lambda o: STAT + ["click 1312", "tick 2", "tap 1000"] + STAT_AFTER,
     KEPT),
    ("linear reg escape", lambda o: STAT + ["click 1311", "tick 2", "key 27"] + STAT_AFTER,
     KEPT),
    ("logistic reg cancel", lambda o: STAT + ["click 1301", "tick 2", "click 1003"] + STAT_AFTER,
     KEPT),
    ("horizontal bar", lambda o: STAT + tap(*BARS[o]["h"]) + STAT_AFTER, KEPT),
    ("vertical bar", lambda o: STAT + tap(*BARS[o]["v"]) + STAT_AFTER, KEPT),
    # A question answered Cancel or Escape, a setup dialog cancelled, the
    # result box closed by Escape: no list changed, the typed text stays.
    ("sort cancel", lambda o: STAT + ["click 1112", "tick 2", "click 1003"] + STAT_AFTER, KEPT),
    ("sort escape", lambda o: STAT + ["click 1111", "tick 2", "key 27"] + STAT_AFTER, KEPT),
    ("delete column cancel", lambda o: STAT + ["click 1101", "tick 2", "click 1003"] + STAT_AFTER, KEPT),
    ("basic format cancel", lambda o: STAT + ["click 1911", "tick 2", "click 1003"] + STAT_AFTER, KEPT),
    ("default setup escape", lambda o: STAT + ["click 1907", "tick 2", "key 27"] + STAT_AFTER, KEPT),
    ("dispstat escape", lambda o: STAT + ["click 1300", "tick 2", "key 27"] + STAT_AFTER, KEPT),
    # A window put in the editor's place and closed by its close button or
    # its Close command: the typed text comes back with its caret.
    ("main closed", lambda o: STAT + ["click 2000", "tick 2", "click 55"] + STAT_AFTER, KEPT),
    ("graph editor closed", lambda o: STAT + ["click 2001", "tick 2", "click 3845"] + STAT_AFTER, KEPT),
    ("statistics graph closed", lambda o: STAT + ["click 2002", "tick 2", "click 55"] + STAT_AFTER, KEPT),
    ("wizard closed", lambda o: STAT + ["click 3211", "tick 2", "click 55"] + STAT_AFTER, KEPT),
    # The stored 1, not typed, its caret after it (Select All, Right): a
    # dialog or a window closed leaves the caret there, not before the 1.
    ("caret after cancel", lambda o: STAT_CARET + ["click 1313", "tick 2", "click 1003"] + STAT_AFTER,
     CARET_KEPT),
    ("caret after main", lambda o: STAT_CARET + ["click 2000", "tick 2", "click 55"] + STAT_AFTER, CARET_KEPT),
    ("solve I%", lambda o: FINANCE + ["click 3201"] + AFTER, ["field 5 N|567"]),
    ("solve PV", lambda o: FINANCE + ["click 3202"] + AFTER, ["field 5 N|567"]),
    ("solve PMT", lambda o: FINANCE + ["click 3206"] + AFTER, ["field 5 N|567"]),
    ("solve FV", lambda o: FINANCE + ["click 3207"] + AFTER, ["field 5 N|567"]),
    ("default setup OK", lambda o: FINANCE + ["click 1907", "tick 2", "click 1002"] + AFTER, ["field 5 N|567"]),
    ("default setup enter", lambda o: FINANCE + ["click 1907", "tick 2", "key 13"] + AFTER, ["field 5 N|567"]),
    ("basic format OK", lambda o: FINANCE + ["click 1911", "tick 2", "click 1002"] + AFTER, ["field 5 N|567"]),
    ("value shown anew", lambda o: ["launch FINANCE", "tick 2", "type 1/2", "click 3201"] + AFTER,
     ["field 5 N|0.57"]),
    ("delete line", lambda o: SOLV2 + ["click 2025"] + AFTER, ["line 1 0 2·x=147"]),
    ("duplicate zone", lambda o: SOLV2 + ["click 2034"] + AFTER, ["line 4 0 2·x+3=177"]),
    ("enter in the line above", lambda o: SOLV2 + tap(120, 163) + ["tick 2", "key 13"] + AFTER,
     ["line 1 0 2·x=147"]),
    ("paste", lambda o: SOLV2 + ["setclipboard 12+34", "type 56", "click 2023"] + AFTER, ["line 2 0 5612+347"]),
]


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        outputs = screen_cases(qvprobe, [lines(orientation) for _, lines, _ in CASES], options + ["--start", state])
        for (name, _, patterns), lines in zip(CASES, outputs):
            lost = first_missing(lines, patterns)
            if lost is not None or any(line.startswith("error line=") for line in lines):
                shown = [line for line in lines if line.startswith(("entry", "field 5", "line ", "error"))]
                failures.append("%s %s: missing %s in %s" % (orientation, name, lost, shown))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
