"""The output rows of the Spreadsheet's statistics results (Output>> after
Calc > Regression > Linear Reg of A1:B5, whose rows reach Residuals) stay
above the pane's Paste, Close and << Back buttons and, where the pane is
too short for them (landscape, the sheet above the results), scroll with a
bar: the reach judge finds no rows past the view without one, no row is
drawn under the buttons, and the bar's arrow brings the Residuals row into
sight, where a tap checks its box. Both orientations, pen and keys."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, tap  # noqa: E402
import judges  # noqa: E402
from sheet_stat_result_check import sheet  # noqa: E402

OUTPUT, PASTE, CLOSE, BACK = 502, 501, 503, 507
LABELS, RESULTS, RESIDUALS = 504, 505, 506
LINEAR_REG = 1314


def check(probe, landscape, failures):
    name = "landscape" if landscape else "portrait"
    start = sheet("A1:B5") + ["click %d" % LINEAR_REG, "tick 4"]
    screen, out = run(probe, start, landscape)
    output = next((c for c in screen.controls if c.id == OUTPUT), None)
    if output is None:
        failures.append("%s: no Output>> beside the results\n%s" % (name, out))
        return
    start += tap(*output.centre())
    screen, out = run(probe, start, landscape, judged=True)
    buttons = [c for c in screen.controls if c.id in (PASTE, CLOSE, BACK) and c.kind == "button"]
    if len(buttons) != 3:
        failures.append("%s: the output pane shows %d of its buttons\n%s" % (name, len(buttons), out))
        return
    top = min(b.top for b in buttons)
    found = [d for _, d in judges.judge_reach(screen)]
    if found:
        failures.append("%s: the reach judge finds %s" % (name, found))
    bar = next((c for c in screen.controls if c.kind == "scroll" and c.bottom <= top and c.top >= output.top - 200
                and c.bottom - c.top > c.right - c.left), None)
    # Each row's box is shown above the buttons, or brought there by the
    # bar's arrows, and a tap on it toggles it.
    for ident in (LABELS, RESULTS, RESIDUALS):
        lines = start
        box = next((c for c in screen.controls if c.id == ident), None)
        for arrow in ((-1, 1) if box is None else ()):
            if bar is None:
                break
            y = bar.top + 6 if arrow < 0 else bar.bottom - 6
            lines = start + [line for _ in range(6) for line in tap((bar.left + bar.right) // 2, y)]
            box = next((c for c in run(probe, lines, landscape)[0].controls if c.id == ident), None)
            if box is not None:
                break
        if box is None or box.bottom > top:
            failures.append("%s: the box %d is not brought into sight above the buttons: %s\n%s" %
                            (name, ident, box, out))
            continue
        after, _ = run(probe, lines + tap(*box.centre()), landscape)
        toggled = next((c for c in after.controls if c.id == ident), None)
        if toggled is None or toggled.state == box.state:
            failures.append("%s: a tap on the box %d leaves it %s" % (name, ident, toggled))


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        for landscape in (False, True):
            check(probe, landscape, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
