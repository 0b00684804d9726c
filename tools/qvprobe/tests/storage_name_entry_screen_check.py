"""The one-line name entries of the Files screens over the storage memory
and the flash drive (Create Folder and Search, opened by a pen tap on
their tool-bar buttons) take EXE and Enter, in both orientations: with a
name typed, EXE gives the dialog the focus and Enter presses its first
button, so Create Folder makes the folder (its line shows in the list)
and Search answers (a box saying the name is not found); with the entry
left empty, EXE and Enter leave the dialog open."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402

SETTLE = "tick 4"
# The Files screens: (name, application, lines that open it).
SCREENS = [
    ("notebook Open", "WORKSHF", ["click 1040"]),
    ("picture Open", "GRAPH", ["click 3097", SETTLE, "click 3088"]),
    ("CSV Open", "STAT", ["click 1412"]),
]
# (tool-bar button, typed name, title of the dialog it opens, lines the dump
# after the two Enters shows, in order).
ENTRIES = [
    (106, "fold1", "Create Folder", ["line 0 fold1 folder"]),
    (104, "zq", "Search", ["box Search: zq\\rNot Found"]),
]


def run(qvprobe, orientation, lines, home):
    command = [qvprobe, "screen"] + orientation + ["--home", home, "-"]
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=home,
                          timeout=60, check=True).stdout.splitlines()


def tap(lines, ident):
    """Pen down and up at the centre of the button's drawn rectangle."""
    for line in lines:
        parts = line.split()
        if parts[:3] == ["control", str(ident), "button"]:
            left, top, right, bottom = map(int, parts[3:7])
            x, y = (left + right) // 2, (top + bottom) // 2
            return ["down %d %d" % (x, y), "up %d %d" % (x, y)]
    return None


def titled(lines, title):
    return any(line.startswith("window dialog ") and line.endswith(" modal " + title) for line in lines)


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    for orientation in ([], ["--landscape"]):
        for screen, app, opening in SCREENS:
            for button, name, title, after in ENTRIES:
                label = "%s %s %s" % (" ".join(orientation) or "portrait", screen, title)
                with tempfile.TemporaryDirectory() as home:
                    start = ["launch " + app, SETTLE] + opening + [SETTLE]
                    pressing = tap(run(qvprobe, orientation, start + ["dump controls"], home), button)
                    if pressing is None:
                        failures.append(label + ": no tool-bar button %d" % button)
                        continue
                    opened = start + pressing + [SETTLE]
                    lines = run(qvprobe, orientation, opened + ["dump controls"], home)
                    if not titled(lines, title):
                        failures.append(label + ": the button opens no dialog\n" + "\n".join(lines))
                        continue
                    empty = run(qvprobe, orientation, opened + ["key 13", SETTLE, "key 13", SETTLE, "dump controls"],
                                home)
                    if not titled(empty, title):
                        failures.append(label + ": EXE and Enter on the empty entry close the dialog")
                    typed = opened + ["type " + name, "key 13", SETTLE, "key 13", SETTLE, "dump controls", "dump"]
                    lines = run(qvprobe, orientation, typed, home)
                    if titled(lines, title):
                        failures.append(label + ": EXE and Enter with a name typed leave the dialog open\n"
                                        + "\n".join(lines))
                        continue
                    missing = first_missing(lines, after)
                    if missing is not None:
                        failures.append("%s: no line %r\n%s" % (label, missing, "\n".join(lines)))
    for f in failures:
        print("FAIL " + f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
