"""The catalog keyboard's category box takes the keys only while the pen or
its open list works it: however it closes (a row chosen, a press on its
prompt lifted there, off the box or outside the screen, a row pressed and
dragged off the screen), typed keys, the catalog's entries and INPUT go to
the field the catalog types into. Differential Calculus on the lived-in
state, in both orientations (before, the box's hidden list kept the focus:
the keys and the catalog's entries went nowhere).

Run: catalog_category_box_focus_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen_cases  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "9753"
FIELD = 3317  # Differential Calculus's function line
# The keypad shown, then its tab list stepped down to the catalog (two
# steps upright, five on the landscape keypad, whose tabs start at Number).
OPEN = {"portrait": ["launch DIFFCALC", "tick 2", "signal 46", "tick 2"] + ["click 1011"] * 2,
        "landscape": ["launch DIFFCALC", "tick 2", "signal 46", "tick 2"] + ["click 1011"] * 5}
# The catalog list's first entry.
FIRST_ENTRY = {"portrait": (90, 332), "landscape": (200, 224)}
# (what the pen does; the text the field holds at the end, after the
# marker, or None to judge the marker alone). `arrow` is the box's open
# button, `prompt` its field, `row N` the open list's row N (from 0).
STROKES = [
    ("a press on the prompt lifted there", ["down prompt", "up prompt"], None),
    ("a press on the prompt lifted outside the screen", ["down prompt", "move off", "up off"], None),
    ("a press on the prompt lifted beside the box", ["down prompt", "move beside", "up beside"], None),
    ("a row pressed and lifted outside the screen", ["down arrow", "up arrow", "tick 2", "down row 3",
                                                       "move off", "up off", "tick 2"], None),
    # Func chosen, then the list's first entry tapped: Func's abs( goes
    # into the line after the marker.
    ("Func chosen", ["down arrow", "up arrow", "tick 2", "down row 1", "up row 1", "tick 2"], "abs("),
]


def points(arrow):
    """Where the strokes' words lie, from the box's open button."""
    middle = (arrow.top + arrow.bottom) // 2
    return {"arrow": (arrow.left + 12, middle), "prompt": (arrow.left - 40, middle), "off": (157, -36),
            "beside": (arrow.left - 130, middle + 10)}


def expand(stroke, arrow):
    at = points(arrow)
    lines = []
    for line in stroke:
        what, _, where = line.partition(" ")
        if what not in ("down", "move", "up"):
            lines.append(line)
            continue
        if where.startswith("row "):
            # The list's rows are 18 pixels high from 1 below the field.
            x, y = arrow.left - 40, arrow.bottom + 1 + 18 * int(where[4:]) + 9
        else:
            x, y = at[where]
        lines.append("%s %d %d" % (what, x, y))
    return lines


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    start = ["--start", os.path.abspath(sys.argv[2])]
    failures = []
    for where_shown, opener in OPEN.items():
        options = (["--landscape"] if where_shown == "landscape" else []) + start
        shown = screen_runs.parse_screens("\n".join(screen_cases(qvprobe, [opener + ["dump controls"]], options)[0]))
        arrow = next((c for c in shown[-1].controls if c.id == 1000 and c.kind == "button"), None)
        if arrow is None or not any(c.text == "INPUT" for c in shown[-1].controls):
            failures.append("%s: the catalog with its category box is not shown" % where_shown)
            continue
        scripts = []
        for _, stroke, entry in STROKES:
            tail = ["dump controls " + MARKER, "type " + MARKER, "dump controls " + MARKER, "key 13", "tick 2",
                    "dump controls " + MARKER]
            if entry is not None:
                tail = ["type " + MARKER, "down %d %d" % FIRST_ENTRY[where_shown],
                        "up %d %d" % FIRST_ENTRY[where_shown], "tick 2", "dump controls -"]
            scripts.append(opener + ["dump controls " + MARKER] + expand(stroke, arrow) + tail)
        for (label, _, entry), out in zip(STROKES, screen_cases(qvprobe, scripts, options)):
            label = "%s, %s" % (where_shown, label)
            screens = screen_runs.parse_screens("\n".join(out))
            if entry is not None:
                text = screens[-1].focus[3] if screens[-1].focus else None
                if screens[-1].focus is None or screens[-1].focus[0] != FIELD or \
                        not (text or "").endswith(MARKER + entry):
                    failures.append("%s: the field holds %r (focus %s), not the marker and %s" %
                                    (label, text, screens[-1].focus, entry))
                continue
            after, typed, entered = screens[-3:]
            # A stroke that leaves no list open gives the keys back at once:
            # nothing holds them for now.
            if "row pressed" not in label and (after.focus is None or after.focus[0] != FIELD or after.pulldown or
                                               after.keyholder is not None):
                failures.append("%s: after the stroke the focus is %s (held for now: %s %s)" %
                                (label, after.focus, after.pulldown, after.keyholder))
            if typed.focus is None or typed.focus[0] != FIELD or MARKER not in (typed.focus[3] or ""):
                failures.append("%s: the marker went to %s, not the function line" % (label, typed.focus))
            found = [d for _, d in judges.judge_typing(after, typed, entered, MARKER)]
            if found:
                failures.append("%s: the typing judge finds %s" % (label, found))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
