"""The Financial window's help box tells of the field whose help it shows
when the window comes back by a press on its page's scroll bar.

From the Differential Equation Graph: MAIN, the work area's window menu,
Financial; Calc(2) > Combined Leverage; a press on the VC label (a solve
refused: the Help page rises and the page takes a scroll bar); a tap on
the work area beside it; a press on the thumb of the page's scroll bar.
The field that takes the focus back shows its help, and the help box
tells of that field, not of the thumb the pen held as the focus came back (the
exerciser, DIFFEQ memory_full portrait seed 740001). Portrait: in
landscape the window menu offers no Financial beside another window.
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, tap  # noqa: E402
import judges  # noqa: E402

MAIN, WINDOWS, FINANCIAL = 203, 204, 236
COMBINED_LEVERAGE = 2913
VC_LABEL = 3256


def control(screen, ident, kind="button"):
    return next((c for c in screen.controls if c.id == ident and c.kind == kind), None)


def check(probe, name, landscape, failures):
    lines = ["launch DIFFEQ", "tick 2"]
    for ident, kind in ((MAIN, "button"), (WINDOWS, "dropdown"), (FINANCIAL, "button")):
        screen, out = run(probe, lines, landscape)
        found = control(screen, ident, kind)
        if found is None:
            failures.append("%s: no %s %d to press" % (name, kind, ident))
            return
        # A drop-down opens its grid by its arrow, at its right end.
        x, y = found.centre()
        lines += tap(found.right - 8 if kind == "dropdown" else x, y) + ["tick 2"]
    lines += ["click %d" % COMBINED_LEVERAGE, "tick 2"]
    screen, out = run(probe, lines, landscape)
    label = control(screen, VC_LABEL)
    if label is None:
        failures.append("%s: Combined Leverage shows no VC label" % name)
        return
    # The financial page and the work area beside it: the page's bar is the
    # one that starts at the page's top.
    lines += tap(*label.centre()) + ["tick 2"]
    screen, out = run(probe, lines, landscape)
    bar = next((c for c in screen.controls if c.kind == "scroll" and c.top <= label.top - 30
                and c.bottom > c.top + 40), None)
    other = next((c for c in screen.controls if c.kind == "scroll" and c is not bar and c.top > label.top), None)
    if bar is None or other is None:
        failures.append("%s: no page bar %s and work area %s side by side\n%s" % (name, bar, other, out))
        return
    lines += tap(other.left - 60, (other.top + other.bottom) // 2) + ["tick 2"]
    lines += tap((bar.left + bar.right) // 2, (bar.top + bar.bottom) // 2) + ["tick 2"]
    screen, out = run(probe, lines, landscape, judged=True)
    focus = screen.focus
    if focus is None or focus[1] != "SolveQVOBCDEdit":
        failures.append("%s: the bar's press leaves the focus on %s, not a field" % (name, focus))
    found = [d for _, d in judges.judge_shown_text(screen)]
    if found:
        failures.append("%s: %s" % (name, found))


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        check(probe, "portrait", False, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
