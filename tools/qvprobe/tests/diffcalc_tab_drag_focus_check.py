"""Interactive DiffCalc's page tab pressed by the pen and dragged off it
before the release (up over the menu bar, or down into the page) still ends
the page switch: the page shown takes the focus and the keys (a typed digit
opens the graph's value box holding it). After the drag over the menu bar,
the keys stay there through what the user does next: a menu opened by the
pen and closed by Escape, then a tap on the status line; or Advanced Format
and Geometry Format each closed by Enter (neither the frame nor the page's
module window, which have no field, may be left holding them). Both
orientations."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

# The second page's tab, where it is drawn in both orientations.
TAB = (123, 71)
# The pen's path after the press, ending where it is lifted.
OVER_MENU_BAR = [(173, 56), (142, 2), (183, 0)]
# What the user does after the release: "status" stands for a tap on the
# status line's last field, where the orientation draws it.
MENU_THEN_STATUS = ["down 20 13", "up 20 13", "tick 2", "key 27", "tick 2", "status"]
FORMATS_CLOSED = ["click 1952", "tick 2", "key 13", "tick 2", "click 1953", "tick 2", "key 13"]
CASES = [
    (OVER_MENU_BAR, []),
    ([(123, 160)], []),
    ([(123, 71)], []),
    (OVER_MENU_BAR, MENU_THEN_STATUS),
    (OVER_MENU_BAR, FORMATS_CLOSED),
]


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            for path, after in CASES:
                steps = ["launch DIFFCALC", "type 4", f"down {TAB[0]} {TAB[1]}"]
                steps += [f"move {x} {y}" for x, y in path]
                steps += [f"up {path[-1][0]} {path[-1][1]}", "tick 2"]
                if "status" in after:
                    shown = controls(screen(qvprobe, steps + ["dump controls"], work, options=options))
                    bottom = max(b for *_, b in shown)
                    _, _, l, t, r, b = max((c for c in shown if c[1] == "prompt" and c[5] == bottom),
                                           key=lambda c: c[2])
                    field = ((l + r) // 2, (t + b) // 2)
                    at = after.index("status")
                    after = after[:at] + [f"down {field[0]} {field[1]}", f"up {field[0]} {field[1]}"] + after[at + 1:]
                steps += after + ["tick 2", "dump controls 5", "type 5", "tick 2", "dump controls 5"]
                case = f"{options} released at {path[-1]}" + (f" then {' '.join(after)!r}" if after else "")
                lines = screen(qvprobe, steps, work, options=options)
                cut = [i for i, line in enumerate(lines) if line.startswith("screen ")]
                before, typed = lines[cut[0]:cut[1]], lines[cut[1]:]
                focus = next((line for line in before if line.startswith("focus ")), None)
                if focus is None:
                    faults.append(f"{case}: no focus")
                landed = next((line for line in typed if line.startswith("focus ")), "")
                if not landed.endswith("=5"):
                    faults.append(f"{case}: the typed 5 went nowhere ({landed or 'no focus'})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
