"""A combo box pressed by the pen keeps the focus shown on itself however
the pen is lifted: on its field, off the box, or outside the screen, after
a drag. With data present (the lived-in state, folders data, main and
work), in both orientations, on the dialogs that show a folder box:

- the closed box's field pressed and dragged off before the release: the
  dump names the box as the focus, where it is drawn, and Down steps its
  choice (before, the press left the box waiting for a release that went
  elsewhere: the arrows moved the focus along the hidden rows while the
  field kept showing main);
- the open list's row pressed and dragged outside the screen: the list
  closes with that row chosen and the box holds the focus;
- in each case the sweep's typing judge finds no keys gone nowhere after a
  marker and EXE.

Run: combo_press_released_off_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen_cases  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "9753"
# (application, the lines that open the window, the folder box).
WINDOWS = [
    # View Window > File > Open Data: no list in main, the folder box is
    # reached from the name box by Up.
    ("MAIN", ["click 1905", "tick 2", "click 1782", "tick 2"], 2083),
    # Elemora's View Window the same, from its frame.
    ("ELEMORA", ["click 1905", "tick 2", "click 1782", "tick 2"], 2083),
    # The Variable Manager's Current box.
    ("PROGRAM", ["click 1904", "tick 2"], 2502),
]
# (what the pen does, where it is lifted, the box's choice after it and
# Down). The field's press ends on the dialog beside the box or outside the
# screen; the open list's press on its last row (work) ends outside it.
STROKES = [
    ("field", "beside", "work"),
    ("field", "outside", "work"),
    ("row", "outside", None),
]


def parsed(lines):
    return screen_runs.parse_screens("\n".join(lines))


def box_of(shown, ident):
    return next((c for c in shown.controls if c.id == ident and c.kind == "combo"), None)


def stroke_lines(box, what, where):
    """The pen lines of a stroke on the closed box (its field) or on its
    list (opened by the arrow; the press on the list's last drawn row)."""
    field_y = (box.top + box.bottom) // 2
    end = (box.left - 40 if box.left > 50 else 2, box.bottom + 30) if where == "beside" else (157, -36)
    if what == "field":
        x = box.left + 30
        return ["down %d %d" % (x, field_y), "move %d %d" % (x, field_y + 1),
                "move %d %d" % end, "up %d %d" % end]
    arrow = box.right - 13
    # The rows are 24 pixels high from 31 below the box's top: the third
    # (work) of data, main, work.
    row_y = box.top + 31 + 2 * 24 + 12
    return ["down %d %d" % (arrow, field_y), "up %d %d" % (arrow, field_y), "tick 2",
            "down %d %d" % (arrow - 60, row_y), "move %d %d" % (arrow - 60, row_y + 1),
            "move %d %d" % end, "up %d %d" % end, "tick 2"]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    start = ["--start", os.path.abspath(sys.argv[2])]
    failures = []
    for options in ([], ["--landscape"]):
        where_shown = "landscape" if options else "portrait"
        openers = [["launch " + app] + opener + ["key 606", "tick 2", "dump controls"]
                   for app, opener, _ in WINDOWS]
        opened = screen_cases(qvprobe, openers, options + start)
        scripts, labels = [], []
        for (app, opener, ident), out in zip(WINDOWS, opened):
            box = box_of(parsed(out)[-1], ident)
            if box is None:
                failures.append("%s %s: no combo box %d" % (where_shown, app, ident))
                continue
            for what, where, stepped in STROKES:
                lines = openers[WINDOWS.index((app, opener, ident))][:-1] + stroke_lines(box, what, where)
                scripts.append(lines + ["dump controls " + MARKER, "type " + MARKER, "dump controls " + MARKER,
                                        "key 13", "tick 2", "dump controls " + MARKER])
                labels.append((app, ident, what, where, None))
                if stepped is not None:
                    scripts.append(lines + ["key 607", "tick 2", "dump controls"])
                    labels.append((app, ident, what, where, stepped))
        for (app, ident, what, where, stepped), out in zip(labels, screen_cases(qvprobe, scripts, options + start)):
            label = "%s %s %s pressed, lifted %s" % (where_shown, app, what, where)
            shown = parsed(out)
            if stepped is not None:
                box = box_of(shown[-1], ident)
                if box is None or box.text != stepped:
                    failures.append("%s: after Down the box shows %r, not %r" %
                                    (label, box.text if box else None, stepped))
                continue
            after, typed, entered = shown[-3:]
            box = box_of(after, ident)
            if what == "row" and (box is None or box.text != "work"):
                failures.append("%s: the box shows %r, not the row pressed (work)" %
                                (label, box.text if box else None))
            if box is None or after.focus is None or after.focus[0] != ident or after.focus_gone or \
                    after.focus[2] != (box.left, box.top, box.right, box.bottom):
                failures.append("%s: the focus shown is %s (gone %s), not the box %s" %
                                (label, after.focus, after.focus_gone, box))
            found = [d for _, d in judges.judge_typing(after, typed, entered, MARKER)]
            if found:
                failures.append("%s: the typing judge finds %s" % (label, found))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
