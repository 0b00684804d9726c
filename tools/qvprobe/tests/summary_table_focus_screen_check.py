"""Graph & Table's summary table by the pen and keys, in both orientations:
the editor's SUM button pressed with y1 = x^2 stored shows the table of
y1 (the editor's summary command builds it, as its Table command builds
the table), and the selected cell holds the input focus after the button,
the arrows, a tap on a cell or a row name (which selects it) and ReTable
from the tools menu. The focus is
read from `dump controls MARKER`, the selected cell from the summary's
`dump` (its cursor and cells) and the cells' rectangles; a snapshot after
each step shows the selected cell highlighted and ink in every other cell
that holds a text (the table drawn again after each build)."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import controls, rgb565, screen  # noqa: E402

MARKER = "9"
CHECK = [f"dump controls {MARKER}", "dump", "snapshot s.png"]
WHITE = 0xFFFF
INK = {"-": 0x633F, "\u2198": 0x633F, "+": 0xF986, "\u2197": 0xF986}
# The SUM button shows in portrait once the tool bar's arrow moved it in.
SCRIPT = {"portrait": ["launch GRAPH", "type x^2", "key 13", "tap 101", "tick 2", "tap 3103", "tick 2"],
          "landscape": ["launch GRAPH", "type x^2", "key 13", "tap 3103", "tick 2"]}
# (the step's lines, the cursor after it: visual column, row, header flag).
STEPS = [
    ([], (1, 1, 1)),
    (["key 609"], (2, 1, 0)),
    (["key 607", "key 607"], (2, 3, 0)),
    (["key 609"], (3, 3, 0)),
    (["key 608"], (2, 3, 0)),
    (["cell 3 2"], (4, 2, 0)),
    (["cell 0 2"], (1, 2, 1)),
    (["click 3103"], (1, 1, 1)),
]


def cell_lines(before, line):
    """`cell K J` as the pen down and up on the cell at visual column K
    (the row names being 0) and visual row J where the screen before shows
    it (None when it shows none); other lines as they are."""
    m = re.fullmatch(r"cell (\d+) (\d+)", line)
    if m is None:
        return [line]
    k, j = int(m.group(1)), int(m.group(2))
    rect = cell_rect(before, k, j)
    if rect is None:
        return None
    x, y = (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2
    return [f"down {x} {y}", f"up {x} {y}"]


def cell_rect(lines, k, j):
    """The rectangle of the summary's cell at visual column k, row j: the
    cells of a column are prompts of id 1100 + k (a row name below the
    first, with a function, 1199 + j), one a row from the top down."""
    prompts = [c for c in controls(lines) if c[1] == "prompt"]
    ident = 1199 + j if k == 0 and j > 1 else 1100 + k
    column = sorted((c for c in prompts if c[0] == ident), key=lambda c: c[3])
    if k == 0 and j > 1:
        return tuple(column[0][2:]) if column else None
    first = min((c[3] for c in prompts if 1100 <= c[0] <= 1104 or 1201 <= c[0] <= 1203), default=None)
    hit = [c for c in column if first is not None and c[3] == first + (j - 1) * (c[5] - c[3] + 1)]
    return tuple(hit[0][2:]) if hit else None


def drawn_fault(lines, rows, selected):
    """Why the snapshot's rows do not show the selected cell highlighted
    and ink in each other cell with a text, or None."""
    def pixels(rect):
        return [rgb565(rows[y][x]) for y in range(rect[1] + 2, rect[3] - 1) for x in range(rect[0] + 2, rect[2] - 1)]
    # A highlighted cell is filled (in the ink of its text): its left
    # margin is not white.
    if rgb565(rows[(selected[1] + selected[3]) // 2][selected[0] + 1]) == WHITE:
        return f"the selected cell at {selected} is not drawn highlighted"
    for line in lines:
        m = re.fullmatch(r"cell (\d+) (\d+) (.+)", line)
        if m is None:
            continue
        rect = cell_rect(lines, int(m.group(1)), int(m.group(2)))
        if rect is None or rect == selected:
            continue
        where = f"the cell {m.group(1)} {m.group(2)} ({m.group(3)}) at {rect}"
        if set(pixels(rect)) <= {WHITE}:
            return f"{where} is not drawn"
        # On white, in blue ink where f falls, red where it rises.
        if rgb565(rows[(rect[1] + rect[3]) // 2][rect[0] + 1]) != WHITE:
            return f"{where} is drawn on a colour"
        ink = INK.get(m.group(3))
        if ink is not None and ink not in pixels(rect):
            return f"{where} is not drawn in the ink {ink:04X}"
    return None


def fault(lines, cursor, rows):
    """Why the summary does not show y1's table with the focus on the
    selected cell at cursor, drawn in the snapshot's rows, or None."""
    summary = next((l for l in lines if l.startswith("summary ")), "")
    m = re.fullmatch(r"summary columns=(\d+) rows=(\d+)", summary)
    if m is None or m.group(1) != "3" or int(m.group(2)) < 2:
        return f"no summary table built: {summary or 'no summary dumped'}"
    if "expression y1=x^2" not in lines:
        return "the expression line does not show y1=x^2"
    shown = next((l for l in lines if l.startswith("cursor ")), "")
    if shown != "cursor %d %d %d" % cursor:
        return f"{shown or 'no cursor'}, not the cursor {cursor}"
    k, j = cursor[0] - 1, cursor[1]
    rect = cell_rect(lines, k, j)
    focus = next((l for l in lines if l.startswith("focus ")), None)
    if rect is None or focus is None:
        return "no selected cell or no focus dumped"
    parts = focus.split(" ")
    if parts[2] != "PegPrompt" or tuple(map(int, parts[3:7])) != rect:
        return f"the focus is {' '.join(parts[1:7])}, not the selected cell at {rect}"
    return drawn_fault(lines, rows, rect)


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, options in (("portrait", []), ("landscape", ["--landscape"])):
            done = list(SCRIPT[name])
            for step, cursor in STEPS:
                before = screen(qvprobe, done + ["dump controls"], work, options=options)
                pressed = [cell_lines(before, line) for line in step]
                if None in pressed:
                    failures.append(f"{name}: no cell shown for {step}")
                    break
                done += [line for lines in pressed for line in lines]
                lines = screen(qvprobe, done + CHECK, work, options=options)
                why = fault(lines, cursor, read_png(os.path.join(work, "s.png"))[2])
                if why:
                    failures.append(f"{name} after {step or 'tap 3103'}: {why}\n" +
                                    "\n".join(l for l in lines if not l.startswith(("control", "menuitem"))))
    if failures:
        sys.exit("\n\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
