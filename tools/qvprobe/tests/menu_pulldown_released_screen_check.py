"""A menu bar's pull-down the pen leaves open with nothing highlighted takes
the keys, by the pen and keys in both orientations (the View Window's
Memory menu, whose first item is Auto and whose Picture is disabled):
- its title pressed, dragged down onto the disabled Picture and released:
  Enter goes into the pull-down (Auto highlighted), Enter again chooses
  Auto;
- the same drag released beside the pull-down, over the dialog's fields:
  Down highlights Auto, Enter chooses it;
- its title tapped, then the disabled Picture tapped: Enter, Enter chooses
  Auto.
Each case ends with the pull-down closed and every range field showing
Auto; the pull-down stayed open and every key was dropped before.
Usage: menu_pulldown_released_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# The Memory title, its disabled Picture item and a field beside the
# pull-down, by orientation.
AT = {
    "portrait": {"title": (36, 44), "picture": (36, 90), "beside": (200, 150)},
    "landscape": {"title": (185, 44), "picture": (185, 90), "beside": (350, 110)},
}
OPENED = ["launch GRAPH", "tick 2", "click 1905", "tick 3"]


def drag(o, to):
    (x, y), (tx, ty) = AT[o]["title"], AT[o][to]
    return ["down %d %d" % (x, y), "move %d %d" % (x, y + 1), "move %d %d" % (tx, ty), "up %d %d" % (tx, ty)]


def tap(o, where):
    return ["down %d %d" % AT[o][where], "up %d %d" % AT[o][where]]


def keys(*codes):
    lines = ["tick 2"]
    for code in codes:
        lines += ["key %d" % code, "tick 2"]
    return lines + ["dump"]


CASES = [
    ("dragged onto the disabled item", lambda o: OPENED + drag(o, "picture") + keys(13, 13)),
    ("dragged beside the pull-down", lambda o: OPENED + drag(o, "beside") + keys(607, 13)),
    ("disabled item tapped", lambda o: OPENED + tap(o, "title") + tap(o, "picture") + keys(13, 13)),
]


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        outputs = screen_cases(qvprobe, [c[1](orientation) for c in CASES], flags)
        for (name, _), lines in zip(CASES, outputs):
            starts = [i for i, line in enumerate(lines) if line.startswith("dialog ")]
            tail = lines[starts[-1]:] if starts else []
            fields = [line.split(" ", 3)[3] for line in tail if line.startswith("field ") and line.count(" ") >= 3]
            still_open = any(line.startswith("pulldown") for line in lines)
            errors = [line for line in lines if line.startswith("error line=")]
            if still_open or not fields or fields[0] != "Auto" or errors:
                failures.append("%s %s: the keys must choose Auto (pull-down open %s, fields %s) %s" %
                                (orientation, name, still_open, fields[:2], errors))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
