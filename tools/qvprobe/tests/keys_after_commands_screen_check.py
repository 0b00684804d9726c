"""Where the keys go after a command, a dialog's answer or a press that
presses nothing, by the pen and keys from a fresh and the lived-in state:
- 3D Graph: the graph opened, its View Window answered with OK, its Text
  and z-Cal prompts cancelled, Zoom In and ReDraw, and (fresh) the
  "No Item(s) Checked" box answered: the picture holds the keys (the
  window beside its input line held them before, and the judges could not
  tell them from keys gone nowhere), and Right turns the picture (theta
  20 becomes 10); a tap in the input line keeps the keys there after the
  View Window's OK;
- DE Graph's View Window: a tap on the xmin prompt (and a press on it
  dragged off the dialog) leaves the keys in xmin (the fields' window took
  the focus, and 9753 went nowhere); a press on the dialog's margin
  beside its rows (and one released off the screen) while the Field box
  holds the keys leaves them there: Down chooses None (the dialog took the
  focus and gave it to the fields' window); a page shown by its tab or
  Left gives its first control the keys, also when the dialog opened on
  the other page (the page's window of rows kept them, and 9753 went
  nowhere);
- Geometry's Function dialog: a tap beside its row leaves the keys in the
  field typed in (the same fields' window);
- DE Graph's IC editor (lived in): the second condition's check box pressed
  puts the caret after its xi text (2 became 97532), and Delete Line leaves
  the caret after the next condition's text;
- DE Graph's Graph Editor (fresh): Delete Line on its one line keeps the
  keys in the line built again (no focus was left).
Usage: keys_after_commands_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen_cases  # noqa: E402

GRAPH3D = ["launch 3DGRAPH", "tick 2", "click 3101", "tick 5"]
# After the command: who holds the keys, then Right, and the angles read.
TURNS = ["tick 2", "dump controls -", "key 609", "tick 2", "dump"]
PICTURE = ["focus 0 Picture3DWindow *", "graph3d mode=0 theta=10 *"]
DE_VIEW = ["launch DIFFEQ", "tick 2", "click 1905", "tick 5"]
IC_EDITOR = ["launch DIFFEQ", "tick 2", "click 3097", "tick 5", "click 209", "tick 5"]
GRAPH_EDITOR = ["launch DIFFEQ", "tick 2", "click 3097", "tick 5", "click 208", "tick 5"]
TYPED = ["tick 2", "type 9753", "tick 2", "dump"]
# The xmin prompt's centre and a point beside the dialog, by orientation.
PROMPT = {"portrait": (38, 74, 0, 508), "landscape": (142, 74, 101, 314)}
# The Field box's centre and a point of the dialog's margin left of its rows.
FIELD_BOX = {"portrait": (245, 203, 5, 300), "landscape": (349, 203, 109, 150)}
CHOSEN = ["tick 2", "key 607", "tick 2", "dump"]
# The Window and Solutions tabs, by orientation.
TABS = {"portrait": ((40, 46), (110, 46)), "landscape": ((144, 46), (214, 46))}
PHASE_VIEW = ["launch DIFFEQ", "tick 2", "click 2258", "tick 2", "click 1905", "tick 5"]
REOPENED = ["tick 2", "click 1003", "tick 2", "click 1905", "tick 5"]


def pen(x, y, to=None):
    if to is None:
        return ["down %d %d" % (x, y), "up %d %d" % (x, y)]
    return ["down %d %d" % (x, y), "move %d %d" % (to[0], y), "move %d %d" % to, "up %d %d" % to]


# name, state (fresh or lived), orientations, lines (a function of the
# orientation), the lines looked for in order.
CASES = [
    ("3D opened", "lived", ("portrait",), lambda o: GRAPH3D + TURNS, PICTURE),
    ("3D View Window OK", "lived", ("portrait",), lambda o: GRAPH3D + ["click 3004", "tick 3", "click 1002"] + TURNS,
     PICTURE),
    ("3D Text cancelled", "lived", ("portrait",), lambda o: GRAPH3D + ["click 3021", "tick 3", "click 1003"] + TURNS,
     PICTURE),
    ("3D z-Cal cancelled", "lived", ("portrait",), lambda o: GRAPH3D + ["click 3068", "tick 3", "click 1003"] + TURNS,
     PICTURE),
    ("3D Zoom In", "lived", ("portrait",), lambda o: GRAPH3D + ["click 3037"] + TURNS,
     ["focus 0 Picture3DWindow *", "graph3d mode=0 theta=10 phi=70 scale=30 *"]),
    ("3D ReDraw", "lived", ("portrait",), lambda o: GRAPH3D + ["click 3014"] + TURNS, PICTURE),
    ("3D no item checked", "fresh", ("portrait",), lambda o: GRAPH3D + ["key 13", "tick 2", "dump controls -"],
     ["focus 0 Picture3DWindow *"]),
    ("3D input line kept", "lived", ("portrait",),
     lambda o: GRAPH3D + pen(200, 484) + ["tick 2", "type 5", "click 3004", "tick 3", "click 1002"] + TYPED,
     ["input 59753"]),
    ("DE View Window prompt", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*PROMPT[o][:2]) + TYPED, ["row xmin 9753"]),
    ("DE View Window prompt dragged off", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*PROMPT[o][:2], to=PROMPT[o][2:]) + TYPED, ["row xmin 9753"]),
    ("DE View Window margin beside the Field box", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*FIELD_BOX[o][:2]) + pen(*FIELD_BOX[o][2:]) + CHOSEN, ["row Field None"]),
    ("DE View Window margin released off the screen", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*FIELD_BOX[o][:2]) + pen(*FIELD_BOX[o][2:], to=(FIELD_BOX[o][2], 600)) + CHOSEN,
     ["row Field None"]),
    ("DE View Window Solutions tab", "fresh", ("portrait", "landscape"),
     lambda o: PHASE_VIEW + pen(*TABS[o][1]) + TYPED, ["page 1", "row t0 9753"]),
    ("DE View Window reopened on Solutions, Window tab", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*TABS[o][1]) + REOPENED + pen(*TABS[o][0]) + TYPED, ["page 0", "row xmin 9753"]),
    ("DE View Window reopened on Solutions, Left", "fresh", ("portrait", "landscape"),
     lambda o: DE_VIEW + pen(*TABS[o][1]) + REOPENED + ["key 608"] + TYPED, ["page 0", "row xmin 9753"]),
    ("Geometry Function dialog margin", "fresh", ("portrait",),
     lambda o: ["launch GEOM", "tick 2", "click 2135", "tick 3", "type t"] + pen(11, 108) + ["tick 2", "type 9", "dump"],
     ["row 1 - |xt= t9|*"]),
    ("DE IC check box", "lived", ("portrait",), lambda o: IC_EDITOR + pen(18, 210) + TYPED,
     ["row 2 0 Initial Condition 2|xi= 29753|yi= 0"]),
    ("DE IC Delete Line", "lived", ("portrait", "landscape"), lambda o: IC_EDITOR + ["click 1029"] + TYPED,
     ["row 1 1 Initial Condition 1|xi= 29753|yi= 0"]),
    ("DE Graph Editor Delete Line", "fresh", ("portrait", "landscape"),
     lambda o: GRAPH_EDITOR + ["click 1029"] + TYPED, ["row 1 0 f(x) 1|y= 9753"]),
]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        for state, start in (("fresh", []), ("lived", ["--start", lived])):
            cases = [c for c in CASES if c[1] == state and orientation in c[2]]
            if not cases:
                continue
            outputs = screen_cases(qvprobe, [c[3](orientation) for c in cases], flags + start)
            for (name, _, _, _, patterns), lines in zip(cases, outputs):
                lost = first_missing(lines, patterns)
                if lost is not None or any(line.startswith("error line=") for line in lines):
                    shown = [line for line in lines if line.startswith(("focus", "graph3d", "input", "row", "error"))]
                    failures.append("%s %s: missing %s in %s" % (orientation, name, lost, shown))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
