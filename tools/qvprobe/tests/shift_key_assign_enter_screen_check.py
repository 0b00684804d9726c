"""Enter in Shift Key Assign's "Assign key to:" field moves on as in every
other dialog of rows: after a tap on the field (its text shown selected)
and a typed text, the first EXE hands the focus to the ready-made box
below it and the second is OK, which stores the text for the chosen key
(the dialog opened again shows it); with the text left as it is, the same
two Enters close the dialog. Both orientations, the field pressed where
the dialog draws it."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

FIELD = 961
READY_MADE = 962
TITLE = "Shift Key Assign"
# (what is typed into the field, the text the dialog opened again shows).
CASES = [("abc", "abc"), (None, "Copy")]


def front_title(lines):
    return next((line.split(" ", 7)[-1] for line in lines if line.startswith("window ")), None)


def focus_id(lines):
    return next((int(line.split(" ")[1]) for line in lines if line.startswith("focus ")), None)


def dumps(lines):
    """The output of each `dump controls -` (its lines up to the next)."""
    shown, current = [], None
    for line in lines:
        if line.startswith("screen "):
            current = []
            shown.append(current)
        elif current is not None:
            current.append(line)
    return shown


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            opened = screen(qvprobe, ["launch SYSTEM", "click 3109", "tick 2", "dump controls"], work, options=options)
            field = next(c for c in controls(opened) if c[0] == FIELD and c[1] == "field")
            x, y = (field[2] + field[4]) // 2, (field[3] + field[5]) // 2
            for typed, stored in CASES:
                script = ["launch SYSTEM", "click 3109", "tick 2", "down %d %d" % (x, y), "up %d %d" % (x, y),
                          "tick 2"]
                if typed is not None:
                    script.append("type " + typed)
                script += ["key 13", "tick 2", "dump controls -", "key 13", "tick 2", "dump controls -",
                           "click 3109", "tick 2", "dump", "key 27", "tick 2"]
                lines = screen(qvprobe, script, work, options=options)
                first, second = dumps(lines)[:2]
                if front_title(first) != TITLE or focus_id(first) != READY_MADE:
                    failures.append("%s %s: the first Enter leaves %s focused in %r, not the box %d below the field"
                                    % (where, typed, focus_id(first), front_title(first), READY_MADE))
                if front_title(second) == TITLE:
                    failures.append("%s %s: the second Enter leaves the dialog open" % (where, typed))
                if "field Assign key to: " + stored not in lines:
                    failures.append("%s %s: the dialog opened again does not show %r: %s"
                                    % (where, typed, stored, [line for line in lines if line.startswith("field")]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
