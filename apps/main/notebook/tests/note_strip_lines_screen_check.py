"""A Worksheaf notes strip's note window: EXE starts a new line, a note
taller than the window shows its scroll bar, and deleting lines until
the note fits removes it again, in both orientations."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

LINES = 20


def main():
    qvprobe = sys.argv[1]
    typed = ["launch WORKSHF", "signal 2301 237"]
    for n in range(1, LINES + 1):
        typed += ["type line%d" % n, "key 13"]
    # line1 to line9 take 6 characters with their line break, the others 7.
    deleted = ["key 8"] * (1 + 7 * (LINES - 9) + 6 * 7)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            lines = screen(qvprobe, typed + ["dump", "dump controls"] + deleted + ["dump", "dump controls"], work,
                           options=options)
            dumps = [i for i, l in enumerate(lines) if l.startswith("note ")]
            if len(dumps) != 2:
                failures.append("%s: no note window\n%s" % (options, "\n".join(lines)))
                continue
            tall, short = lines[dumps[0]:dumps[1]], lines[dumps[1]:]
            text = [l for l in tall if l.startswith("| ")]
            want = ["| line%d" % n for n in range(1, LINES + 1)] + ["| "]
            if text != want:
                failures.append("%s: the note's lines after EXE: %s" % (options, text))
            bars = [[l for l in part if re.match(r"control \d+ scroll ", l)] for part in (tall, short)]
            if len(bars[0]) != 1:
                failures.append("%s: the tall note shows no scroll bar" % options)
            if [l for l in short if l.startswith("| ")] != ["| line1", "| line2"] or bars[1]:
                failures.append("%s: after the deletion\n%s" % (options, "\n".join(short)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
