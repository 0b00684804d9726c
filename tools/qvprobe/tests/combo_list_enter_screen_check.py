"""Enter in a combo box's open list: the list closes on its highlighted row,
the box keeps the focus and the dialog stays open with no box in front;
the next Enter (the list closed) is the dialog's own (its OK). Program's
Open File (Type, Folder and Name lists) and New File (Folder), System's
Language, by the pen on each open button and the Enter key, in both
orientations, on a fresh calculator and with data present (the lived-in
state, whose folders and programs fill the lists).

Run: combo_list_enter_screen_check.py QVPROBE [LIVED_IN_STATE]"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The application, the menu command opening the dialog, its title, the
# combo box's id, and what the second Enter gives: "box" (an error box in
# front of the dialog: nothing chosen or named) or "closed" (the dialog
# takes the choice and closes), on a fresh calculator; with data present
# either ("answers": Open File opens the program chosen).
CASES = [
    ("PROGRAM", 3008, "Open File", 1, "box"),
    ("PROGRAM", 3008, "Open File", 2, "box"),
    ("PROGRAM", 3008, "Open File", 3, "box"),
    ("PROGRAM", 3007, "New File", 2, "box"),
    ("SYSTEM", 3104, "Language", 1200, "closed"),
]


def dumps_of(lines):
    """The script's `dump controls` outputs, each from its `screen` line."""
    dumps = []
    for line in lines:
        if line.startswith("screen "):
            dumps.append([])
        if dumps:
            dumps[-1].append(line)
    return dumps


def combo_line(lines, combo):
    for line in lines:
        m = re.match(r"control %d combo \d+ \d+ \d+ \d+ (open|closed) ?(.*)$" % combo, line)
        if m:
            return m.group(1), m.group(2)
    return None


def windows(lines):
    return [line.split(" ")[1] + " " + " ".join(line.split(" ")[7:]) for line in lines if line.startswith("window ")]


def focus_id(lines):
    for line in lines:
        if line.startswith("focus "):
            return int(line.split(" ")[1])
    return None


def main():
    qvprobe = sys.argv[1]
    starts = [[]] + [["--start", state] for state in sys.argv[2:3]]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in [orientation + start for start in starts for orientation in ([], ["--landscape"])]:
            for app, command, title, combo, second in CASES:
                if "--start" in options:
                    second = "answers"
                where = "%s %s %s combo %d" % (" ".join(options) or "portrait", app, title, combo)
                script = ["launch " + app, "tick 2", "click %d" % command, "tick 2", "dump controls",
                          "tap %d" % (combo + 87), "dump controls", "key 13", "tick 2", "dump controls -",
                          "key 13", "tick 2", "dump controls -"]
                dumps = dumps_of(screen(qvprobe, script, work, options=options))
                if len(dumps) != 4:
                    failures.append("%s: four dumps expected, %d printed" % (where, len(dumps)))
                    continue
                before, opened, first, after = dumps
                shown = combo_line(before, combo)
                if combo_line(opened, combo) is None or combo_line(opened, combo)[0] != "open":
                    failures.append("%s: the list does not open\n%s" % (where, "\n".join(opened)))
                    continue
                if windows(first)[:1] != ["dialog " + title] or any(w.startswith("box") for w in windows(first)):
                    failures.append("%s: Enter in the open list reached the dialog: %s" % (where, windows(first)))
                elif combo_line(first, combo) != ("closed", shown[1] if shown else ""):
                    failures.append("%s: Enter leaves the box %s (it showed %s)" % (where, combo_line(first, combo),
                                                                                   shown))
                elif focus_id(first) != combo:
                    failures.append("%s: the focus went to %s, not the box" % (where, focus_id(first)))
                front = windows(after)[:1]
                if second == "box" and (front != ["box "] or "dialog " + title not in windows(after)):
                    failures.append("%s: the next Enter shows no error box: %s" % (where, windows(after)))
                if second == "closed" and any(w == "dialog " + title for w in windows(after)):
                    failures.append("%s: the next Enter leaves the dialog open: %s" % (where, windows(after)))
                if second == "answers" and front == ["dialog " + title]:
                    failures.append("%s: the next Enter leaves the dialog as it was: %s" % (where, windows(after)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
