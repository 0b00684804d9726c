"""A math field of Geometry's dialogs (General Transform's matrix and
column, Translation's column, the Text dialog's box) whose content grows
past its view gains a scroll bar, and the pen scrolls the content with it:
in both orientations, from the lived-in state (a drawing to transform),
typed text wider than the field shows a bar inside the field, the reach
judge finds nothing past the view without a bar, and presses on the bar's
arrows move the typed content (its caret) sideways."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

LONG = "9703945812345678901234567890123456789012345"
# (what is tested, the command that opens the dialog).
CASES = [
    ("General Transform's matrix", 2126),
    ("Translation's column", 2129),
    ("the Text dialog's box", 2040),
]


def last(lines):
    return screen_runs.parse_screens("\n".join(lines))[-1]


def caret_x(page):
    return page.caret[0] if page.caret is not None else None


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    start = os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            for name, command in CASES:
                opened = ["launch GEOM", "click %d" % command, "tick 2", "type " + LONG, "tick 2"]
                page = last(screen(qvprobe, opened + ["dump controls M"], work, options=options + ["--start", start]))
                what = "%s, %s" % (name, where)
                wide = [o for o in page.overflows if o.cls == "ScrollableMathWindowQV" and o.axis == "h"]
                if not wide:
                    failures.append("%s: the typed text does not run past the field" % what)
                    continue
                field = wide[0]
                found = [key for key, _ in judges.judge_reach(page) if "ScrollableMathWindowQV" in key]
                if found:
                    failures.append("%s: %s" % (what, found))
                bars = [c for c in page.controls if c.kind == "scroll" and field.left <= c.left and
                        c.right <= field.right and field.top <= c.top and c.bottom <= field.bottom]
                if not bars:
                    failures.append("%s: no scroll bar in the field %s" % (what, (field.left, field.top, field.right,
                                                                                  field.bottom)))
                    continue
                bar = bars[0]
                y = bar.centre()[1]
                xs = [caret_x(page)]
                lines = list(opened)
                for x in (bar.left + 8, bar.left + 8, bar.right - 8, bar.right - 8):
                    lines += ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]
                    xs.append(caret_x(last(screen(qvprobe, lines + ["dump controls M"], work,
                                                  options=options + ["--start", start]))))
                if None in xs or len(set(xs)) < 2:
                    failures.append("%s: the bar's arrows leave the content where it was (caret x %s)" % (what, xs))
    for line in failures:
        print("FAIL " + line)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
