"""Slider Settings' Parameter dialog, from Conics' sliders: the variables
of the equation as typed (a·x is a times x, not a name), the ones other
sliders drive disabled; the arrows move the choice over the free names
and EXE chooses, so the page's Parameter button shows the name.

The equation y=a·x²+b·x+c+d gives three sliders (a, b, c) and leaves d
free: on the first slider's page Down or Right chooses d (b and c are
skipped), Down again stays on d, and EXE puts d on the button; Up or Left
from d goes back to a. Before, the names were a·x, b·x and c, and the
arrows did nothing.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, run_in_both_orientations, tap  # noqa: E402

PARAMETER = 1045
ENTER, UP, DOWN, LEFT, RIGHT = 13, 606, 607, 608, 609
OPEN = ["launch CONICS", "tick 2", "type y=a*x^2+b*x+c+d", "key 13", "tick 2", "click 3226", "tick 2",
        "type =", "tick 2"]
# The keys given in the Parameter dialog, and the name the button shows
# after them.
CASES = [(["key %d" % DOWN, "key %d" % DOWN, "key %d" % ENTER], "d"),
         (["key %d" % DOWN, "key %d" % UP, "key %d" % ENTER], "a"),
         (["key %d" % RIGHT, "key %d" % ENTER], "d"),
         (["key %d" % RIGHT, "key %d" % LEFT, "key %d" % ENTER], "a")]


def check(probe, where, landscape, failures):
    screen, out = run(probe, OPEN, landscape=landscape)
    button = next((c for c in screen.controls if c.id == PARAMETER and c.kind == "button"), None)
    if button is None:
        failures.append("%s: no Parameter button on Slider Settings\n%s" % (where, out))
        return
    opened = OPEN + tap(*button.centre()) + ["tick 2"]
    _, out = run(probe, opened, landscape=landscape)
    radios = [line.split()[1:] for line in out.splitlines() if line.startswith("radio ")]
    if radios != [["a", "selected"], ["b", "disabled"], ["c", "disabled"], ["d"]]:
        failures.append("%s: the Parameter dialog lists %s, not a (chosen), b and c (disabled), d" % (where, radios))
    for keys, name in CASES:
        screen, out = run(probe, opened + keys + ["tick 2"], landscape=landscape)
        if any(w.title == "Parameter" for w in screen.windows):
            failures.append("%s: %s leave the Parameter dialog open" % (where, keys))
            continue
        shown = next((c.text for c in screen.controls if c.id == PARAMETER and c.kind == "button"), None)
        if shown != name:
            failures.append("%s: after %s the Parameter button shows %r, not %r" % (where, keys, shown, name))


if __name__ == "__main__":
    run_in_both_orientations(check)
