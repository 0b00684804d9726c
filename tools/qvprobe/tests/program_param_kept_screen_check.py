"""The Program loader's parameter field keeps what was typed and its caret
when a window or dialog the loader opens closes again, in both
orientations: `56` typed, a tool-bar button or a menu command, the window
it opened closed (its close box, Cancel or Escape), then `97` typed makes
`5697` with the caret shown after it. A tap on the field itself after the
focus was elsewhere still selects its whole text first, as any field's
first tap does."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

# (what opens a window, how it closes): tool-bar buttons by id, pressed by
# the pen where they are drawn; menu commands of the loader's frame.
CASES = [
    ("button 3001", "click 55"),   # the editor, closed by its close box
    ("button 3007", "click 1003"),  # New File, Cancel
    ("button 3008", "click 1003"),  # Open File, Cancel
    ("button 3002", "click 55"),   # the output console
    ("button 3003", "click 55"),   # Main's work area
    ("button 3005", "key 27"),     # the Variable Manager, Escape
    ("click 1905", "key 27"),      # View Window, Escape
    ("click 1911", "click 1003"),  # Basic Format, Cancel
]


def centre(found, ident, kind):
    c = next(c for c in found if c[0] == ident and c[1] == kind)
    return (c[2] + c[4]) // 2, (c[3] + c[5]) // 2


def tap(point):
    return ["down %d %d" % point, "up %d %d" % point]


def field_line(lines, marker):
    focus = next((line for line in lines[::-1] if line.startswith("focus ")), "")
    caret = next((line for line in lines[::-1] if line.startswith("caret ")), "")
    return focus.split(" ")[-1], caret.split(" ")[4:5] == ["shown"]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            start = ["launch PROGRAM", "tick 2"]
            found = controls(screen(qvprobe, start + ["dump controls"], work, options=options))
            field = centre(found, 0, "field")
            typed = start + tap(field) + ["type 56"]
            for opener, closer in CASES:
                kind, _, ident = opener.partition(" ")
                opens = tap(centre(found, int(ident), "button")) if kind == "button" else [opener]
                lines = screen(qvprobe, typed + opens + ["tick 4", closer, "tick 4", "type 97", "dump controls 97"],
                               work, options=options)
                text, shown = field_line(lines, "97")
                if text != "=5697" or not shown:
                    failures.append("%s: %s, then %s: the field holds %s, caret shown %s" %
                                    (where, opener, closer, text, shown))
            # The first tap on the field once the folder box had the focus.
            folder = centre(found, 3019, "combo")
            lines = screen(qvprobe, typed + tap(folder) + ["tick 2"] + tap(field) + ["type 9", "dump controls 9"],
                           work, options=options)
            text, _ = field_line(lines, "9")
            if text != "=9":
                failures.append("%s: a first tap on the field: it holds %s, not its text typed over" % (where, text))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
