"""A press on Numeric Solve's scroll bar while the graph below holds the
focus gives the keys back to the value line the user left, also when the
window, activated by the press, builds its lines again under the pen (Zoom >
Original changed the view variables behind it, so its values are read
afresh). The thumb holds the pen while the lines are made anew: the line the
keys return to at the release is the new one, and what the user typed into
it and did not enter stays there. Both orientations, pen and keys: after the
release the marker lands in that line after its text, and the sweep's typing
judge finds nothing."""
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
# (what is typed before the graph is shown, the text the line left holds,
# the line's top in portrait and in landscape). The graph comes by the tool
# bar's Graph button (61 45); with one variable the list fits portrait, so
# its bar shows in landscape alone.
CASES = [
    # The equation solved first (Solve > Execute), as the exerciser met it.
    (["type b", "click 3006"], "", {"landscape": 119}),
    # Ten variables, the third line's value typed and not entered.
    (["type a+b+c+d+e+f+g+h+i+j", "key 13", "key 607", "key 607", "type 5"], "5",
     {"portrait": 169, "landscape": 169}),
]


def bar_of(out):
    last = screen_runs.parse_screens("\n".join(out))[-1]
    return next((c for c in last.controls if c.kind == "scroll"), None)


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            where = "landscape" if options else "portrait"
            for typed_first, kept, tops in CASES:
                if where not in tops:
                    continue
                for zoom in (["click 3040"], []):
                    lines = ["launch NUMSOLVE"] + typed_first + ["down 61 45", "up 61 45"] + zoom
                    bar = bar_of(screen(qvprobe, lines + ["dump controls"], work, options=options))
                    if bar is None:
                        failures.append("%s %s: no scroll bar shown" % (where, lines))
                        continue
                    # The thumb lies at the top of the track, below the bar's up arrow.
                    x, y = (bar.left + bar.right) // 2, bar.top + 40
                    lines += ["down %d %d" % (x, y), "up %d %d" % (x, y)]
                    out = screen(qvprobe, lines + ["dump controls " + MARKER, "type " + MARKER,
                                                   "dump controls " + MARKER, "key 13", "tick 2",
                                                   "dump controls " + MARKER], work, options=options)
                    after, typed, entered = screen_runs.parse_screens("\n".join(out))[-3:]
                    name = "%s %s" % (where, " / ".join(lines))
                    # The line is found where it was (typing scrolls it into view).
                    if after.focus is None or after.focus[1] != "NumSolveString" or \
                            after.focus[2][1] != tops[where]:
                        failures.append("%s: after the release the focus is %s, not the line at %d" %
                                        (name, after.focus, tops[where]))
                    if typed.focus is None or typed.focus[3] != kept + MARKER:
                        failures.append("%s: after the marker the focus is %s, not a line holding %r" %
                                        (name, typed.focus, kept + MARKER))
                    found = [d for _, d in judges.judge_typing(after, typed, entered, MARKER)]
                    if found:
                        failures.append("%s: the typing judge finds %s" % (name, found))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
