"""A window a tool bar's window button shows in the active window's half takes
the focus the active window held: in Numerical Solve's and Main's frames,
the graph window shown by their tool bars (above the table), its button 208
shows the graph editor there, and a typed digit lands in the editor's line with the
caret. Both orientations, buttons pressed by the pen where they are drawn."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The pen path to the window with the window button: the graph window (204),
# its Table (3102) answered, the graph window brought forward from the
# table's tool bar (3110) and Escape; then the window button 208.
CASES = [
    # options, application, the buttons pressed in turn (0: Enter, 27: Escape), the window button
    ([], "NUMSOLVE", [204, 3102, 0, 3110, 27], 208),
    (["--landscape"], "NUMSOLVE", [204, 3102, 0, 3110, 27], 208),
    # Main's tool bar shows the graph window from its window drop-down (204)
    ([], "MAIN", [204, 3102, 0, 3110, 27], 208),
    (["--landscape"], "MAIN", [204, 3102, 0, 3110, 27], 208),
]


def centre(lines, ident):
    at = None
    for line in lines:
        parts = line.split()
        if parts[:2] == ["control", str(ident)] and parts[2] in ("button", "dropdown"):
            at = (int(parts[3]) + int(parts[5])) // 2, (int(parts[4]) + int(parts[6])) // 2
    return at


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for options, app, path, button in CASES:
            steps = [f"launch {app}"]
            ok = True
            for press in path + [button]:
                if press in (0, 27):
                    steps += [f"key {13 if press == 0 else 27}", "tick 2"]
                    continue
                at = centre(screen(qvprobe, steps + ["dump controls"], work, options=options), press)
                if at is None:
                    faults.append(f"{app} {options}: no button {press} after {steps[1:]}")
                    ok = False
                    break
                steps += [f"down {at[0]} {at[1]}", f"up {at[0]} {at[1]}", "tick 2"]
            if not ok:
                continue
            lines = screen(qvprobe, steps + ["dump controls 5", "type 5", "dump controls 5"], work, options=options)
            cut = [i for i, line in enumerate(lines) if line.startswith("screen ")]
            before, after = lines[cut[0]:cut[1]], lines[cut[1]:]
            focus = next((line for line in before if line.startswith("focus ")), None)
            if focus is None or "edit" not in focus.split():
                faults.append(f"{app} {options}: after the window button {button} the focus is {focus}")
            landed = next((line for line in after if line.startswith("focus ")), "")
            if not landed.endswith("=5"):
                faults.append(f"{app} {options}: the typed 5 went nowhere (focus after: {landed or 'none'})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
