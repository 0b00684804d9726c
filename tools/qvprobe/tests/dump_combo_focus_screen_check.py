"""A tap on a closed combo box's field gives it the focus (its list's
selected item, drawn in the box's focused field): the dump names the box
as the focus, shown on the screen, and an arrow moves its choice (Shift Key
Assign's "Assign key to" box in both orientations, a format box of the
Financial Bond Calculation page in portrait)."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

CASES = [
    # options, the lines that show the box, the tap on its field, its id, the arrow, the choice before and after it
    ([], ["launch SYSTEM", "click 3109"], (60, 198), 1202, 607, "Copy", "Cut"),
    (["--landscape"], ["launch SYSTEM", "click 3109"], (160, 167), 1202, 607, "Copy", "Cut"),
    ([], ["launch FINANCE", "down 92 479", "up 92 479", "click 2908"], (93, 357), 2101, 606, "365 days", "360 days"),
]


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for options, opening, (x, y), ident, arrow, before, after in CASES:
            lines = screen(qvprobe, opening + [f"down {x} {y}", f"up {x} {y}", "dump controls 1", f"key {arrow}",
                                               "dump controls"], work, options=options)
            cut = max(i for i in range(len(lines)) if lines[i].startswith("screen "))
            first, second = lines[:cut], lines[cut:]
            focus = next((line for line in first if line.startswith("focus ")), "no focus")
            if focus.split()[1:2] != [str(ident)] or "focusgone" in first:
                faults.append(f"{options} {opening[0]}: the tap leaves {focus}"
                              + (" (gone)" if "focusgone" in first else ""))
            shown = [line.split(None, 8)[-1] for line in first + second if line.startswith(f"control {ident} combo ")]
            if shown[:1] != [before] or shown[-1:] != [after]:
                faults.append(f"{options} {opening[0]}: key {arrow} after the tap shows {shown}, not {before} then {after}")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
