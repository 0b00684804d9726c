"""The Dynamic Graph dialog's Auto and Manual radio buttons are drawn
enabled and the pen chooses either, in both orientations. (No menu entry
sends the dialog's command; the script sends it as a signal.)"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# Drawing a·x+b before a and b exist shows "Undefined Variable": Enter
# answers the box.
OPEN = ["launch GRAPH", "type a*x+b", "key 13", "click 3097", "key 13", "signal 3089"]


def centres(lines):
    found = {}
    for line in lines:
        m = re.match(r"control (2500|2501) radio (\d+) (\d+) (\d+) (\d+) (\S+)", line)
        if m:
            left, top, right, bottom = (int(v) for v in m.groups()[1:5])
            found[int(m.group(1))] = ((left + right) // 2, (top + bottom) // 2, m.group(6))
    return found


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            radios = centres(screen(qvprobe, OPEN + ["dump controls"], work, options=options))
            if len(radios) != 2:
                failures.append("%s: no radio buttons" % options)
                continue
            (ax, ay, _), (mx, my, _) = radios[2500], radios[2501]
            taps = ["down %d %d" % (ax, ay), "up %d %d" % (ax, ay), "dump", "dump controls",
                    "down %d %d" % (mx, my), "up %d %d" % (mx, my), "dump"]
            lines = screen(qvprobe, OPEN + taps, work, options=options)
            modes = [l.split()[1] for l in lines if l.startswith("dynamic ")]
            after_auto = centres(lines)
            if modes != ["mode=auto", "mode=manual"] or after_auto.get(2500, (0, 0, ""))[2] != "on":
                failures.append("%s: Auto then Manual chose %s\n%s" % (options, modes, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
