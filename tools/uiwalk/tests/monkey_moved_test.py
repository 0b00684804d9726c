#!/usr/bin/env python3
"""The exerciser's memory of the fields whose caret its own keys moved: the
Numeric Solver's equation, its caret put at the start by the run's key
602, is the same field when Main has opened above it and the window shows
in the frame's lower half (a marker at its start is then the run's own
doing), and so is a Differential Equation row a type change built again
further right and down with the caret kept where the run put it; another
line of the same kind and column holding other text is not, nor the row
built again with its caret elsewhere. A pen stroke, a caret key and a box answered (an error box puts the
caret at the error's position) may move a caret; a digit or EXE outside a
box does not. EXE in a notebook's text strip cuts its text at that caret:
the strip below holding the text after it, its caret at its start, is the
run's own doing too; a new empty strip, or one holding other text, is
not."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import monkey  # noqa: E402
import screen_runs  # noqa: E402

MOVED = """screen 528 320 0000000000000001
window frame 0 0 527 319 plain 
focus 3000 MathWindowQV 7 89 107 122 edit =x^(3)-2·x=5*a
caret 8 97 24 shown 3000 MathWindowQV 7 89 107 122 focus
fields 1 0
"""
# The same equation after Main opened above the solver and a graph window
# closed again.
MOVED_DOWN = MOVED.replace("7 89 107 122", "7 201 107 234").replace("8 97 24", "8 209 24")
# A line of the same kind in the same column holding other text.
OTHER = MOVED_DOWN.replace("=x^(3)-2·x=5*a", "=y+1")
# The Differential Equation editor's row, its caret put at the start by the
# run's key 602, built again by a type change with a wider prompt (y'= to
# xt=): the field moved right and down, the caret kept at its text's start.
ROW = """screen 528 320 0000000000000002
window frame 0 0 527 319 plain 
focus 2254 MathWindowQV 60 217 292 242 edit =921090614838892894509
caret 61 218 24 shown 2254 MathWindowQV 60 217 292 242 focus
fields 1 0
"""
ROW_REBUILT = ROW.replace("60 217 292 242", "67 228 299 254").replace("61 218 24", "68 229 24")
# The same row rebuilt with its caret put elsewhere than the run left it.
ROW_CARET_ELSEWHERE = ROW_REBUILT.replace("68 229 24", "299 229 24")

# A notebook's text strip before EXE (the run's pen put the caret after the
# u) and the strip below after it.
STRIP = """screen 320 528 0000000000000002
window frame 0 0 319 527 plain 
focus 2202 NotebookTextMathWindow 7 71 231 97 edit =augment(unitV(5454diff(a
caret 102 72 24 shown 2202 NotebookTextMathWindow 7 71 231 97 focus
fields 1 0
"""
STRIP_CUT = """screen 320 528 0000000000000003
window frame 0 0 319 527 plain 
focus 2202 NotebookTextMathWindow 7 98 137 124 edit =nitV(5454diff(a
caret 8 99 24 shown 2202 NotebookTextMathWindow 7 98 137 124 focus
fields 1 0
"""


def keys(text):
    return monkey.moved_keys(screen_runs.parse_screens(text)[-1])


def cut_off(before, after):
    return monkey.cut_off(screen_runs.parse_screens(before)[-1], screen_runs.parse_screens(after)[-1])


def main():
    moved = keys(MOVED)
    failures = []
    if not keys(MOVED_DOWN) & moved:
        failures.append("the equation moved to the lower half is not known as the field the run moved")
    if keys(OTHER) & moved:
        failures.append("another line of the same kind and column is taken for the field the run moved")
    row = keys(ROW)
    if not keys(ROW_REBUILT) & row:
        failures.append("the row built again, moved both ways with the caret kept, is not known as the field the "
                        "run moved")
    if keys(ROW_CARET_ELSEWHERE) & row:
        failures.append("the row built again with its caret put elsewhere is taken for the field the run moved")
    # (event lines, fed while a box was in front, may move a caret)
    for event, in_box, wanted in ((["key 13"], True, True), (["key 13"], False, False), (["type 7"], False, False),
                                  (["down 10 10", "up 10 10"], False, True), (["key 608"], False, True)):
        if monkey.may_move_caret(event, in_box) != wanted:
            failures.append("%s%s: may move a caret: %s, not %s" % (event, " in a box" if in_box else "",
                                                                     not wanted, wanted))
    for after, wanted, what in ((STRIP_CUT, True, "the strip holding the text after the caret"),
                                (STRIP, False, "the same strip"),
                                (STRIP_CUT.replace("=nitV(5454diff(a", "="), False, "a new empty strip"),
                                (STRIP_CUT.replace("=nitV(5454diff(a", "=nitV(77"), False, "a strip of other text")):
        if cut_off(STRIP, after) != wanted:
            failures.append("after EXE %s is%s taken for the part cut off at the run's caret" %
                            (what, "" if not wanted else " not"))
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
