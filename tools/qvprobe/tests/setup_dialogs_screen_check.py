"""The setup dialogs of the applications' setup menu under the pen, in both
orientations: each dialog, its title bar and every control lie inside the
screen; each combo box opens its list, inside its dialog (a long one
scrolls), when the pen presses its arrow; and a choice made in a list by the pen and confirmed by
OK is what the dialog shows when opened again. (A long prompt had pushed
the Advanced and Financial Format combo boxes past the right edge, out of
the pen's reach, Graph Format in landscape stood above the screen's top,
the 22 number formats' list ran past its bottom, and lists ran past the
bottom of their dialog, where the dialog cut them off: Shift Key Assign's
last entries in landscape were out of reach.)"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk"))
import screen_runs  # noqa: E402

# (application, setup command) opened in each orientation.
DIALOGS = [
    ("MAIN", 1911), ("MAIN", 1910), ("MAIN", 1953), ("MAIN", 1952), ("MAIN", 1950),
    ("GRAPH", 1910), ("GEOM", 1953), ("SYSTEM", 3104), ("SYSTEM", 3105), ("SYSTEM", 3109),
]
# A combo box opens from the arrow at its right end.
COMBO_ARROW = 24
# Choices made by the pen and kept: (orientation, application, command,
# combo id, the list entry's distance below the combo's top when the list
# opens downwards (the same entry when it opens upwards), then the
# `dump` line the dialog opened again shows).
CHOICES = [
    ("portrait", "MAIN", 1952, 1200, 55, "field Transform Definition: Classical Physics"),
    ("landscape", "MAIN", 1952, 1202, 55, "field FFT Scaling Constant: Signal Processing"),
    ("portrait", "MAIN", 1950, 1203, 55, "field Compounding Frequency Semi-annual"),
    ("portrait", "MAIN", 1950, 1205, 55, "field Profit Amount/Ratio Ratio (r%)"),
]
# Long lists scrolled by the pen on their scroll bar's down arrow: (orientation,
# application, command, combo id, presses, the `dump` line the dialog
# opened again shows); the pen then picks the entry on the list's last row.
# The last entry of Shift Key Assign's list, Clear Assignment, leaves the
# key without a command (it is "=" with Copy at the start).
SCROLLED_CHOICES = [
    ("landscape", "SYSTEM", 3109, 962, 8, "field Assign key to: "),
]


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


def arrow(c):
    return c.right - COMBO_ARROW // 2, (c.top + min(c.bottom, c.top + 27)) // 2


def list_rows(c, opened):
    """The open list's first entry row and its frame's bottom: below the box
    (the entries from 31 rows under its top) or, where the dialog leaves
    more room above the box, above it (from 7 rows under the list's top,
    the frame ending just above the field)."""
    if opened.top == c.top:
        return c.top + 31, opened.bottom
    return opened.top + 7, c.top - 1


def outside(screen, rect):
    left, top, right, bottom = rect
    return left < 0 or top < 0 or right >= screen.width or bottom >= screen.height


def dump(probe, lines, landscape):
    status, out, err = screen_runs.run_screen(probe, lines + ["dump controls"], landscape=landscape, timeout=60)
    screens = screen_runs.parse_screens(out)
    if status != 0 or not screens:
        raise SystemExit("%s: status %d\n%s%s" % (lines, status, out, err))
    return screens[-1], out


def check_dialog(probe, app, command, landscape, failures):
    opened = ["launch " + app, "click %d" % command]
    screen, _ = dump(probe, opened, landscape)
    name = "%s %d%s" % (app, command, " landscape" if landscape else "")
    front = screen.front_modal()
    if front is None:
        failures.append(name + ": no dialog")
        return
    for w in screen.windows:
        if w.modal and outside(screen, (w.left, w.top, w.right, w.bottom)):
            failures.append("%s: %s '%s' at %d %d %d %d" % (name, w.kind, w.title, w.left, w.top, w.right, w.bottom))
    for c in screen.controls:
        if outside(screen, (c.left, c.top, c.right, c.bottom)):
            failures.append("%s: %s %d at %d %d %d %d" % (name, c.kind, c.id, c.left, c.top, c.right, c.bottom))
    for c in [c for c in screen.controls if c.kind == "combo"]:
        after, _ = dump(probe, opened + tap(*arrow(c)), landscape)
        shown = [d for d in after.controls if d.id == c.id and d.kind == "combo"]
        if not shown or shown[0].state != "open":
            failures.append("%s: combo %d does not open under the pen" % (name, c.id))
        elif outside(after, (shown[0].left, shown[0].top, shown[0].right, shown[0].bottom)):
            failures.append("%s: combo %d's list passes the screen's edge" % (name, c.id))
        elif shown[0].bottom > front.bottom:
            failures.append("%s: combo %d's list ends at %d, below its dialog's bottom %d" %
                            (name, c.id, shown[0].bottom, front.bottom))


def check_choice(probe, orientation, app, command, combo, below, wanted, failures):
    landscape = orientation == "landscape"
    opened = ["launch " + app, "click %d" % command]
    screen, _ = dump(probe, opened, landscape)
    by_id = {c.id: c for c in screen.controls}
    c, ok = by_id.get(combo), by_id.get(1002)
    if c is None or ok is None:
        failures.append("%s %d: no combo %d or OK" % (app, command, combo))
        return
    after, _ = dump(probe, opened + tap(*arrow(c)), landscape)
    shown = [d for d in after.controls if d.id == combo and d.kind == "combo"]
    if not shown:
        failures.append("%s %d: combo %d gone" % (app, command, combo))
        return
    first, _ = list_rows(c, shown[0])
    lines = opened + tap(*arrow(c)) + tap((c.left + c.right) // 2, first + below - 31) + tap(*ok.centre())
    lines += ["click %d" % command, "dump"]
    _, out = dump(probe, lines, landscape)
    if wanted not in out.splitlines():
        failures.append("%s %s %d combo %d: %r not shown\n%s" % (orientation, app, command, combo, wanted, out))


def check_scrolled_choice(probe, orientation, app, command, combo, presses, wanted, failures):
    landscape = orientation == "landscape"
    opened = ["launch " + app, "click %d" % command]
    screen, _ = dump(probe, opened, landscape)
    by_id = {c.id: c for c in screen.controls}
    c, ok = by_id.get(combo), by_id.get(1002)
    if c is None or ok is None:
        failures.append("%s %d: no combo %d or OK" % (app, command, combo))
        return
    lines = opened + tap(*arrow(c))
    after, _ = dump(probe, lines, landscape)
    shown = [d for d in after.controls if d.id == combo and d.kind == "combo"]
    if not shown:
        failures.append("%s %d: combo %d gone" % (app, command, combo))
        return
    # The list's bar runs down its right side inside the frame; its down
    # arrow ends a few pixels above the list's bottom.
    _, bottom = list_rows(c, shown[0])
    down = (shown[0].right - 3 - 12, bottom - 10)
    lines += sum((tap(*down) for _ in range(presses)), [])
    # The last row's middle: the entries end 5 rows above the frame's bottom.
    lines += tap(c.left + 40, bottom - 17) + tap(*ok.centre()) + ["click %d" % command, "dump"]
    _, out = dump(probe, lines, landscape)
    if wanted not in out.splitlines():
        failures.append("%s %s %d combo %d: %r not shown\n%s" % (orientation, app, command, combo, wanted, out))


def main():
    probe = sys.argv[1]
    failures = []
    for landscape in (False, True):
        for app, command in DIALOGS:
            check_dialog(probe, app, command, landscape, failures)
    for case in CHOICES:
        check_choice(probe, *case, failures)
    for case in SCROLLED_CHOICES:
        check_scrolled_choice(probe, *case, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
