"""Dialogs that refuse an empty field, by the pen and the keys, in both
orientations: Sequence Table Input with its Start emptied takes EXE in
Start (the focus moves on to End), EXE in End and Enter (its OK) and stays
open with no message, and OK by the pen the same; with a number typed in
Start the pen's OK closes it. Geometry's Function dialog in its Parametric
form keeps EXE in its empty x(t) line (the focus stays there), and OK by
the pen, or Enter on it after the other lines, answers "Please enter a
value"."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, first_missing, screen  # noqa: E402

SETTLE = "tick 4"
ENTERS = ["key 13", "tick 2"] * 3


def centre_of(qvprobe, work, options, lines, ident):
    """Pen lines pressing the centre of control ident as the script's
    screen shows it."""
    for c in controls(screen(qvprobe, lines + [SETTLE, "dump controls"], work, options=options)):
        if c[0] == ident and c[1] == "button":
            x, y = (c[2] + c[4]) // 2, (c[3] + c[5]) // 2
            return ["down %d %d" % (x, y), "up %d %d" % (x, y)]
    raise SystemExit("no button %d after %r" % (ident, lines))


def boxes(lines):
    return [line for line in lines if line.startswith("box ") or line.startswith("window box ")]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            name = " ".join(options) or "portrait"
            # Sequence Table Input opened by its tool bar button, Start
            # emptied.
            start = ["launch SEQ", SETTLE]
            opened = start + centre_of(qvprobe, work, options, start, 3006) + [SETTLE]
            emptied = opened + ["key 8"] * 4
            ok = centre_of(qvprobe, work, options, emptied, 1002)
            lines = screen(qvprobe, emptied + ENTERS + ["dump"] + ok + [SETTLE, "dump controls", "dump"], work,
                           options=options)
            wanted = ["input title=Sequence Table Input", "field 3000 text=", "field 3001 text=5",
                      "screen *", "window dialog *", "input title=Sequence Table Input", "field 3000 text="]
            missing = first_missing(lines, wanted)
            if missing is not None or boxes(lines):
                failures.append("%s: Sequence Table Input with Start empty: no line %r or a box\n%s"
                                % (name, missing, "\n".join(lines)))
            lines = screen(qvprobe, emptied + ["type 2"] + ok + [SETTLE, "dump controls"], work, options=options)
            if any(line.startswith("window dialog ") for line in lines):
                failures.append("%s: Sequence Table Input with Start 2: OK leaves it open\n%s"
                                % (name, "\n".join(lines)))
            # Geometry's Function dialog, Parametric form.
            opened = ["launch GEOM", SETTLE, "click 2135", SETTLE]
            ok = centre_of(qvprobe, work, options, opened, 1002)
            lines = screen(qvprobe, opened + ENTERS + ["dump"] + ok + [SETTLE, "dump"], work, options=options)
            wanted = ["dialog Function", "combo 1 Parametric", "row 1 - |xt: |yt: |tmin= 0|tmax= 1", "focus 1 0",
                      "box ERROR!: Please enter a value"]
            missing = first_missing(lines, wanted)
            if missing is not None:
                failures.append("%s: Function, Parametric, x(t) empty: no line %r\n%s"
                                % (name, missing, "\n".join(lines)))
            # Down past x(t) to y(t), t typed, EXE through the range to the
            # dialog: its Enter (OK) answers the same, and the box's Enter
            # gives x(t) the focus.
            lines = screen(qvprobe, opened + ["key 607", "type t"] + ENTERS + ["dump", "key 13", "tick 2", "dump",
                                                                                  "key 13", "tick 2", "dump"],
                           work, options=options)
            wanted = ["row 1 - |xt: |yt= t|tmin= 0|tmax= 1", "box ERROR!: Please enter a value", "focus 1 0"]
            missing = first_missing(lines, wanted)
            if missing is not None:
                failures.append("%s: Function, Parametric, x(t) empty, Enter on OK: no line %r\n%s"
                                % (name, missing, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
