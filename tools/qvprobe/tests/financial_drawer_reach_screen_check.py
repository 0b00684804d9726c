"""The Financial window's Help and Format notebook, collapsed at the
window's foot with only its tab row shown, is no row past the view: the
reach judge finds nothing in the window, whether it fills the module area
(Financial, both orientations) or the upper half of another application's
frame (the Differential Equation Graph's MAIN, then the work area's window
menu's Financial and its Financial Leverage, portrait); and a tap on the tab row raises the notebook
into view, the page above it then scrolling with a bar. With the soft
keyboard up (the menu's Keyboard, before or after the Format tab is
pressed) the raised Format page rises within the shortened window, its
tabs in view, no row past the view (it was laid for the window as built:
134 px of 105 in landscape, the exerciser's FINANCE seed 741007).
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, tap  # noqa: E402
import judges  # noqa: E402

FINANCIAL_LEVERAGE = 2912
MAIN, WINDOWS, FINANCIAL = 203, 204, 236


def control(screen, ident, kind="button"):
    return next((c for c in screen.controls if c.id == ident and c.kind == kind), None)


def no_reach_finding(screen, what, failures):
    found = [d for _, d in judges.judge_reach(screen)]
    if found:
        failures.append("%s: the reach judge finds %s" % (what, found))


def in_financial(probe, name, landscape, failures):
    lines = ["launch FINANCE", "tick 2"]
    screen, out = run(probe, lines, landscape, judged=True)
    no_reach_finding(screen, name + " Financial", failures)
    if "notebook page=0 raised=0" not in out.splitlines():
        failures.append("%s: Financial opens with its notebook raised\n%s" % (name, out))
        return
    # The tab row is the last 26 pixels of the module area.
    bottom = 286 if landscape else 494
    screen, out = run(probe, lines + tap(30, bottom - 12) + ["tick 2"], landscape, judged=True)
    if "notebook page=0 raised=1" not in out.splitlines():
        failures.append("%s: a tap on the Help tab leaves the notebook collapsed" % name)
    no_reach_finding(screen, name + " Financial with Help raised", failures)


def keyboard(menu):
    """The menu's Keyboard: the pull-down's second item."""
    return tap(*menu.centre()) + ["tick 2"] + tap(menu.left + 8, 65) + ["tick 2"]


def format_with_keyboard(probe, name, landscape, failures):
    start = ["launch FINANCE", "tick 2"]
    screen, out = run(probe, start, landscape)
    menu = control(screen, 1900, "menu")
    if menu is None:
        failures.append("%s: no menu beside the bar's titles" % name)
        return
    bottom = 286 if landscape else 494
    for order in ("keyboard, Format", "Format, keyboard"):
        if order == "keyboard, Format":
            # The tab row stands at the foot of the window above the keyboard.
            screen, out = run(probe, start + keyboard(menu), landscape)
            popup = next((w for w in screen.windows if w.kind == "popup"), None)
            if popup is None:
                failures.append("%s: the menu's Keyboard shows no keyboard" % name)
                return
            lines = start + keyboard(menu) + tap(90, popup.top - 16) + ["tick 2"]
        else:
            lines = start + tap(90, bottom - 12) + ["tick 2"] + keyboard(menu)
        screen, out = run(probe, lines, landscape, judged=True)
        if "notebook page=1 raised=1" not in out.splitlines():
            failures.append("%s %s: the Format page is not raised" % (name, order))
        no_reach_finding(screen, "%s %s" % (name, order), failures)


def beside_graph(probe, failures):
    lines = ["launch DIFFEQ", "tick 2"]
    for ident, kind in ((MAIN, "button"), (WINDOWS, "dropdown"), (FINANCIAL, "button")):
        screen, out = run(probe, lines)
        found = control(screen, ident, kind)
        if found is None:
            failures.append("Differential Equation Graph: no %s %d to press\n%s" % (kind, ident, out))
            return
        # A drop-down opens its grid by its arrow, at its right end.
        x, y = found.centre()
        lines += tap(found.right - 8 if kind == "dropdown" else x, y) + ["tick 2"]
    # Calc(2) > Financial Leverage, whose rows fit above the tab row.
    lines += ["click %d" % FINANCIAL_LEVERAGE, "tick 2"]
    screen, out = run(probe, lines, judged=True)
    title = next((c for c in screen.controls if c.kind == "prompt" and c.text == "Financial Leverage"), None)
    if "financial page=12 history=1/1" not in out.splitlines() or title is None or title.bottom > 279:
        failures.append("Differential Equation Graph: Financial Leverage is not shown in the upper half\n" + out)
    no_reach_finding(screen, "Financial Leverage above the Differential Equation graph", failures)


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        for name, landscape in (("portrait", False), ("landscape", True)):
            in_financial(probe, name, landscape, failures)
            format_with_keyboard(probe, name, landscape, failures)
        beside_graph(probe, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
