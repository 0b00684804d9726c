"""A window a tool bar button opens in the place of the active window takes
the focus and the keys: Graph & Table's summary table opened from the graph
window (Down moves its cursor; the landscape graph window shows the button)
and Picture Plot's t-x graph opened from its t-y graph (+ zooms it; both
orientations), by the pen on the button where it is drawn, from the
lived-in state. Picture Plot's t-y graph opened again from itself after
taps in the sheet and in the graph keeps the keys through Edit > Paste
(Right pans it), so the frame, which has no field, is not left holding
them."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

CASES = [
    # options, application, the command that shows the first window, the points tapped then, the button
    # pressed, the lines after it, the key, what shows it acted
    (["--landscape"], "GRAPH", 3097, [], 3103, [], 607, "cursor 1 2 1"),
    ([], "PICTPLOT", 3016, [], 3017, [], 43, None),
    (["--landscape"], "PICTPLOT", 3016, [], 3017, [], 43, None),
    ([], "PICTPLOT", 3016, [(299, 266), (173, 337)], 3016, ["click 1028", "tick 2"], 609, None),
    (["--landscape"], "PICTPLOT", 3016, [(491, 162), (264, 234)], 3016, ["click 1028", "tick 2"], 609, None),
]


def centre(lines, ident):
    for line in lines:
        parts = line.split()
        if parts[:3] == ["control", str(ident), "button"]:
            return (int(parts[3]) + int(parts[5])) // 2, (int(parts[4]) + int(parts[6])) // 2
    return None


def main():
    qvprobe, state = sys.argv[1], sys.argv[2]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for options, app, first, taps, button, then, key, acted in CASES:
            start = options + ["--start", state]
            opening = [f"launch {app}", f"click {first}", "tick 3"]
            opening += [line for x, y in taps for line in (f"down {x} {y}", f"up {x} {y}", "tick 2")]
            at = centre(screen(qvprobe, opening + ["dump controls"], work, options=start), button)
            if at is None:
                faults.append(f"{app} {options}: no button {button} after {first}")
                continue
            x, y = at
            pressed = [f"down {x} {y}", f"up {x} {y}", "tick 3"] + then
            lines = screen(qvprobe, opening + pressed + ["dump controls 1", f"key {key}", "dump controls 1", "dump"],
                           work, options=start)
            cut = [i for i, line in enumerate(lines) if line.startswith("screen ")]
            before, after = lines[cut[0]:cut[1]], lines[cut[1]:]
            focus = next((line for line in before if line.startswith("focus ")), None)
            if focus is None:
                faults.append(f"{app} {options}: the window button {button} opened has no focus")
            changed = next((line for line in after if line.startswith("changed ")), "changed none")
            if (acted is not None and acted not in after) or (acted is None and changed == "changed none"):
                faults.append(f"{app} {options}: key {key} in it does nothing ({changed}; {focus})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
