"""A closed combo box shows the focus its selected row holds (the kit gives
a list's selected row the focus; closed, the box's rows wait undrawn below
its field, which is drawn in its focused look). In both orientations, on
windows that open with a combo box focused or leave one focused (its rows
refilled among them): `dump controls` names the box as the focus, where it
is drawn, and says nothing of a focus gone; Down steps the box's choice;
and the sweep's typing judge finds no keys gone nowhere after a marker and
EXE."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "9753"
# (application, the lines that open the window, the combo box holding the
# focus, its choice after Down).
CASES = [
    # System > Shift Keys: the Key box, the dialog's first row.
    ("SYSTEM", ["click 3109", "tick 2"], 960, "x"),
    # View Window > File > Open File on a fresh state: no list in main, so
    # the folder box holds the focus.
    ("MAIN", ["click 1905", "tick 2", "click 1782", "tick 2"], 2083, "library"),
    # Graph & Table's File > Open Graph Memory the same.
    ("GRAPH", ["click 3141", "tick 2"], 2083, "library"),
    # The Program loader's folder list opened by its arrow, then the tool
    # bar's scroll arrow pressed: the list closes, the box keeps the focus.
    ("PROGRAM", ["tick 2", "arrow 3019", "tick 4", "press 101", "tick 4"], 3019, "library"),
    # The same box after Edit > Clear All and OK: the refill of its rows
    # keeps the focus with the box.
    ("PROGRAM", ["tick 2", "arrow 3019", "tick 4", "press 101", "tick 4", "click 3000", "tick 2", "key 13",
                 "tick 2"], 3019, "library"),
]


def control_at(lines, ident, kind):
    return next(c for c in screen_runs.parse_screens("\n".join(lines))[-1].controls if c.id == ident and c.kind == kind)


def expand(qvprobe, work, options, app, opener):
    """The opener's lines with `arrow ID` (a combo box's arrow) and `press
    ID` (a button's centre) made pen taps where the window draws them."""
    lines = ["launch " + app]
    for line in opener:
        what, _, ident = line.partition(" ")
        if what in ("arrow", "press"):
            c = control_at(screen(qvprobe, lines + ["dump controls"], work, options=options), int(ident),
                           "combo" if what == "arrow" else "button")
            x, y = (c.right - 13, c.centre()[1]) if what == "arrow" else c.centre()
            lines += ["down %d %d" % (x, y), "up %d %d" % (x, y)]
        else:
            lines.append(line)
    return lines


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            for app, opener, ident, stepped in CASES:
                lines = expand(qvprobe, work, options, app, opener)
                out = screen(qvprobe, lines + ["dump controls " + MARKER, "type " + MARKER,
                                               "dump controls " + MARKER, "key 13", "tick 2",
                                               "dump controls " + MARKER], work, options=options)
                after, typed, entered = screen_runs.parse_screens("\n".join(out))[-3:]
                box = next((c for c in after.controls if c.id == ident and c.kind == "combo"), None)
                if box is None or after.focus is None or after.focus[0] != ident or after.focus_gone or \
                        after.focus[2] != (box.left, box.top, box.right, box.bottom):
                    failures.append("%s %s: the focus shown is %s (gone %s), not the combo box %s" %
                                    (where, app, after.focus, after.focus_gone, box))
                found = [d for _, d in judges.judge_typing(after, typed, entered, MARKER)]
                if found:
                    failures.append("%s %s: the typing judge finds %s" % (where, app, found))
                down = screen(qvprobe, lines + ["key 607", "tick 2", "dump controls"], work, options=options)
                if control_at(down, ident, "combo").text != stepped:
                    failures.append("%s %s: Down leaves the box on %r" %
                                    (where, app, control_at(down, ident, "combo").text))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
