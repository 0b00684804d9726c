"""A focused closed combo box the user scrolls out of its area (a press on
the area's scroll bar below its thumb) keeps the focus, and the next key
brings it back into view: typed text shows where the keys go, Down steps
its choice where it is seen. The statistics wizard's argument panel
(Two-Sample Z-Test on lists, its first field the μ1 condition box) in the
Spreadsheet and in Statistics, fresh and with data present, in both
orientations.

Before, the box's focused row stayed above the panel's view: the marker
changed nothing, and Down stepped the hidden choice with nothing drawn.

Run: combo_scrolled_away_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen_cases  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "9753"
BOX = 1  # the μ1 condition box, focused when the panel opens


def parsed(lines):
    return screen_runs.parse_screens("\n".join(lines))


def control(shown, ident, kind):
    return next((c for c in shown.controls if c.id == ident and c.kind == kind), None)


def centre(c):
    return (c.left + c.right) // 2, (c.top + c.bottom) // 2


def press(point):
    return ["down %d %d" % point, "up %d %d" % point, "tick 2"]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    for state in ([], ["--start", os.path.abspath(sys.argv[2])]):
        for options in ([], ["--landscape"]):
            where = "%s %s" % ("landscape" if options else "portrait", "lived_in" if state else "fresh")
            for app in ("SHEET", "STAT"):
                label = "%s %s" % (where, app)
                # The first step: data in lists, the test box's next entry
                # (Two-Sample Z-Test), then Next >>; every press at the
                # control's drawn place.
                opener = ["launch " + app, "click 3200", "tick 2"]
                first = parsed(screen_cases(qvprobe, [opener + ["dump controls"]], options + state)[0])[-1]
                lists, test, next_button = (control(first, 544, "radio"), control(first, 542, "combo"),
                                            control(first, 502, "button"))
                if None in (lists, test, next_button):
                    failures.append("%s: the wizard's first step shows no List/Test/Next" % label)
                    continue
                opener += press(centre(lists)) + press(centre(test)) + ["key 607", "tick 2"] + \
                    press(centre(next_button)) + ["dump controls " + MARKER]
                panel = parsed(screen_cases(qvprobe, [opener], options + state)[0])[-1]
                bar = next((c for c in panel.controls if c.kind == "scroll"), None)
                box = control(panel, BOX, "combo")
                if bar is None or box is None or panel.focus is None or panel.focus[0] != BOX:
                    failures.append("%s: the argument panel shows no scroll bar or focused box %d (focus %s)" %
                                    (label, BOX, panel.focus))
                    continue
                # Page down: the track just above the bar's lower arrow.
                lines = opener[:-1] + press(((bar.left + bar.right) // 2, bar.bottom - 30))
                scrolled, typed, stepped = parsed(screen_cases(qvprobe, [
                    lines + ["dump controls " + MARKER, "type " + MARKER, "dump controls " + MARKER,
                             "key 607", "tick 2", "dump controls " + MARKER]], options + state)[0])[-3:]
                if control(scrolled, BOX, "combo") is not None:
                    failures.append("%s: the page down leaves box %d in view" % (label, BOX))
                for name, shown in (("the marker", typed), ("Down", stepped)):
                    now = control(shown, BOX, "combo")
                    if now is None or shown.focus is None or shown.focus[0] != BOX or shown.focus_gone or \
                            shown.focus[2] != (now.left, now.top, now.right, now.bottom):
                        failures.append("%s: after %s the focus shown is %s (gone %s), not box %d %s" %
                                        (label, name, shown.focus, shown.focus_gone, BOX, now))
                now = control(stepped, BOX, "combo")
                if now is None or now.text != "<":
                    failures.append("%s: after Down box %d shows %r, not <" % (label, BOX, now.text if now else None))
                found = [d for _, d in judges.judge_typing(scrolled, typed, stepped, MARKER, then_arrow=True)]
                if found:
                    failures.append("%s: the typing judge finds %s" % (label, found))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
