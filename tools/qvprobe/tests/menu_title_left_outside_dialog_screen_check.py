"""A title of a modal dialog's menu bar left highlighted by the keys (the
Variable Manager's title tapped, its pull-down closed with Esc) gives the
keys back when the pen presses outside the dialog, by the pen and keys in
both orientations:
- a tap outside the dialog (from the Program Loader);
- a press outside dragged off the screen (from Communication).
The dialog drops the press but for the leave that takes the title's
highlight away; Enter then presses the dialog's focused Close button and
the dialog closes. The bar kept the keys with nothing highlighted before
and dropped Enter.
Usage: menu_title_left_outside_dialog_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# The application, the bar title tapped and the pen strokes outside the
# dialog, by orientation.
CASES = {
    "tap outside": ("PROGRAM", {"portrait": ((146, 44), [(160, 515)]),
                                "landscape": ((250, 44), [(480, 200)])}),
    "drag off the screen": ("COMMU", {"portrait": ((73, 44), [(160, 510), (160, 520), (160, 530)]),
                                      "landscape": ((177, 44), [(56, 41), (112, 181), (169, 321)])}),
}


def script(app, title, stroke):
    lines = ["launch " + app, "tick 2", "click 1904", "tick 3",
             "down %d %d" % title, "up %d %d" % title, "tick 2", "key 27", "tick 2"]
    lines.append("down %d %d" % stroke[0])
    lines += ["move %d %d" % p for p in stroke[1:]]
    lines += ["up %d %d" % stroke[-1], "tick 2", "dump controls", "key 13", "tick 2", "dump controls"]
    return lines


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        names = list(CASES)
        scripts = [script(CASES[n][0], *CASES[n][1][orientation]) for n in names]
        for name, lines in zip(names, screen_cases(qvprobe, scripts, flags)):
            screens = [i for i, line in enumerate(lines) if line.startswith("screen ")]
            if len(screens) != 2:
                failures.append("%s %s: two screens wanted, got %d" % (orientation, name, len(screens)))
                continue
            before, after = lines[screens[0]:screens[1]], lines[screens[1]:]
            opened = any(line.startswith("window dialog") and line.endswith("Variable Manager") for line in before)
            still = any(line.startswith("window dialog") and line.endswith("Variable Manager") for line in after)
            errors = [line for line in lines if line.startswith("error line=")]
            if not opened or still or errors:
                failures.append("%s %s: Enter must close the Variable Manager (open before %s, after %s) %s" %
                                (orientation, name, opened, still, errors))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
