"""Text the user typed stays, with its caret where the user left it, after
the commands a user runs beside it, in both orientations, from the lived-in
state with main memory nearly full (its Solvaro work, lists in Statistics,
a desktop text on the clipboard):
- Statistics: 56 typed into a list cell and not entered, then a Calc
  command's dialog ended by Cancel, Escape or its close button, or a press
  on the grid's scroll bars: the entry line still holds 56 with its caret
  after it (the dialog dropped it for the stored 1, the bar's press entered
  it), and Enter enters 567;
- Financial: 56 typed into N, then a solve button, Default Setup or Basic
  Format: N keeps its caret after 56 (the value shown again put it before),
  and after a value shown in another form (1/2 as 0.5) at its end;
- Solvaro 2: the line a command moves the focus to (Delete Line, Duplicate
  Zone, EXE in the line above) has its caret after its text, and Paste puts
  the clipboard's text at the caret of the line the kept work focuses (the
  work came back with that caret hidden, and Paste did nothing).
Usage: typed_text_kept_screen_check.py QVPROBE STATE"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402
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
        script = []
        for _, lines, _ in CASES:
            script += lines(orientation) + ["--- case"]
        run = subprocess.run([qvprobe, "screen", "--cases"] + options + ["--start", state, "-"],
                             input="\n".join(script) + "\n", capture_output=True, text=True, timeout=300)
        outputs, current = [], []
        for line in run.stdout.splitlines():
            current.append(line)
            if line.startswith("end "):
                outputs.append(current)
                current = []
        for (name, _, patterns), lines in zip(CASES, outputs + [[]] * (len(CASES) - len(outputs))):
            lost = first_missing(lines, patterns)
            if lost is not None or any(line.startswith("error line=") for line in lines):
                shown = [line for line in lines if line.startswith(("entry", "field 5", "line ", "error"))]
                failures.append("%s %s: missing %s in %s" % (orientation, name, lost, shown))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
