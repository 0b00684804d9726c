"""A combo box's open list in a one-row dialog: System > Language's list of
five languages opens whole inside its dialog, so a tap on its last entry
chooses it; Escape while a list is open closes the list and leaves the
dialog open (Language, Keyboard), in both orientations."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402

# The dialogs: the System menu command, the dialog's title, its field's
# prompt and the shown entry after Escape.
DIALOGS = [(3104, "Language", "Language", "English"), (3105, "Keyboard", "Keyboard", "QWERTY")]


def rect_of(lines, pattern):
    for line in lines:
        m = re.match(pattern, line)
        if m:
            return [int(v) for v in m.groups()]
    return None


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            # The last of the five languages, tapped in the open list.
            lines = screen(qvprobe, ["launch SYSTEM", "click 3104", "tap 1287", "dump controls"], work, options=options)
            dialog = rect_of(lines, r"window dialog (\d+) (\d+) (\d+) (\d+) modal Language")
            opened = rect_of(lines, r"control 1200 combo (\d+) (\d+) (\d+) (\d+) open")
            if dialog is None or opened is None:
                failures.append("%s: no open list\n%s" % (options, "\n".join(lines)))
                continue
            if opened[3] > dialog[3]:
                failures.append("%s: the open list %s runs past its dialog %s" % (options, opened, dialog))
            # The entries stand 24 rows apart below the field and the list's top frame.
            x, y = (opened[0] + opened[2]) // 2 - 12, opened[1] + 31 + 4 * 24 + 12
            lines = screen(qvprobe, ["launch SYSTEM", "click 3104", "tap 1287", "down %d %d" % (x, y),
                                     "up %d %d" % (x, y), "dump"], work, options=options)
            if first_missing(lines, ["dialog Language", "field Language Suomi"]) is not None:
                failures.append("%s: a tap on the last entry does not choose it\n%s" % (options, "\n".join(lines)))
            for command, title, prompt, shown in DIALOGS:
                lines = screen(qvprobe, ["launch SYSTEM", "click %d" % command, "tap 1287", "key 27", "dump controls",
                                         "dump"], work, options=options)
                missing = None
                if rect_of(lines, r"window dialog (\d+) (\d+) (\d+) (\d+) modal " + title) is None:
                    missing = "the dialog"
                elif rect_of(lines, r"control 1200 combo (\d+) (\d+) (\d+) (\d+) closed ") is None:
                    missing = "the closed box"
                else:
                    missing = first_missing(lines, ["dialog " + title, "field %s %s" % (prompt, shown)])
                if missing is not None:
                    failures.append("%s %s: Escape in the open list: missing %s\n%s" %
                                    (options, title, missing, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
