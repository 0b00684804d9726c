"""Where the keys go in Graph & Table's table and Sequence's recursion
table: the highlighted cursor cell holds the input focus after the table
opens (a "No Item(s) Checked" box answered first on a fresh state, or
opened from the graph window), after the arrows, a tap on a cell (the
highlighted one too, back from the editor), T-Fact Add, the table-input
dialog cancelled and Enter Value answered, and the recursion table chosen
from its drop-down's grid with the RUN window beside the editor (the table
taking the editor's half), in both orientations; a digit typed on the variable column opens Enter Value with
it. The focus is read from `dump controls MARKER`, the cursor cell from the
table's `dump` (its cursor column and row) and the cells' rectangles."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

MARKER = "9"
# A step's lines end with the dumps the check reads.
CHECK = [f"dump controls {MARKER}", "dump"]

# a(n+1) = a(n) + 1 over n = 0 ... 20.
SEQUENCE = ["launch SEQ", "click 3170", "key 43", "click 3170", "key 13", "key 49", "key 13", "click 3006",
            "key 48", "key 13", "type 20", "key 13", "click 1002"]

# (the script, the steps after it: each a list of lines, then whether the
# cursor cell holds the focus after it, or the dialog title shown in front
# and its field's text).
CASES = [
    # Fresh: no function, the box answered: the x cell, then the y cell.
    (["launch GRAPH", "click 3102", "key 13"], [([], None), (["key 609"], None)]),
    # Opened from the graph window: the box answered by its OK, then the
    # table-input dialog cancelled.
    (["launch NUMSOLVE", "click 204", "click 3102", "click 1002"],
     [([], None), (["click 3005", "click 1003"], None)]),
    # y1 = x: Down twice, a tap on the y cell of row 2, T-Fact Add, Left, a
    # digit opening Enter Value, its two Enters.
    (["launch GRAPH", "type x", "key 13", "click 3102"],
     [(["key 607", "key 607"], None), (["tap 1101 2"], None), (["click 3116"], None), (["key 608"], None),
      (["type 7"], ("Enter Value", "7")), (["key 13", "key 13"], None), (["key 606"], None)]),
    # The editor given the focus by the table's tool bar, then a tap on the
    # highlighted cursor cell: the table is the active window again (its
    # dump and menus shown) with the focus on that cell.
    (["launch GRAPH", "type x", "key 13", "click 3102", "key 607"], [(["click 208", "tap 1100 2"], None)]),
    # The recursion table: opened, then Down and Right.
    (SEQUENCE, [(["click 3104"], None), (["key 607", "key 607"], None), (["key 609"], None)]),
    # The RUN window above and the editor below it: the table kind chosen
    # by the pen from the drop-down's grid takes the editor's half, and its
    # cursor cell the keys.
    (SEQUENCE + ["click 216", "tick 4", "click 210", "tick 4"],
     [(["pick 3104 3105"], None), (["key 607", "key 607"], None), (["key 609"], None)]),
]


def pick_lines(qvprobe, done, work, options, line):
    """`pick DROPDOWN CELL` as screen lines: the drop-down pressed at its
    arrow (8 pixels in from its right edge), then the grid's cell CELL
    where the open grid shows it."""
    m = re.fullmatch(r"pick (\d+) (\d+)", line)
    if m is None:
        return None
    drop, cell = int(m.group(1)), int(m.group(2))
    before = screen(qvprobe, done + ["dump controls"], work, options=options)
    box = next((c for c in controls(before) if c[0] == drop and c[1] == "dropdown"), None)
    if box is None:
        raise SystemExit(f"no drop-down {drop}")
    x, y = box[4] - 8, (box[3] + box[5]) // 2
    press = [f"down {x} {y}", f"up {x} {y}", "tick 4"]
    grid = screen(qvprobe, done + press + ["dump controls"], work, options=options)
    hit = next((c for c in controls(grid) if c[0] == cell and c[1] == "button"), None)
    if hit is None:
        raise SystemExit(f"no cell {cell} in the grid of {drop}")
    x, y = (hit[2] + hit[4]) // 2, (hit[3] + hit[5]) // 2
    return press + [f"down {x} {y}", f"up {x} {y}", "tick 4"]


def cell_lines(before, line):
    """A step line as screen lines: `tap ID TEXT` taps the cell of that id
    showing TEXT (where the screen before shows it)."""
    m = re.fullmatch(r"tap (\d+) (.*)", line)
    if m is None:
        return [line]
    ident, text = int(m.group(1)), m.group(2)
    for l in before:
        parts = l.split(" ")
        if parts[0] == "control" and int(parts[1]) == ident and parts[2] == "prompt" and " ".join(parts[8:]) == text:
            x, y = (int(parts[3]) + int(parts[5])) // 2, (int(parts[4]) + int(parts[6])) // 2
            return [f"down {x} {y}", f"up {x} {y}"]
    raise SystemExit(f"no cell {ident} showing {text!r}")


def focus_fault(lines):
    """Why the focus is not on the table's cursor cell, or None."""
    table = next((l for l in lines if re.match(r"table \d+ ", l)), None)
    focus = next((l for l in lines if l.startswith("focus ")), None)
    if table is None or focus is None:
        return "no table or no focus dumped"
    column, row = (int(v) for v in re.search(r"cursor=(-?\d+),(-?\d+)", table).groups())
    cells = sorted((c for c in controls(lines) if c[0] == 1099 + column and c[1] == "prompt"), key=lambda c: c[3])
    if not 1 <= row <= len(cells):
        return f"the cursor {column},{row} shows no cell"
    ident, _, left, top, right, bottom = cells[row - 1]
    parts = focus.split(" ")
    if (int(parts[1]), parts[2], *map(int, parts[3:7])) != (ident, "ScrollPegPrompt", left, top, right, bottom):
        return f"the focus is {' '.join(parts[1:7])}, not the cursor cell {ident} at {left} {top} {right} {bottom}"
    return None


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            for script, steps in CASES:
                done = list(script)
                for step, dialog in steps:
                    before = screen(qvprobe, done + ["dump controls"], work, options=options)
                    for line in step:
                        picked = pick_lines(qvprobe, done, work, options, line)
                        done += picked if picked is not None else cell_lines(before, line)
                    lines = screen(qvprobe, done + CHECK, work, options=options)
                    where = f"{script[0]} {' '.join(options) or 'portrait'} after {step}"
                    if dialog is None:
                        why = focus_fault(lines)
                        if why:
                            failures.append(f"{where}: {why}\n" + "\n".join(
                                l for l in lines if not l.startswith(("control", "menuitem"))))
                    elif f"input title={dialog[0]}" not in lines or not any(
                            l.startswith("field ") and l.endswith(f"text={dialog[1]}") for l in lines):
                        failures.append(f"{where}: no {dialog[0]} holding {dialog[1]!r}\n" + "\n".join(lines))
    if failures:
        sys.exit("\n\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
