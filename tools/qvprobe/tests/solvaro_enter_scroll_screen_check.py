"""Solvaro 2: EXE that moves the focus to a line below the view scrolls that
line into view at once, with 20 pixels below it, in both orientations: a
work of 20 lines is read back, scrolled to its top by the scroll bar's up
arrow, a line near the bottom of the view is tapped and EXE pressed until
the focus passes the view's bottom; the caret, read from the LCD, stands
above the work area's bottom less 20 pixels, and the key typed next goes
to the focused line, after its text."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402
from solvaro_caret_screen_check import carets  # noqa: E402


def script(arrow, tap):
    lines = ["launch SOLV2", "tick 1"]
    for i in range(1, 21):
        lines += ["type x=%d" % i, "key 13", "key 13"]
    lines += ["menu", "launch SOLV2", "tick 1"]
    for _ in range(14):
        lines += ["down %d %d" % arrow, "up %d %d" % arrow]
    lines += ["down %d %d" % tap, "up %d %d" % tap, "dump"]
    lines += ["key 13"] * 5
    lines += ["dump", "dump controls", "snapshot enter.png", "type 5", "dump"]
    return lines


def check(qvprobe, options):
    with tempfile.TemporaryDirectory() as work:
        probe = screen(qvprobe, ["dump controls", "launch SOLV2", "tick 1", "dump controls"], work, options=options)
        bar = [tuple(map(int, l.split()[3:7])) for l in probe if re.match(r"control \d+ scroll ", l)]
        if not bar:
            sys.exit("%s: no scroll bar\n%s" % (options, "\n".join(probe)))
        left, top, right, bottom = bar[-1]
        lines = screen(qvprobe, script((left + 12, top + 12), (60, bottom - 25)), work, options=options)
        focus = [int(l.split("focus=")[1]) for l in lines if l.startswith("solvaro ")]
        if len(focus) != 3 or focus[1] != focus[0] + 5:
            sys.exit("%s: focus %s\n%s" % (options, focus, "\n".join(lines)))
        typed = "line %d 0 x=%d5" % (focus[1], focus[1] + 1)
        if typed not in lines:
            sys.exit("%s: missing %s\n%s" % (options, typed, "\n".join(lines)))
        _, _, rows = read_png(os.path.join(work, "enter.png"))
        shown = [c for c in carets(rows, 40, left, top, bottom) if c[2] + 20 <= bottom]
        if not shown:
            sys.exit("%s: no caret above the work area's bottom less 20 px (bottom %d): %s" %
                     (options, bottom, carets(rows, 40, left, top, len(rows))))


def main():
    qvprobe = sys.argv[1]
    check(qvprobe, [])
    check(qvprobe, ["--landscape"])
    print("ok")


if __name__ == "__main__":
    main()
