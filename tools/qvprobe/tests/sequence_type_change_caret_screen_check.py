"""A recursion type chosen from the Type menu builds the Sequence editor's
lines anew; the line at the focused line's place takes the focus. Its caret
stays where the user left it only when the line holds the text the user
left: a line of the new type (another start value) takes it after its text.

Here the caret stands before a0's "34" (typed, then Left twice) when
Type > a(n+2) a1,a2 puts a1, holding 56, in a0's place: a 7 typed then
must follow 56. Before, the caret kept its place 0 and 7 went before the
stored value (756).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, run_in_both_orientations  # noqa: E402

TYPE_N1_A0, TYPE_N2_A1A2 = 3136, 3139
ENTER, UP, LEFT = 13, 606, 608
LINES = ["launch SEQ", "tick 2",
         # a(n+2) = 1, a1 = 56, both entered.
         "click %d" % TYPE_N2_A1A2, "tick 2", "type 1", "key %d" % ENTER, "tick 2",
         "type 56", "key %d" % ENTER, "tick 2",
         # a(n+1)'s a0 gets 34, the caret put before it by keys.
         "click %d" % TYPE_N1_A0, "tick 2", "key %d" % UP, "type 34", "key %d" % LEFT, "key %d" % LEFT, "tick 2",
         "click %d" % TYPE_N2_A1A2, "tick 2", "type 7"]


def check(probe, where, landscape, failures):
    screen, _ = run(probe, LINES, landscape=landscape, judged=True)
    if screen.focus is None:
        failures.append("%s: no field holds the focus after the type change" % where)
    elif screen.focus[3] != "567":
        failures.append("%s: 7 typed after the type change makes %r of a1's 56, not '567'" % (where, screen.focus[3]))


if __name__ == "__main__":
    run_in_both_orientations(check)
