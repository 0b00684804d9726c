"""The Statistics application's "Stat Calculation" result box in both
orientations: its title row (and a linear regression's y=a·x+b / y=a+b·x
selector) stands inside the box, below its title bar, and the selector
chosen by the pen switches the regression's form."""
import sys

from pen_runs import last_screen as run, tap

CLOSE_BUTTON, FORM_SELECTOR, OK = 1000, 509, 1002
# list1 = {1, 2, 4}, list2 = {3, 5, 6}.
LISTS = ["launch STAT", "type 1", "key 13", "type 2", "key 13", "type 4", "key 13", "key 609", "click 1114",
         "type 3", "key 13", "type 5", "key 13", "type 6", "key 13"]
# The Calc menu's command and the title row the result shows.
CALCULATIONS = [(1313, "One-Variable"), (1312, "Two-Variable"), (1311, "Linear Reg")]
# The room the title row keeps from the title bar and the box's edge.
MARGIN = 6




def check(probe, landscape, command, title, failures):
    name = "%s %s" % ("landscape" if landscape else "portrait", title)
    start = LISTS + ["click %d" % command, "tap %d" % OK]
    screen, out = run(probe, start, landscape)
    box = screen.front_modal()
    by_id = {c.id: c for c in screen.controls}
    heading = [c for c in screen.controls if c.kind == "prompt" and c.text == title]
    if box is None or box.title != "Stat Calculation" or CLOSE_BUTTON not in by_id or not heading:
        failures.append("%s: no result box with its title row\n%s" % (name, out))
        return
    below = by_id[CLOSE_BUTTON].bottom + MARGIN
    shown = heading + ([by_id[FORM_SELECTOR]] if FORM_SELECTOR in by_id else [])
    for c in shown:
        if c.top < below or c.left < box.left + MARGIN or c.right > box.right:
            failures.append("%s: %s %r at %d %d %d %d, the box at %d %d %d %d" %
                            (name, c.kind, c.text, c.left, c.top, c.right, c.bottom, box.left, box.top, box.right,
                             box.bottom))
    if title != "Linear Reg":
        return
    selector = by_id.get(FORM_SELECTOR)
    if selector is None:
        failures.append("%s: no form selector\n%s" % (name, out))
        return
    # The arrow opens the list; its second row is y=a+b·x.
    middle = (selector.top + selector.bottom) // 2
    row = selector.bottom + (selector.bottom - selector.top) * 3 // 2
    _, out = run(probe, start + tap(selector.right - 12, middle) + ["tick 2"] + tap(selector.left + 30, row),
                 landscape)
    if "form y=a+b·x" not in out:
        failures.append("%s: the selector does not switch to y=a+b·x\n%s" % (name, out))


def main():
    probe = sys.argv[1]
    failures = []
    for landscape in (False, True):
        for command, title in CALCULATIONS:
            check(probe, landscape, command, title, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
