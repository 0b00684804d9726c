"""Geometry's Edit Animations beside the drawing, under the pen, in both
orientations: with C animated along the segment AB and traced, each row's
Remove button takes the pen (none of the editor's buttons is drawn enabled
without it) and removes its row at once (the animation's start and end
fields and the trace's row go, the rows are built again)."""
import sys

from pen_runs import last_screen as run, tap

EDIT_ANIMATIONS, ADD_ANIMATION, TRACE, SELECT = 2041, 2009, 2124, 2112
# The pen's points of the figure on each LCD, all on the x axis (its row):
# A at x = -3, B at x = 3, C on AB at x = 1, and a point of AB left of C.
FIGURES = {
    False: {"row": 282, "a": 66, "b": 253, "c": 191, "ab": 97},
    True: {"row": 178, "a": 106, "b": 422, "c": 317, "ab": 180},
}
FIRST_ANIMATION_ID = 2002



def editor(landscape):
    f = FIGURES[landscape]
    y = f["row"]
    lines = ["launch GEOM", "click 2049"] + tap(f["a"], y) + tap(f["b"], y)
    lines += ["click 2048"] + tap(f["c"], y)
    lines += ["click %d" % SELECT] + tap(f["c"], y) + tap(f["ab"], y) + ["click %d" % ADD_ANIMATION]
    lines += ["click %d" % SELECT] + tap(f["c"], y) + ["click %d" % TRACE]
    return lines + ["click %d" % EDIT_ANIMATIONS, "tick 4"]



def removes(screen):
    """The Remove buttons, top to bottom, and the animation fields' ids."""
    buttons = sorted((c for c in screen.controls if c.kind == "button" and c.text == "Remove"), key=lambda c: c.top)
    fields = {c.id for c in screen.controls if c.kind == "field" and c.id >= FIRST_ANIMATION_ID}
    return buttons, fields


def in_view(probe, start, landscape, which):
    """The lines that bring the which-th Remove button into the editor's
    view (the scroll bar's down arrow pressed while it lies below), the
    screen and the probe's output."""
    lines = list(start)
    for _ in range(20):
        screen, out = run(probe, lines, landscape)
        buttons, _ = removes(screen)
        bars = [c for c in screen.controls if c.kind == "scroll"]
        if not bars or (which < len(buttons) and buttons[which].bottom <= bars[0].bottom):
            return lines, screen, out
        bar = bars[0]
        lines += tap((bar.left + bar.right) // 2, bar.bottom - 6)
    return lines, screen, out


def check(probe, landscape, failures):
    name = "landscape" if landscape else "portrait"
    start, screen, out = in_view(probe, editor(landscape), landscape, 0)
    buttons, fields = removes(screen)
    inert = [c for c in screen.controls if c.state == "inert"]
    if inert:
        failures.append("%s: buttons drawn enabled that the pen does not reach: %s" % (name, inert))
    if not buttons or fields != {FIRST_ANIMATION_ID, FIRST_ANIMATION_ID + 1} or "animation 1 " not in out:
        failures.append("%s: the editor does not show the animation and the trace\n%s" % (name, out))
        return
    animation = buttons[0]
    # The animation's Remove: its fields and its line go, the trace stays.
    after, out = run(probe, start + tap(*animation.centre()), landscape)
    left, fields = removes(after)
    if fields or "animation 1 " in out or len(left) != 1:
        failures.append("%s: the animation's Remove leaves its row\n%s" % (name, out))
    # The trace's Remove: its row goes, the animation stays.
    start, screen, out = in_view(probe, start, landscape, 1)
    buttons = removes(screen)[0]
    if len(buttons) != 2:
        failures.append("%s: the trace's row is out of reach\n%s" % (name, out))
        return
    trace = buttons[1]
    after, out = run(probe, start + tap(*trace.centre()), landscape)
    left, fields = removes(after)
    if len(left) != 1 or fields != {FIRST_ANIMATION_ID, FIRST_ANIMATION_ID + 1} or "animation 1 " not in out:
        failures.append("%s: the trace's Remove leaves its row\n%s" % (name, out))


def main():
    probe = sys.argv[1]
    failures = []
    for landscape in (False, True):
        check(probe, landscape, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
