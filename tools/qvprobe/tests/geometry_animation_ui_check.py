"""Geometry's View > Animation UI under the pen, in both orientations: with
C animated along the segment AB, the command shows the Animate drop-down,
the step control and the button that brings the measurement box back, in
one row inside the screen, the step control filling the room between the
other two (a tool bar that shows one panel at a time turns to their panel).
The drop-down's arrow opens its list, the step control's right arrow moves
C one step along AB, and the button brings the measurement box back.
(The controls had stayed on the tool bar's hidden panel, out of sight; the
drop-down was cut to its face, without the arrow that opens the list.)"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk"))
import screen_runs  # noqa: E402

DROP_DOWN, STEP_CONTROL, ANIMATION_BUTTON, MEASUREMENT_BOX = 2009, 2015, 2122, 2018
# The pen's points of the figure on each LCD, all on the x axis (its row):
# A at x = -3, B at x = 3, C on AB at x = 1, and a point of AB left of C.
FIGURES = {
    False: {"row": 282, "a": 66, "b": 253, "c": 191, "ab": 97},
    True: {"row": 178, "a": 106, "b": 422, "c": 317, "ab": 180},
}
# A tool bar's drop-down opens its list from the arrow at its right end;
# the step control's right arrow is at its right end too.
ARROW = 8
# The most room the step control may leave on either side.
SLACK = 8


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


def animated(landscape):
    f = FIGURES[landscape]
    y = f["row"]
    lines = ["launch GEOM", "click 2049"] + tap(f["a"], y) + tap(f["b"], y)
    lines += ["click 2048"] + tap(f["c"], y)
    lines += ["click 2112"] + tap(f["c"], y) + tap(f["ab"], y)
    return lines + ["click 2009", "click %d" % ANIMATION_BUTTON]


def run(probe, lines, landscape):
    status, out, err = screen_runs.run_screen(probe, lines + ["dump controls", "dump"], landscape=landscape,
                                              timeout=60)
    screens = screen_runs.parse_screens(out)
    if status != 0 or not screens:
        raise SystemExit("%s: status %d\n%s%s" % (lines, status, out, err))
    return screens[-1], out


def point_x(out, name):
    found = re.findall(r"^object %s 7 \S+ (\S+) " % name, out, re.M)
    return float(found[-1]) if found else None


def check(probe, landscape, failures):
    name = "landscape" if landscape else "portrait"
    start = animated(landscape)
    screen, out = run(probe, start, landscape)
    before = point_x(out, "C")
    by_id = {c.id: c for c in screen.controls}
    drop, step, button = by_id.get(DROP_DOWN), by_id.get(STEP_CONTROL), by_id.get(ANIMATION_BUTTON)
    if drop is None or step is None or button is None:
        failures.append("%s: the animation controls are not shown\n%s" % (name, out))
        return
    for c in (drop, step, button):
        if c.left < 0 or c.top < 0 or c.right > screen.width or c.bottom > screen.height:
            failures.append("%s: %s %d at %d %d %d %d" % (name, c.kind, c.id, c.left, c.top, c.right, c.bottom))
    if not (drop.right < step.left and step.right < button.left):
        failures.append("%s: the controls overlap: %s" % (name, [drop, step, button]))
    if step.left - drop.right > SLACK or button.left - step.right > SLACK:
        failures.append("%s: the step control leaves room: %s" % (name, [drop, step, button]))
    if MEASUREMENT_BOX in by_id:
        failures.append("%s: the measurement box stays beside the controls" % name)

    middle = (drop.top + drop.bottom) // 2
    opened, out = run(probe, start + tap(drop.right - ARROW, middle), landscape)
    if not any(w.kind == "popup" for w in opened.windows):
        failures.append("%s: the drop-down's arrow opens no list\n%s" % (name, out))

    _, out = run(probe, start + tap(step.right - ARROW, (step.top + step.bottom) // 2), landscape)
    after, b = point_x(out, "C"), point_x(out, "B")
    if before is None or after is None or b is None or not before < after < b:
        failures.append("%s: the step control's arrow does not move C along AB (%s to %s)\n%s" %
                        (name, before, after, out))

    back, out = run(probe, start + tap(*button.centre()), landscape)
    if MEASUREMENT_BOX not in {c.id for c in back.controls}:
        failures.append("%s: the button does not bring the measurement box back\n%s" % (name, out))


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
