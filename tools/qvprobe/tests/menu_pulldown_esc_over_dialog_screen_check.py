"""Esc with a pull-down the pen opened over the View Window dialog, by the
pen and keys in both orientations: a value is typed into the first field,
the pen taps the bar's Memory title (its pull-down opens), then
- the first Esc closes the pull-down, the dialog stays with the value;
- the second Esc leaves the bar: the keys are the field's again (a typed
  digit joins the value);
- the third Esc is the dialog's own: Cancel closes it.
The dialog pressed Cancel on the first Esc before, whoever held the keys,
and what was typed was lost.
Usage: menu_pulldown_esc_over_dialog_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# The application and the Memory title's centre by orientation (the
# landscape bar holds Scale first); the 3D Graph runs upright only.
MEMORY = {"portrait": (36, 44), "landscape": (185, 44)}
APPS = {"portrait": ("GRAPH", "CONICS", "SEQ", "3DGRAPH"), "landscape": ("GRAPH", "CONICS", "SEQ")}


def script(app, title):
    return ["launch " + app, "tick 2", "click 1905", "tick 3", "type 5",
            "down %d %d" % title, "up %d %d" % title, "tick 2", "dump controls M",
            "key 27", "tick 2", "dump controls M",
            "key 27", "tick 2", "type 7", "tick 2", "dump controls M",
            "key 27", "tick 2", "dump controls M"]


def split(lines):
    starts = [i for i, line in enumerate(lines) if line.startswith("screen ")]
    return [lines[a:b] for a, b in zip(starts, starts[1:] + [len(lines)])]


def dialog_open(screen):
    return any(line.startswith("window dialog") and line.endswith("View Window") for line in screen)


def popups(screen):
    return {line for line in screen if line.startswith("window popup")}


def focus_text(screen):
    for line in screen:
        if line.startswith("focus 3000 LineEdit"):
            return line.split(" edit ", 1)[1] if " edit " in line else ""
    return None


def check(screens):
    if len(screens) != 4:
        return "four screens wanted, got %d" % len(screens)
    tapped, first, second, third = screens
    pulldown = popups(tapped) - popups(first)
    if not dialog_open(tapped) or not pulldown:
        return "the tap must open the pull-down over the dialog (open %s)" % dialog_open(tapped)
    if not dialog_open(first) or focus_text(first) != "=5":
        return "the first Esc must close only the pull-down, keeping 5 (open %s, field %s)" % (
            dialog_open(first), focus_text(first))
    if not dialog_open(second) or focus_text(second) != "=57":
        return "after the second Esc the keys must reach the field (open %s, field %s)" % (
            dialog_open(second), focus_text(second))
    if dialog_open(third):
        return "the third Esc must close the dialog"
    return None


def main():
    qvprobe = sys.argv[1]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        apps = APPS[orientation]
        outputs = screen_cases(qvprobe, [script(app, MEMORY[orientation]) for app in apps], flags)
        for app, lines in zip(apps, outputs):
            errors = [line for line in lines if line.startswith("error line=")]
            problem = check(split(lines)) or (" ".join(errors) if errors else None)
            if problem:
                failures.append("%s %s: %s" % (orientation, app, problem))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
