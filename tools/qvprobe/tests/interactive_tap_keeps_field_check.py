"""Main's Interactive dialogs by the pen, in both orientations: a field
tapped takes the keys, and a tap beside the fields after it (on the
field's own prompt, right of the fields, on the distribution dialog's help
line below them) keeps them there: a digit typed lands in that field, not
in the first field nor in the help line, which shows no caret and takes
no keys. Define (three fields, no help line) and fPDf (three fields and
the help line of the focused field)."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen, screen_cases  # noqa: E402

# Interactive > Define and Interactive > Distribution > Continuous > fPDf.
COMMANDS = {574: "Define", 644: "fPDf"}
# The fields tapped first: the second and the third.
TAPPED = (800, 801)


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def taps_beside(shown, field):
    """(what, x, y) of the taps beside the fields after field was tapped:
    its prompt, right of it inside the field area, and the help line below
    the last field where the area shows it."""
    found = controls(shown)
    rect = next(c[2:] for c in found if c[0] == field and c[1] == "field")
    prompt = next((c[2:] for c in found if c[1] == "prompt" and c[2] < rect[0] and c[3] < rect[3] and
                   c[5] > rect[1]), None)
    taps = []
    if prompt is not None:
        taps.append(("its prompt",) + centre(prompt))
    bar = next((c[2:] for c in found if c[1] == "scroll"), None)
    right = (bar[0] if bar is not None else rect[2] + 12) - 3
    if right > rect[2] + 2:
        taps.append(("right of it", right, (rect[1] + rect[3]) // 2))
    last = max(c[5] for c in found if c[1] == "field")
    ok = next(c[2:] for c in found if c[0] == 1002 and c[1] == "button")
    if shown_has_text(shown) and last + 25 < ok[1] - 2:
        taps.append(("the help line", prompt[0] + 10 if prompt else 30, last + 25))
    return taps


def shown_has_text(shown):
    return any(line.startswith("text ") for line in shown)


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            name = "landscape" if options else "portrait"
            cases, expected = [], []
            for command, title in COMMANDS.items():
                opened = ["launch MAIN", "tick 2", f"click {command}", "tick 2"]
                shown = screen(qvprobe, opened + ["dump controls", "dump"], work, options=options)
                for field in TAPPED:
                    rect = next((c[2:] for c in controls(shown) if c[0] == field and c[1] == "field"), None)
                    if rect is None:
                        failures.append(f"{name} {title}: no field {field} shown")
                        continue
                    x, y = centre(rect)
                    for what, tx, ty in taps_beside(shown, field):
                        cases.append(opened + [f"down {x} {y}", f"up {x} {y}", "tick 2", f"down {tx} {ty}",
                                               f"up {tx} {ty}", "tick 2", "type 7", "tick 2", "dump controls 7"])
                        expected.append((title, field, what))
            for (title, field, what), lines in zip(expected, screen_cases(qvprobe, cases, options)):
                focus = next((line for line in lines if line.startswith("focus ")), "no focus")
                parts = focus.split(" ", 8)
                if parts[1:3] != [str(field), "PegString"] or "7" not in (parts[8] if len(parts) > 8 else ""):
                    failures.append(f"{name} {title}: field {field} tapped, then {what}: the 7 typed went to {focus}")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
