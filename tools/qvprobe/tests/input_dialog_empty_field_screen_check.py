"""OK in the graph windows' Factor dialog with a number field empty keeps
the dialog open and gives that field the focus, so the number typed next
lands in it: after EXE in the emptied last field (which hands the focus to
the dialog) by the Enter key, and from the other field by the pen on OK.
Graph & Table and Conics, in both orientations."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The application and the lines drawing a graph from its editor.
APPS = [("GRAPH", ["type x", "key 13", "tick 2", "tap 3097", "tick 6"]),
        ("CONICS", ["type y=x^2", "key 13", "tick 2", "tap 3098", "tick 6"])]

# Down to yFactor and its 2 deleted; then how OK is given.
EMPTIED = ["click 3036", "tick 2", "key 607", "key 8", "key 8"]
WAYS = {
    "keys": ["key 13", "tick 2", "key 13", "tick 2"],
    "pen": ["key 606", "tap 1002", "tick 2"],
}


def dumps_of(lines):
    """The script's `dump controls` outputs, each from its `screen` line."""
    dumps = []
    for line in lines:
        if line.startswith("screen "):
            dumps.append([])
        if dumps:
            dumps[-1].append(line)
    return dumps


def has(lines, prefix):
    return any(line.startswith(prefix) for line in lines)


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            for app, draw in APPS:
                for way, ok in WAYS.items():
                    where = "%s %s %s" % (" ".join(options) or "portrait", app, way)
                    script = (["launch " + app, "tick 2"] + draw + EMPTIED + ok +
                              ["dump controls -", "type 5", "dump controls -", "key 13", "tick 2", "key 13", "tick 2",
                               "dump controls -"])
                    dumps = dumps_of(screen(qvprobe, script, work, options=options))
                    if len(dumps) != 3:
                        failures.append("%s: three dumps expected, %d printed" % (where, len(dumps)))
                        continue
                    after_ok, typed, closed = dumps
                    if not has(after_ok, "window dialog ") or not has(after_ok, "control 3001 field "):
                        failures.append("%s: OK with yFactor empty closed the dialog\n%s" % (where, "\n".join(after_ok)))
                        continue
                    if not has(after_ok, "focus 3001 LineEdit") or not has(after_ok, "caret "):
                        failures.append("%s: the empty field has not the focus\n%s" % (where, "\n".join(after_ok)))
                    if not any(line.startswith("control 3001 field ") and line.endswith(" - 5") for line in typed):
                        failures.append("%s: the 5 typed after OK is not in yFactor\n%s" % (where, "\n".join(typed)))
                    if any(line.startswith("window dialog") and line.endswith("Factor") for line in closed):
                        failures.append("%s: EXE and Enter with yFactor filled leave Factor open" % where)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
