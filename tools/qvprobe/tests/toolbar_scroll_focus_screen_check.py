"""A press on a tool bar's scroll bar leaves the keys where they were: in
Geometry's animation tool bar (an animation made, its panel shown by the
panel button), a tap on the bar's track, its arrows and its thumb keeps
the focus with the drawing window, in both orientations; `dump controls`
names the drawing window as the focus after each press, with no pen held
down."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen  # noqa: E402
import screen_runs  # noqa: E402

# An animation of a point on a circle, as the lived-in state makes it, and
# the tool bar's animation panel shown.
OPENER = ["launch GEOM", "tick 2", "click 2143", "click 2049", "down 66 282", "up 66 282", "down 253 282",
          "up 253 282", "tick 2", "click 2122", "tick 2"]
SCROLL_ID = 2015


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            first = screen_runs.parse_screens("\n".join(screen(qvprobe, OPENER + ["dump controls -"], work,
                                                               options=options)))[-1]
            bar = next((c for c in first.controls if c.id == SCROLL_ID and c.kind == "scroll"), None)
            if bar is None or first.focus is None:
                failures.append("%s: no animation scroll bar (%s) or no focus (%s)" % (where, bar, first.focus))
                continue
            y = (bar.top + bar.bottom) // 2
            # The left arrow, the track's middle, the right arrow.
            for x in (bar.left + 8, (bar.left + bar.right) // 2, bar.right - 8):
                out = screen(qvprobe, OPENER + ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2",
                                                "dump controls -"], work, options=options)
                after = screen_runs.parse_screens("\n".join(out))[-1]
                if after.focus is None or after.focus[:2] != first.focus[:2] or after.pendown:
                    failures.append("%s: after a press at %d %d the focus is %s (pen down %s), not %s" %
                                    (where, x, y, after.focus, after.pendown, first.focus[:2]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
