"""The View Window's keys while fields show Auto, by the pen and keys in
both orientations: a field showing Auto drops every key, so the dialog
holds them instead and EXE is its OK:
- opened with Auto on (Graph & Table, and Financial's own menu): EXE
  closes it, also after its rows were scrolled down by the bar (the xmin
  field kept the focus out of view, and the keys went nowhere);
- Auto turned on, then a tap on the xmin field showing Auto: the tap
  presses nothing and EXE still closes the dialog (the tap gave the field
  the keys, and EXE was dropped);
- x-log ticked (its check box, the Scale menu in landscape) while the x
  scale field held the keys: EXE answers (the range refused for a log axis)
  instead of being dropped in the field now showing Auto;
- a log switch ticked and unticked while another field holds the keys:
  ticked, the field keeps its text and selection (5 typed replaces it,
  where it landed before it at a hidden caret: 54.6); unticked, it shows
  its value selected and 7 typed replaces it (74.6 before).
Usage: view_window_auto_keys_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402


def opened(app):
    return ["launch " + app, "tick 2", "click 1905", "tick 3"]


def auto_on_at_start(app):
    return opened(app) + ["click 1780", "tick 2", "click 1002", "tick 2", "click 1905", "tick 3"]


def pen(point):
    return ["down %d %d" % point, "up %d %d" % point]


# The xmin and x scale fields, the scroll bar's track near its end and the
# x-log switch, by orientation.
AT = {
    "portrait": {"xmin": (150, 99), "xscale": (150, 142), "track": (300, 220), "xlog": pen((30, 74)),
                 "other": (150, 208)},
    "landscape": {"xmin": (250, 70), "xscale": (250, 113), "track": (405, 120), "xlog": ["click 2500"],
                  "other": (250, 90)},
}
EXE = ["tick 2", "type 5", "key 13", "tick 2", "dump controls -"]

# The other field of each orientation: ymax in portrait, xmax in landscape
# (row 5 and row 1 of the dump).
OTHER_ROW = {"portrait": 5, "landscape": 1}
TOGGLED = ["tick 2", "type 5", "tick 2", "dump"]

# name, lines (a function of the orientation), what must follow: EXE closes
# the dialog, or answers with a box in front of it; or the other field
# holds the texts typed after the switch was ticked and then unticked.
CASES = [
    ("Auto on at the start", lambda o: auto_on_at_start("GRAPH") + EXE, "closes"),
    ("Auto on at the start, Financial", lambda o: auto_on_at_start("FINANCE") + EXE, "closes"),
    ("Auto on at the start, rows scrolled down", lambda o: auto_on_at_start("GRAPH") + pen(AT[o]["track"]) + EXE,
     "closes"),
    ("Auto turned on, xmin tapped", lambda o: opened("GRAPH") + ["click 1780", "tick 2"] + pen(AT[o]["xmin"]) + EXE,
     "closes"),
    ("x-log ticked over the x scale field", lambda o: opened("GRAPH") + pen(AT[o]["xscale"]) + AT[o]["xlog"] + EXE,
     "answers"),
    ("x-log ticked and unticked over another field",
     lambda o: opened("GRAPH") + pen(AT[o]["other"]) + AT[o]["xlog"] + TOGGLED + AT[o]["xlog"] +
     ["tick 2", "type 7", "tick 2", "dump"], ("5", "7")),
]


def dumped_rows(lines):
    """The field texts of each `dump` of the View Window, in order."""
    dumps, current = [], None
    for line in lines:
        if line == "dialog View Window":
            current = []
            dumps.append(current)
        elif line.startswith("field ") and current is not None:
            current.append(line.split(" ", 3)[3] if line.count(" ") >= 3 else "")
    return dumps


def last_windows(lines):
    """The window lines of the last `dump controls` screen."""
    starts = [i for i, line in enumerate(lines) if line.startswith("screen ")]
    tail = lines[starts[-1]:] if starts else []
    return [line for line in tail if line.startswith("window ")]


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        outputs = screen_cases(qvprobe, [c[1](orientation) for c in CASES], flags)
        for (name, _, wanted), lines in zip(CASES, outputs):
            errors = [line for line in lines if line.startswith("error line=")]
            if isinstance(wanted, tuple):
                held = [rows[OTHER_ROW[orientation]] for rows in dumped_rows(lines) if len(rows) > OTHER_ROW[orientation]]
                if held != list(wanted) or errors:
                    failures.append("%s %s: the field holds %s, not %s %s" % (orientation, name, held, list(wanted), errors))
                continue
            windows = last_windows(lines)
            dialog = any(w.startswith("window dialog") and w.endswith(" View Window") for w in windows)
            box = any(w.startswith("window box") for w in windows)
            done = not dialog if wanted == "closes" else dialog and box
            if not windows or not done or errors:
                failures.append("%s %s: EXE must %s the View Window, windows after it %s %s" %
                                (orientation, name, "close" if wanted == "closes" else "answer in", windows, errors))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
