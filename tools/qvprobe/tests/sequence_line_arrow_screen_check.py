"""A line whose definition runs past it keeps its arrow keys whole at its
ends when the line is laid out at another width.

Sequence: a definition longer than its line, EXE; Type > a(n+2) with the
soft keyboard (the menu's Keyboard), whose rows take a scroll bar; Type >
a(n+1) a0, whose lines are laid out anew; a tap on the definition. Its
right arrow stands whole inside the line (before, it stayed where the wider
line had put it: a 5 px sliver in portrait, wholly cut away in landscape),
and a press on it scrolls the definition, which brings the left arrow.
Both orientations.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, run_in_both_orientations, tap  # noqa: E402

LEFT, RIGHT = 401, 402
ARROW_WIDTH = 18
TYPE_TWO_STARTS, TYPE_ONE_START = 3139, 3136
MENU = 1900
DEFINITION = 2501


def arrow(screen, ident):
    return next((c for c in screen.controls if c.id == ident and c.kind == "button"), None)


def check(probe, name, landscape, failures):
    lines = ["launch SEQ", "tick 2", "type 5674374394373854812356743743943738548123", "key 13", "tick 2",
             "click %d" % TYPE_TWO_STARTS, "tick 2"]
    screen, out = run(probe, lines, landscape)
    menu = next((c for c in screen.controls if c.id == MENU and c.kind == "menu"), None)
    if menu is None:
        failures.append("%s: no menu beside the bar's titles" % name)
        return
    # Keyboard is the pull-down's second item.
    lines += tap(*menu.centre()) + ["tick 2"] + tap(menu.left + 16, 65) + ["tick 2", "click %d" % TYPE_ONE_START,
                                                                            "tick 2"]
    screen, out = run(probe, lines, landscape, judged=True)
    if not any(w.kind == "popup" for w in screen.windows):
        failures.append("%s: the menu's Keyboard shows no keyboard" % name)
        return
    lines += tap(200, 110) + ["tick 2"]
    screen, out = run(probe, lines, landscape)
    right = arrow(screen, RIGHT)
    if right is None or right.right - right.left + 1 != ARROW_WIDTH:
        failures.append("%s: the definition's right arrow shows as %s, not %d px wide" % (name, right, ARROW_WIDTH))
        return
    screen, _ = run(probe, lines + tap(*right.centre()) + ["tick 2"], landscape)
    if arrow(screen, LEFT) is None:
        failures.append("%s: a press on the right arrow leaves the definition's start in view (no left arrow)"
                        % name)


if __name__ == "__main__":
    run_in_both_orientations(check)
