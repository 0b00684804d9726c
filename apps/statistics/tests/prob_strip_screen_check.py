"""A new Worksheaf Probability strip: the experiment its set-up dialog's OK
makes (2 Dice +, 5 trials) is drawn in the strip's window at once, and
ADD opens the set-up dialog on that experiment (2 Dice +, 5 trials), in
both orientations."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing, screen  # noqa: E402

SET_UP = ["launch WORKSHF", "signal 2301 231", "tap 801", "tap 804", "key 8", "type 5", "tap 1002"]


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            picture = os.path.join(work, "strip.png")
            lines = screen(qvprobe, SET_UP + ["snapshot " + picture, "dump controls", "dump", "tap 3116", "dump"],
                           work, options=options)
            bar = None
            for line in lines:
                m = re.match(r"control 0 scroll (\d+) (\d+) (\d+) (\d+) ", line)
                if m:
                    bar = [int(v) for v in m.groups()]
            if bar is None:
                failures.append("%s: no Probability window\n%s" % (options, "\n".join(lines)))
                continue
            # Ink (dark pixels) left of the window's scroll bar: the entries.
            _, _, rows = read_png(picture)
            ink = sum(1 for y in range(bar[1], bar[3] + 1) for x in range(8, bar[0] - 2) if sum(rows[y][x]) < 200)
            if ink < 100:
                failures.append("%s: the strip's window shows no experiment (%d dark pixels)" % (options, ink))
            missing = first_missing(lines, ["probability count=1 mode=1 title=2 Dice +*", "dialog Probability",
                                            "field 804 5", "field 805 6", "radio 800 off", "radio 801 on"])
            if missing is not None:
                failures.append("%s: missing %s\n%s" % (options, missing, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
