"""Interactive DiffCalc's Tangent page, its value boxes stepped through by
the keys from D's box (tapped by the pen): the box the keys reach is shown
whole, where the page is too short for its eight rows (landscape) and where
it is not (portrait). Down to the run and to the secant's equation, EXE
through every box, Left from D round to the equation and Right back to D
(the page scrolls back up); and the page come back to by its tab after its
bar scrolled the focused row away and the graph took the focus: the row
that had the focus has it again, in view.
Usage: diffcalc_tangent_focus_in_view_screen_check.py PATH_TO_QVPROBE
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# f(x) = x·x typed into the Function page, then the Tangent page and D's box.
START = ["launch DIFFCALC", "key 120", "key 42", "key 120", "key 13", "tab 1", "key 13", "tick 2",
         "down 60 109", "up 60 109", "tick 2"]
DOWN, LEFT, RIGHT, EXE = "key 607", "key 608", "key 609", "key 13"
FIELD_HEIGHT = 25
# A tap on the graph below the page, in each orientation.
GRAPH = {"portrait": (160, 400), "landscape": (300, 220)}

CASES = [
    ("Down to the run", [DOWN] * 3, 3325),
    ("Down to the equation", [DOWN] * 5, 3327),
    ("EXE through the boxes", [EXE] * 7, 3327),
    # The first Left takes the caret to the start of D's text.
    ("Left from D", [LEFT, LEFT], 3327),
    ("Left, then Right back to D", [LEFT, LEFT, RIGHT], 3320),
]


def focus_of(lines):
    """(id, class, left, top, right, bottom) of the last dump's focus."""
    found = None
    for line in lines:
        parts = line.split(" ")
        if parts[0] == "focus" and len(parts) >= 7:
            found = (int(parts[1]), parts[2], int(parts[3]), int(parts[4]), int(parts[5]), int(parts[6]))
    return found


def scroll_bar(lines):
    for line in lines:
        parts = line.split(" ")
        if parts[:3] == ["control", "0", "scroll"]:
            return tuple(int(v) for v in parts[3:7])
    return None


def main():
    qvprobe = sys.argv[1]
    faults = []
    for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
        gx, gy = GRAPH[orientation]
        # The page's bar, where the page is too short for its rows.
        first = screen_cases(qvprobe, [START + [DOWN] * 3 + ["tick 2", "dump controls -"]], options)[0]
        bar = scroll_bar(first)
        scripts, names = [], []
        for name, keys, want in CASES:
            scripts.append(START + keys + ["tick 2", "dump controls -"])
            names.append((name, want))
        back = START + [DOWN] * 3 + ["tick 2"]
        if bar is not None:
            x, y = (bar[0] + bar[2]) // 2, bar[1] + 3
            back += [f"down {x} {y}", f"up {x} {y}"] * 4
        back += [f"down {gx} {gy}", f"up {gx} {gy}", "tick 2", "tab 1", "tick 2", "dump controls -"]
        scripts.append(back)
        names.append(("the page come back to by its tab", 3325))
        if orientation == "landscape" and bar is None:
            faults.append("landscape: the Tangent page shows no bar (it no longer overflows: the check proves nothing)")
        for (name, want), lines in zip(names, screen_cases(qvprobe, scripts, options)):
            focus = focus_of(lines)
            case = f"{orientation}, {name}"
            if focus is None or focus[0] != want:
                faults.append(f"{case}: the focus is {focus}, not the field {want}")
                continue
            shown = focus[5] - focus[3] + 1
            if shown != FIELD_HEIGHT:
                faults.append(f"{case}: the focused field {want} shows {max(shown, 0)} of its {FIELD_HEIGHT} rows "
                              f"({focus[2:]})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
