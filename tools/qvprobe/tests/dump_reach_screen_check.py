"""What `dump controls` and `dump` say is what the pen and the keys reach.

- Financial's menu page in landscape shows its first rows above the tabs:
  every row `dump controls` lists opens its own calculation page when the
  pen taps the listed centre, and the rows scrolled below the page's edge
  are not listed.
- Main's window drop-down, opened by its arrow, lists the cells of its
  grid; a tap at a cell's listed centre opens that cell's window.
- A message box in front of an application window: `dump` prints the box
  (`box TITLE: TEXT`), not the window below it, in both orientations.
- `dump controls MARKER` lists the views that run past their window as the
  user sees them, in both orientations: a closed combo box (Cash Flow's
  list choice, with lists stored) is no view until its arrow opens it, and
  then it shows its bar; with a dialog in front (Graph Format, Choose a
  list) the windows behind it are not listed.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

# Financial's calculation choices: ids 2900 (Simple Interest) to 2914.
FIRST_CHOICE, LAST_CHOICE = 2900, 2914


def tap(c):
    x, y = (c[2] + c[4]) // 2, (c[3] + c[5]) // 2
    return ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 4"]


def check_financial(qvprobe, work, failures):
    shown = controls(screen(qvprobe, ["launch FINANCE", "tick 2", "dump controls"], work, options=["--landscape"]))
    choices = [c for c in shown if c[1] == "button" and FIRST_CHOICE <= c[0] <= LAST_CHOICE]
    if not choices or len(choices) == LAST_CHOICE - FIRST_CHOICE + 1:
        failures.append("landscape menu page: %d of the 15 rows listed" % len(choices))
    for c in choices:
        lines = screen(qvprobe, ["launch FINANCE", "tick 2"] + tap(c) + ["dump"], work, options=["--landscape"])
        want = "financial page=%d " % (c[0] - FIRST_CHOICE)
        if not any(line.startswith(want) for line in lines):
            failures.append("row %d tapped at its listed centre: %s" % (c[0], lines[:1]))


def check_window_drop_down(qvprobe, work, failures):
    opened = ["launch MAIN", "tick 2", "down 282 45", "up 282 45", "tick 4", "dump controls"]
    shown = controls(screen(qvprobe, opened, work))
    # The Graph editor's cell (208) and the Geometry cell (206).
    cells = {c[0]: c for c in shown if c[1] == "button" and c[0] in (206, 208)}
    if len(cells) != 2:
        failures.append("window drop-down: grid cells listed %s" % sorted(cells))
        return
    for ident, shows in ((208, "control 3123 dropdown"), (206, "control 2114 dropdown")):
        lines = screen(qvprobe, opened[:-1] + tap(cells[ident]) + ["dump controls"], work)
        if not any(line.startswith(shows) for line in lines):
            failures.append("window drop-down: the cell %d tapped shows no %r" % (ident, shows))


def check_box_dump(qvprobe, work, failures):
    for options in ([], ["--landscape"]):
        lines = screen(qvprobe, ["launch COMMU", "tick 2", "down 150 132", "up 150 132", "dump"], work,
                       options=options)
        if lines[:1] != ["box Unavailable: Unavailable"]:
            failures.append("%s: dump with the box in front: %s" % (options or "portrait", lines[:2]))


def overflows(lines):
    """(class, id, axis, bars) of each `overflow` line."""
    return [(p[2], int(p[1]), p[7], p[10]) for p in (line.split(" ") for line in lines) if p[0] == "overflow"]


def check_overflows(qvprobe, work, failures):
    lists = ["launch STAT", "type 1", "key 13", "type 2", "key 13", "menu"]
    choose = lists + ["launch FINANCE", "click 2902", "tap 3410", "tick 2"]
    for name, options in (("portrait", []), ("landscape", ["--landscape"])):
        closed = screen(qvprobe, choose + ["dump controls zz"], work, options=options)
        arrow = [c for c in controls(closed) if c[0] == 3410 and c[1] == "combo"]
        listed = overflows(closed)
        if any(o[0] == "QVListSelection" for o in listed):
            failures.append("%s: the closed list choice is listed as a view: %s" % (name, listed))
        if any(o[0] == "FinancialModuleWindow" for o in listed):
            failures.append("%s: the window behind Choose a list is listed: %s" % (name, listed))
        if not arrow:
            failures.append("%s: the list choice 3410 is not listed" % name)
            continue
        x, y = arrow[0][4] - 13, (arrow[0][3] + arrow[0][5]) // 2
        opened = overflows(screen(qvprobe, choose + ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2",
                                                     "dump controls zz"], work, options=options))
        if ("QVListSelection", 3410, "v", "v") not in opened:
            failures.append("%s: the opened list choice is not listed with its bar: %s" % (name, opened))
        behind = overflows(screen(qvprobe, ["launch STAT", "click 1910", "tick 2", "dump controls zz"], work,
                                  options=options))
        if any(o[0].startswith("ListEditorWindow") for o in behind):
            failures.append("%s: the list editor behind Graph Format is listed: %s" % (name, behind))


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        check_financial(qvprobe, work, failures)
        check_window_drop_down(qvprobe, work, failures)
        check_box_dump(qvprobe, work, failures)
        check_overflows(qvprobe, work, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
