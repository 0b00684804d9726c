"""Graph & Table's slider pop-up (Dynamic Graph on y=a*x^2+b*x+c) closes
when a knob pressed there is dragged while the editor holds the keys (the
graph window comes in front and draws the sheet again): the keys then go
to the graph window, as after a plain tap on the knob, and an arrow key
scrolls the graph. Before, the focus the release was to give back went
with the pop-up and no focus was left: every key was lost. From the
lived-in state, both orientations.
Usage: graph_sliders_closed_under_pen_screen_check.py QVPROBE STATE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen_cases  # noqa: E402

# The sliders shown, then the editor's first line tapped and entered: the
# editor in front holds the keys, the pop-up stays open.
OPEN = ["launch GRAPH", "tick 2", "click 1030", "type a*x^2+b*x+c", "key 13", "tick 2", "click 3226", "tick 4",
        "down 90 110", "up 90 110", "tick 2", "key 13", "tick 2"]


def focus_of(lines):
    found = [line.split()[2] for line in lines if line.startswith("focus ")]
    return found[-1] if found else None


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        options = options + ["--start", state]
        shown = screen_cases(qvprobe, [OPEN + ["dump controls -"]], options)[0]
        rows = [c for c in controls(shown) if c[1] == "slider" and c[0] == 1]
        if not any(line.startswith("window popup") for line in shown) or not rows or focus_of(shown) != "MathWindowQV":
            failures.append("%s: no slider pop-up beside the editor holding the keys" % orientation)
            continue
        _, _, left, top, _, _ = rows[0]
        # The knob of a at 1 (of -10 to 10).
        x, y = left + 53, top + 7
        press = {
            "tap": ["down %d %d" % (x, y), "up %d %d" % (x, y)],
            "drag": ["down %d %d" % (x, y), "move %d %d" % (x + 25, y - 23), "up %d %d" % (x + 25, y - 23)],
        }
        names = list(press)
        outs = screen_cases(qvprobe, [OPEN + press[n] + ["tick 2", "dump controls -", "key 609", "tick 2",
                                                          "dump controls -"] for n in names], options)
        focus = {}
        for name, lines in zip(names, outs):
            cut = [i for i, line in enumerate(lines) if line.startswith("screen ")]
            if len(cut) < 2:
                failures.append("%s %s: no dumps" % (orientation, name))
                continue
            released, after_key = lines[cut[0]:cut[1]], lines[cut[1]:]
            if any(line.startswith("window popup") for line in released):
                failures.append("%s %s: the slider pop-up is still open" % (orientation, name))
            focus[name] = focus_of(released)
            if focus[name] is None:
                failures.append("%s %s: no focus is left" % (orientation, name))
            if "changed none" in after_key:
                failures.append("%s %s: Right changed nothing" % (orientation, name))
        if focus.get("drag") != focus.get("tap"):
            failures.append("%s: the drag leaves the keys with %s, the tap with %s" %
                            (orientation, focus.get("drag"), focus.get("tap")))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
