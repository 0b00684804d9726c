"""Where keys go in Elemora's element detail window, in both orientations,
on a fresh and on the lived-in state (tools/uiwalk/lived_in_states.py):
the window holds the focus itself (its lines of text never take it), so
typed digits have no field to go to; the cursor keys step through the
elements instead (right and left the next and previous element, down and
up the element below and back above). That holds once a pen tap on the
detail gives it the focus, after its tool bar's next-element button, and
after its Store dialog is cancelled. The control sweep's typing judge,
fed the screens before and after a typed marker and the key after it,
finds nothing, where it once took the detail's lines for fields the keys
never reached."""
import os
import sys

import pen_runs

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk"))
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "7"
SETTLE = "tick 4"


def screens(probe, lines, landscape, state):
    status, out, err = screen_runs.run_screen(probe, lines, landscape=landscape, start=state, timeout=120)
    if status != 0:
        sys.exit("%s: status %d\n%s%s" % (lines, status, out, err))
    return screen_runs.parse_screens(out)


def control(screen, kind, ident, text=None):
    for c in screen.controls:
        if c.kind == kind and c.id == ident and (text is None or c.text == text):
            return c
    return None


def tap(c):
    x, y = c.centre()
    return pen_runs.tap(x, y) + [SETTLE]


def number(screen):
    """The element number the detail window shows (its "No.NNN" line)."""
    for c in screen.controls:
        if c.kind == "field" and c.text.startswith("No."):
            return int(c.text[3:])
    return None


def opened(probe, landscape, state):
    """The lines that open the table and the detail beside it, then tap
    the detail's picture (which gives the detail the focus), or a reason."""
    lines = ["launch ELEMORA", "tick 2"]
    top = screens(probe, lines + ["dump controls"], landscape, state)[-1]
    table = control(top, "button", 3000, "Periodic Table")
    if table is None:
        return None, "no Periodic Table button on the first window"
    lines += tap(table)
    shown = screens(probe, lines + ["dump controls"], landscape, state)[-1]
    picture = control(shown, "button", 0)
    if picture is None or number(shown) != 1:
        return None, "the detail window does not show hydrogen beside the table: %s" % shown.controls
    return lines + tap(picture), None


def then_toolbar(probe, lines, landscape, state, command, keys=()):
    shown = screens(probe, lines + ["dump controls"], landscape, state)[-1]
    button = control(shown, "button", command)
    if button is None:
        return None, "no tool bar button %d with the detail in front" % command
    return lines + tap(button) + list(keys) + [SETTLE], None


def judge(probe, lines, landscape, state):
    """What is wrong with the keys in the detail window after lines."""
    probe_lines = lines + ["dump controls " + MARKER, "type " + MARKER, "tick 2", "dump controls " + MARKER,
                           "key 13", "tick 2", "dump controls " + MARKER]
    before, typed, entered = screens(probe, probe_lines, landscape, state)[-3:]
    if before.front_modal() is not None and before.front_modal().kind != "frame":
        return "a dialog is still in front"
    if before.focus is None or before.focus[1] != "ElemoraDetailModuleWindow":
        return "the focus is %s, not the detail window" % (before.focus,)
    found = judges.judge_typing(before, typed, entered, MARKER)
    if found:
        return "the typing judge finds: %s" % found
    if before.fields != 0:
        return "the dump gives the detail window %s fields for typed keys" % before.fields
    if number(typed) != number(before):
        return "the digit changed the element: %s to %s" % (number(before), number(typed))
    # The cursor keys step through the elements.
    start = number(before)
    arrows = [("right", 609), ("left", 608), ("down", 607), ("up", 606)]
    probe_lines = lines + ["dump controls"]
    for _, key in arrows:
        probe_lines += ["key %d" % key, "tick 2", "dump controls"]
    shown = [number(s) for s in screens(probe, probe_lines, landscape, state)[-5:]]
    wrap = lambda n: (n - 1) % 118 + 1  # noqa: E731
    if shown[0] != start or shown[1] != wrap(start + 1) or shown[2] != start or shown[3] in (None, start) \
            or shown[4] != start:
        return "start, right, left, down, up show elements %s" % shown
    # The exerciser's form: an arrow after the marker changes what is shown.
    probe_lines = lines + ["dump controls " + MARKER, "type " + MARKER, "tick 2", "dump controls " + MARKER,
                           "key 609", "tick 2", "dump controls " + MARKER]
    before, typed, arrowed = screens(probe, probe_lines, landscape, state)[-3:]
    found = judges.judge_typing(before, typed, arrowed, MARKER, placement=False, then_arrow=True)
    if found:
        return "after an arrow the typing judge finds: %s" % found
    return None


def main():
    probe = os.path.abspath(sys.argv[1])
    lived_in = sys.argv[2] if len(sys.argv) > 2 else os.path.normpath(
        os.path.join(os.path.dirname(probe), "..", "uiwalk", "states", "lived_in.qvz"))
    failures = []
    for state in (None, lived_in):
        for landscape in (False, True):
            name = "%s %s" % ("landscape" if landscape else "portrait", "lived_in" if state else "fresh")
            lines, why = opened(probe, landscape, state)
            if why:
                failures.append("%s: %s" % (name, why))
                continue
            cases = [("detail tapped", lines, None)]
            cases.append(("next element button",) + then_toolbar(probe, lines, landscape, state, 3014))
            cases.append(("Store cancelled",) + then_toolbar(probe, lines, landscape, state, 3015, ["key 27"]))
            for title, case, why in cases:
                why = why or judge(probe, case, landscape, state)
                if why:
                    failures.append("%s, %s: %s" % (name, title, why))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
