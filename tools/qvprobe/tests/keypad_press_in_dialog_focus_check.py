"""A press on the soft keyboard's own combo box (the Catalog page's Form box)
while a dialog runs above the keyboard leaves the keys with the dialog's
focused control, drawn in its focus look. Sequence's View Window with the
keyboard on its Catalog page (the tab column's lower arrow), in both
orientations: after a tap on the Form box's prompt, a typed 7 replaces
the selected xmin, as it does without the tap. Then, in portrait (in
landscape Open Data hides the keyboard), Memory > Open (Open Data, its
Folder box focused) and the same tap: the Folder box keeps its focus look
(the dump's focus line, the field's pixels) and Down steps it to the next
folder.
Usage: keypad_press_in_dialog_focus_check.py QVPROBE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

# (options, View Window with the keyboard on its Catalog page, a tap on
# the Form box's prompt).
CATALOG = [
    ([], ["launch SEQ", "tick 2", "click 1905", "tick 2", "down 60 486", "up 60 486", "tick 2"],
     ["down 255 360", "up 255 360", "tick 2"]),
    (["--landscape"], ["launch SEQ", "tick 2", "click 1905", "tick 2"] +
     ["down 49 300", "up 49 300", "tick 2"] * 2, ["down 410 196", "up 410 196", "tick 2"]),
]
OPEN = CATALOG[0][1] + ["click 1782", "tick 2"]
FORM = CATALOG[0][2]
# A point inside the Folder box's field, left of its text.
FIELD = (72, 80)


def focus_of(lines):
    found = [line for line in lines if line.startswith("focus ")]
    return (found[-1] if found else "no focus") + (" (focus not shown)" if "focusgone" in lines else "")


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options, catalog, form in CATALOG:
            name = "landscape" if options else "portrait"
            for tap in ([], form):
                lines = screen(qvprobe, catalog + tap + ["type 7", "tick 2", "dump controls 9"], work, options=options)
                # The focus line: the field, its text.
                focus = focus_of(lines).split(" ")
                if focus[1:3] != ["3000", "LineEdit"] or focus[-2:] != ["edit", "=7"]:
                    failures.append(f"{name}, {'after' if tap else 'without'} the Form box's tap: 7 typed "
                                    f"gives {' '.join(focus)}")
        before = screen(qvprobe, OPEN + ["dump controls 9", "snapshot before.png"], work)
        if not focus_of(before).startswith("focus 2083 PegComboBox "):
            sys.exit(f"Open Data opened with {focus_of(before)}")
        after = screen(qvprobe, OPEN + FORM + ["dump controls 9", "snapshot after.png"], work)
        if not focus_of(after).startswith("focus 2083 PegComboBox "):
            failures.append(f"after the Form box's tap the focus is {focus_of(after)}")
        x, y = FIELD
        shown = [read_png(os.path.join(work, name))[2][y][x] for name in ("before.png", "after.png")]
        if tuple(shown[0]) != tuple(shown[1]):
            failures.append(f"the Folder field at ({x}, {y}) turned from {tuple(shown[0])} to {tuple(shown[1])}")
        stepped = screen(qvprobe, OPEN + FORM + ["key 607", "tick 2", "dump controls 9"], work)
        folder = next((line for line in stepped if line.startswith("control 2083 combo ")), "no Folder box")
        if not folder.endswith(" library"):
            failures.append(f"Down after the Form box's tap left {folder} ({focus_of(stepped)})")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
