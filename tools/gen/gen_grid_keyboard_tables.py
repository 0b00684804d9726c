#!/usr/bin/python3
"""Generates matheditor/keyboards/generated/grid_keyboard_tables.inc: the cell
tables of the grid keyboards (Math1, Math2, Math3, Trig, Adv, Number and the
landscape letters of HVar), their line tables and the landscape tables, from
matheditor/keyboards/data/grid_keyboard_cells.tsv and
grid_keyboard_landscape.tsv.

A line table is its normal table with every template cell made a text cell
(the cell keeps its glyph and sends its linear text). A landscape table copies
the cells of its portrait table in the order that grid_keyboard_landscape.tsv
gives row by row ("-" is an empty cell); a landscape math layout gets a line
table made the same way.

Usage: gen_grid_keyboard_tables.py [--out FILE] [--check]

--check compares the generated text with FILE and exits 1 when they differ.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import table_io  # noqa: E402

CELLS = table_io.data_path("matheditor", "keyboards", "data", "grid_keyboard_cells.tsv")
LANDSCAPE = table_io.data_path("matheditor", "keyboards", "data", "grid_keyboard_landscape.tsv")
DEFAULT_OUT = table_io.data_path("matheditor", "keyboards", "generated", "grid_keyboard_tables.inc")

KINDS = {"character": "kCellChar", "text": "kCellText", "template": "kCellTemplate", "empty": "kCellChar"}
# Layouts with a line table (the math keyboards), and the cell count of each
# portrait table.
SIZES = {"Math1": 24, "Math2": 24, "Math3": 24, "Trig": 24, "Adv": 24, "Number": 25, "HVar": 26}
LINE_LAYOUTS = ("Math1", "Math2", "Math3", "Trig", "Adv")
# Cells per row of the landscape tables.
LANDSCAPE_ROWS = {"HMath1": (7, 8, 8, 3), "HMath2": (7, 8, 8, 3), "HMath3": (7, 8, 8, 3),
                  "HTrig": (7, 8, 8, 3), "HAdv": (7, 8, 8, 3), "HNumber": (8, 8, 8, 3)}
EMPTY = {"kind": "empty", "char": b"", "label": b"", "glyph": 0, "text": b"", "command": 0, "template": ""}


def read_cells():
    rows = table_io.read_table(CELLS, ("layout", "cell", "kind", "char", "label", "glyph", "text",
                                       "command", "template"))
    tables = {}
    for r in rows:
        if r["layout"] not in SIZES:
            sys.exit("unknown layout %s" % r["layout"])
        if r["kind"] not in KINDS:
            sys.exit("%s %s: unknown kind %s" % (r["layout"], r["cell"], r["kind"]))
        cell = {
            "kind": r["kind"],
            "char": table_io.decode(r["char"]),
            "label": table_io.decode(r["label"]),
            "glyph": int(r["glyph"], 16) if r["glyph"] else 0,
            "text": table_io.decode(r["text"]),
            "command": int(r["command"]) if r["command"] else 0,
            "template": r["template"],
        }
        if cell["kind"] == "character" and len(cell["char"]) != 1:
            sys.exit("%s %s: a character cell holds one byte" % (r["layout"], r["cell"]))
        if (cell["kind"] == "template") != (cell["command"] != 0):
            sys.exit("%s %s: a template cell and only it has a command" % (r["layout"], r["cell"]))
        table = tables.setdefault(r["layout"], [])
        if int(r["cell"]) != len(table):
            sys.exit("%s: cell %s out of order" % (r["layout"], r["cell"]))
        table.append(cell)
    for layout, size in SIZES.items():
        if len(tables.get(layout, ())) != size:
            sys.exit("%s: %d cells, expected %d" % (layout, len(tables.get(layout, ())), size))
    return tables


def read_landscape(tables):
    rows = table_io.read_table(LANDSCAPE, ("layout", "from", "row", "cells"))
    out = {}
    for r in rows:
        layout = r["layout"]
        if layout not in LANDSCAPE_ROWS or r["from"] not in tables:
            sys.exit("unknown landscape layout %s from %s" % (layout, r["from"]))
        source = tables[r["from"]]
        entry = out.setdefault(layout, {"from": r["from"], "rows": []})
        if int(r["row"]) != len(entry["rows"]):
            sys.exit("%s: row %s out of order" % (layout, r["row"]))
        cells = [EMPTY if c == "-" else source[int(c)] for c in r["cells"].split(",")]
        if len(cells) != LANDSCAPE_ROWS[layout][len(entry["rows"])]:
            sys.exit("%s row %s: %d cells" % (layout, r["row"], len(cells)))
        entry["rows"].append(cells)
    if sorted(out) != sorted(LANDSCAPE_ROWS):
        sys.exit("landscape layouts missing: %s" % sorted(set(LANDSCAPE_ROWS) - set(out)))
    return out


def literal(data):
    return table_io.c_literal(data) if data else "nullptr"


def record(cell, line):
    kind = cell["kind"]
    if line and kind == "template":
        kind = "text"
    comment = cell["kind"]
    if cell["template"]:
        comment += " " + cell["template"]
    char = cell["char"][0] if cell["char"] else 0
    return "    {%s, 0x%02X, %s, %s, 0x%02X, nullptr, %d},  // %s" % (
        KINDS[kind], char, literal(cell["label"]), literal(cell["text"]), cell["glyph"], cell["command"], comment)


def table(name, cells, line):
    lines = ["inline constexpr KeyCellRecord %s[%d] = {" % (name, len(cells))]
    for index, cell in enumerate(cells):
        lines.append(record(cell, line).replace("  // ", "  // %d " % index, 1))
    lines += ["};", ""]
    return lines


def generate():
    tables = read_cells()
    landscape = read_landscape(tables)
    lines = [
        "// Generated by tools/gen/gen_grid_keyboard_tables.py; do not edit.",
        "// The cell tables of the grid keyboards, one KeyCellRecord a cell:",
        "// {Kind, Char, LabelText, CellText, Glyph, CellBitmap, CommandId}.",
        "// A character cell whose Char is 0 is empty. A line table is the normal",
        "// table with its template cells made text cells.",
        "",
    ]
    for layout in SIZES:
        if layout == "HVar":
            continue
        lines += table("k%sCells" % layout, tables[layout], False)
        if layout in LINE_LAYOUTS:
            lines += table("k%sLineCells" % layout, tables[layout], True)
    for layout in sorted(LANDSCAPE_ROWS):
        cells = [c for row in landscape[layout]["rows"] for c in row]
        lines += table("k%sCells" % layout, cells, False)
        if landscape[layout]["from"] in LINE_LAYOUTS:
            lines += table("k%sLineCells" % layout, cells, True)
    lines += table("kHVarCells", tables["HVar"], False)
    return "\n".join(lines)


def main():
    return table_io.run(generate, DEFAULT_OUT)


if __name__ == "__main__":
    sys.exit(main())
