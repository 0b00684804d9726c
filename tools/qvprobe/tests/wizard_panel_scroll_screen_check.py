"""The statistics wizard's panels squeezed by the help box reach their rows
through a scroll bar, in both orientations, and a panel whose rows fit
shows none.

- The Spreadsheet with A1:A3 holding numbers and their One-Variable
  result beside it, Calc > Inv. Distribution, Next >>, Help: the wizard
  leaves the split and takes the screen (in portrait its argument panel's
  rows then all show, no row past a view without a bar), also when the
  result window was tapped last and holds the keys; in landscape the
  argument panel keeps a row's height, and its scroll bar's lower arrow,
  pressed by the pen, brings the "prob" field and the fields below it into
  view.
- The list editor's Calc > Inv. Distribution with Help in landscape: the
  start panel's lower arrow brings the calculation's drop-down into view.
- Calc > Interval with Help in portrait: the start panel's rows (type,
  calculation, List and Variable) all show, and no scroll bar stands at
  the panel's side.
- The wizard's soft keyboard shown from its menu (Keyboard), then Help, in
  both orientations: the keyboard goes before the help box comes (the box
  and the panels are taller than the window above the keyboard), so the
  screen shows what Help alone shows, and the reach judge finds no rows
  past a view without a bar.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk"))
import judges  # noqa: E402
import screen_runs  # noqa: E402

LANDSCAPE = ["--landscape"]
ORIENTATIONS = (("portrait", []), ("landscape", LANDSCAPE))

# Three numbers in A1:A3, selected, and their One-Variable result beside the
# sheet; then the wizard's inverse distributions and their arguments.
SHEET_ARGUMENTS = ["launch SHEET", "down 84 102", "up 84 102", "type 1", "key 13", "type 3", "key 13", "type 2",
                   "key 13", "down 84 102", "move 84 124", "move 84 146", "up 84 146", "click 1313", "tick 2",
                   "click 3211", "tick 2", "tap 502", "tick 2"]
HELP = ["tap 546", "tick 2"]
# The argument panel's second field (prob) and the start panel's
# calculation drop-down.
PROB_FIELD = 2
CALCULATION_COMBO = 542


def panel_bar(shown, top):
    """The scroll bar at the panel's right side (the panel's top is its
    top), or None."""
    bars = [c for c in shown if c[1] == "scroll" and abs(c[3] - top) <= 2 and c[5] - c[3] > c[4] - c[2]]
    return bars[0] if bars else None


def listed(shown, ident, kind):
    return any(c[0] == ident and c[1] == kind for c in shown)


def reach_by_lower_arrow(qvprobe, work, lines, options, ident, kind, what, failures):
    """The control hidden below the squeezed panel comes into view by the
    pen on the bar's lower arrow (at most three presses)."""
    shown = controls(screen(qvprobe, lines + ["dump controls"], work, options=options))
    if listed(shown, ident, kind):
        failures.append("%s: %s %d listed before scrolling (the panel is not squeezed)" % (what, kind, ident))
        return
    bar = panel_bar(shown, 71)
    if bar is None:
        failures.append("%s: %s %d out of view and no scroll bar at the panel's side" % (what, kind, ident))
        return
    x, y = (bar[2] + bar[4]) // 2, bar[5] - 4
    pressed = []
    for _ in range(3):
        pressed += ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]
        shown = controls(screen(qvprobe, lines + pressed + ["dump controls"], work, options=options))
        if listed(shown, ident, kind):
            return
    failures.append("%s: three presses on the lower arrow at %d %d leave %s %d out of view" % (what, x, y, kind,
                                                                                              ident))


def help_leaves_split(qvprobe, work, lines, what, failures):
    """Help pressed in a wizard beside another window: the wizard alone on
    the screen (its Next >> at the bottom), holding the keys, its rows all
    shown and in reach."""
    out = screen(qvprobe, lines + ["dump controls -"], work)
    after = screen_runs.parse_screens("\n".join(out))[-1]
    shown = controls(out)
    nexts = [(c.left, c.top, c.right, c.bottom) for c in after.controls if c.kind == "button" and c.text == "Next >>"]
    if len(nexts) != 1 or nexts[0][3] < 400:
        failures.append("%s: the wizard stays in the split (Next >> at %s)" % (what, nexts))
    if not listed(shown, PROB_FIELD, "field"):
        failures.append("%s: the argument panel's prob field is not shown" % what)
    if after.focus is None or after.focus[0] != 1:
        failures.append("%s: the keys are not in the panel's first field (the focus: %s)" % (what, after.focus))
    found = [d for _, d in judges.judge_reach(after)]
    if found:
        failures.append("%s: the reach judge finds %s" % (what, found))


# The wizard's menu (its one title at the bar's left) and its second item,
# Keyboard.
KEYBOARD = ["tap 1900", "tick 2", "down 19 65", "up 19 65", "tick 2"]


def help_over_keyboard(qvprobe, work, name, options, failures):
    """Help pressed while the soft keyboard is up shows what Help alone
    shows, the keyboard gone, every row in reach."""
    start = ["launch STAT", "click 3201", "tick 2"]
    keyboard = screen_runs.parse_screens("\n".join(screen(qvprobe, start + KEYBOARD + ["dump controls"], work,
                                                         options=options)))[-1]
    if not any(w.kind == "popup" for w in keyboard.windows):
        failures.append("%s: the wizard menu's Keyboard shows no keyboard" % name)
        return
    alone = controls(screen(qvprobe, start + HELP + ["dump controls"], work, options=options))
    lines = screen(qvprobe, start + KEYBOARD + HELP + ["dump controls -"], work, options=options)
    after = screen_runs.parse_screens("\n".join(lines))[-1]
    if any(w.kind == "popup" for w in after.windows):
        failures.append("%s: the keyboard stays up beside the help box" % name)
    if controls(lines) != alone:
        failures.append("%s: Help over the keyboard shows %s, Help alone %s" % (name, controls(lines), alone))
    found = [d for _, d in judges.judge_reach(after)]
    if found:
        failures.append("%s: Help over the keyboard: the reach judge finds %s" % (name, found))


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        reach_by_lower_arrow(qvprobe, work, SHEET_ARGUMENTS + HELP, LANDSCAPE, PROB_FIELD, "field",
                             "landscape argument panel beside the sheet", failures)
        for what, tapped in (("", []), (" after a tap on the result", ["down 150 350", "up 150 350", "tick 2"])):
            help_leaves_split(qvprobe, work, SHEET_ARGUMENTS + tapped + HELP, "portrait Help beside the sheet" + what,
                              failures)
        reach_by_lower_arrow(qvprobe, work, ["launch STAT", "click 3211", "tick 2"] + HELP, LANDSCAPE,
                             CALCULATION_COMBO, "combo", "landscape start panel", failures)
        shown = controls(screen(qvprobe, ["launch STAT", "click 3201", "tick 2"] + HELP + ["dump controls"], work))
        for ident, kind in ((547, "combo"), (CALCULATION_COMBO, "combo"), (544, "radio"), (545, "radio")):
            if not listed(shown, ident, kind):
                failures.append("portrait start panel with help: %s %d not shown" % (kind, ident))
        if panel_bar(shown, 71) is not None:
            failures.append("portrait start panel with help: a scroll bar though its rows fit")
        for name, options in ORIENTATIONS:
            help_over_keyboard(qvprobe, work, name, options, failures)
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
