"""The summary table opened by the SUM button (3103) of a graph window's tool
bar, by the pen in both orientations: in Graph & Table (y1 = x^2 typed,
the graph shown below the editor by the editor's graph button) and in
Main's graph window (the lived-in state, its function list filled). The
summary's selected cell takes the focus, so Down moves the cursor; and a
pull-down of the summary's menu bar dragged from the Edit title down to a
command leaves the keys there: Down moves the cursor again, where the
frame, holding a focus the window had left nowhere, dropped them.
Usage: summary_from_graph_focus_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

DOWN = "key 607"
# (name, the state used or None, the lines to the graph window).
PATHS = [
    ("GRAPH", None, ["launch GRAPH", "type x^2", "key 13", "tick 2", "tap 3097", "tick 2"]),
    ("MAIN", "lived_in", ["launch MAIN", "tick 2", "tap 204", "tick 2"]),
]


def shown(lines):
    """(the focus line, the summary's cursor line) of a run's last dumps."""
    focus = [line for line in lines if line.startswith("focus ")]
    cursor = [line for line in lines if line.startswith("cursor ")]
    return (focus[-1] if focus else "no focus"), (cursor[-1] if cursor else "no cursor")


def on_cell(focus):
    return focus.split(" ")[2:3] == ["PegPrompt"]


def main():
    qvprobe, lived_in = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for orientation in ([], ["--landscape"]):
            for app, state, path in PATHS:
                options = orientation + (["--start", lived_in] if state else [])
                name = f"{app} {'landscape' if orientation else 'portrait'}"
                steps = list(path)
                # The tool bar's arrow brings SUM in where it is not shown.
                if not any(c[0] == 3103 for c in controls(screen(qvprobe, steps + ["dump controls"], work,
                                                                 options=options))):
                    steps += ["tap 101", "tick 2"]
                steps += ["tap 3103", "tick 2"]
                opened = screen(qvprobe, steps + ["dump controls 9", "dump"], work, options=options)
                focus, cursor = shown(opened)
                if not on_cell(focus) or cursor == "no cursor":
                    failures.append(f"{name}: after SUM the focus is {focus} ({cursor})")
                moved = shown(screen(qvprobe, steps + [DOWN, "tick 2", "dump controls 9", "dump"], work,
                                     options=options))
                if moved[1] == cursor or not on_cell(moved[0]):
                    failures.append(f"{name}: Down after SUM left {moved[1]} (was {cursor}), focus {moved[0]}")
                # The Edit title pressed and dragged to its third command.
                title = next((c[2:] for c in controls(opened) if c[1] == "menu" and "Edit" in line_text(opened, c)),
                             None)
                if title is None:
                    failures.append(f"{name}: no Edit title on the summary's menu bar")
                    continue
                x, y = (title[0] + title[2]) // 2, (title[1] + title[3]) // 2
                pressed = screen(qvprobe, steps + [f"down {x} {y}", "dump controls"], work, options=options)
                popup = next((line.split() for line in pressed if line.startswith("window popup ")), None)
                if popup is None:
                    failures.append(f"{name}: no pull-down under the Edit title")
                    continue
                to_x, to_y = (int(popup[2]) + int(popup[4])) // 2, int(popup[3]) + 62
                drag = [f"down {x} {y}", f"move {x} {y + 1}", f"move {to_x} {to_y}", f"up {to_x} {to_y}", "tick 2"]
                after = shown(screen(qvprobe, steps + drag + ["dump controls 9", "dump"], work, options=options))
                again = shown(screen(qvprobe, steps + drag + [DOWN, "tick 2", "dump controls 9", "dump"], work,
                                     options=options))
                if not on_cell(after[0]) or again[1] == after[1]:
                    failures.append(f"{name}: after the Edit pull-down dragged to a command the focus is {after[0]}"
                                    f" and Down leaves {again[1]} (was {after[1]})")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


def line_text(lines, control):
    """The text of a listed control (its line's words after the state)."""
    for line in lines:
        parts = line.split(" ", 8)
        if parts[0] == "control" and parts[2] == control[1] and tuple(map(int, parts[3:7])) == control[2:]:
            return parts[8] if len(parts) > 8 else ""
    return ""


if __name__ == "__main__":
    main()
