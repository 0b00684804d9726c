"""Interactive DiffCalc's page tab pressed by the pen and dragged off it
before the release (up over the menu bar, or down into the page) still ends
the page switch: the page shown takes the focus and the keys (a typed digit
opens the graph's value box holding it). Both orientations."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The second page's tab, where it is drawn in both orientations.
TAB = (123, 71)
RELEASES = [
    # the pen's path after the press, ending where it is lifted
    [(173, 56), (142, 2), (183, 0)],
    [(123, 160)],
    [(123, 71)],
]


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            for path in RELEASES:
                steps = ["launch DIFFCALC", "type 4", f"down {TAB[0]} {TAB[1]}"]
                steps += [f"move {x} {y}" for x, y in path]
                steps += [f"up {path[-1][0]} {path[-1][1]}", "tick 2", "dump controls 5", "type 5", "tick 2",
                          "dump controls 5"]
                lines = screen(qvprobe, steps, work, options=options)
                cut = [i for i, line in enumerate(lines) if line.startswith("screen ")]
                before, after = lines[cut[0]:cut[1]], lines[cut[1]:]
                focus = next((line for line in before if line.startswith("focus ")), None)
                if focus is None:
                    faults.append(f"{options} released at {path[-1]}: no focus after the tab")
                landed = next((line for line in after if line.startswith("focus ")), "")
                if not landed.endswith("=5"):
                    faults.append(f"{options} released at {path[-1]}: the typed 5 went nowhere ({landed or 'no focus'})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
