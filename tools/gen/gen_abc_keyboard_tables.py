#!/usr/bin/python3
"""Generates matheditor/keyboards/generated/abc_keyboard_tables.h: the
strings of the abc keyboards, from matheditor/keyboards/data/:

- abc_layouts.tsv: the alphabet keyboard's layouts (QWERTY, AZERTY, QWERTZ,
  alphabetical) by setting code and level (0 normal, 1 shift, 2 caps lock,
  3 caps lock and shift), one column per row of keys. The generated string
  of a level is the four rows joined, as the row grids take it.
- abc_char_pages.tsv: the paged character keyboards (Abr: accented and Greek
  letters, Math, Symbol), four row strings a page.

A row is written as tokens separated by blanks: "ascii" (no blank or quote
inside), 0xHH (one byte), 0xHHHH (a two-byte character, lead byte first),
0xHHHH-0xHHHH (every character from the first to the last) and tab.

Usage: gen_abc_keyboard_tables.py [--out FILE] [--check]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import table_io  # noqa: E402

LAYOUTS = table_io.data_path("matheditor", "keyboards", "data", "abc_layouts.tsv")
PAGES = table_io.data_path("matheditor", "keyboards", "data", "abc_char_pages.tsv")
DEFAULT_OUT = table_io.data_path("matheditor", "keyboards", "generated", "abc_keyboard_tables.h")
LAYOUT_NAMES = {1: "QWERTY", 2: "AZERTY", 3: "QWERTZ", 4: "alphabetical"}
ROW_CELLS = (11, 11, 11, 9)
PAGE_COUNTS = {"Abr": 5, "Math": 4, "Symbol": 3}


def char_bytes(code):
    if code < 0x100:
        return [code]
    if (code >> 8) not in (0xEC, 0xED, 0xEE):
        sys.exit("0x%04X is not a two-byte calculator character" % code)
    return [code >> 8, code & 0xFF]


def parse_row(text, where):
    """The characters of a row: a list of byte lists, one per character."""
    chars = []
    for token in text.split(" ") if text else []:
        if token == "tab":
            chars.append([9])
        elif len(token) >= 2 and token[0] == '"' and token[-1] == '"':
            chars += [[ord(c)] for c in token[1:-1]]
        elif "-" in token:
            first, last = (int(t, 16) for t in token.split("-"))
            if last < first or (first >> 8) != (last >> 8):
                sys.exit("%s: bad range %s" % (where, token))
            chars += [char_bytes(c) for c in range(first, last + 1)]
        elif token.startswith("0x"):
            chars.append(char_bytes(int(token, 16)))
        else:
            sys.exit("%s: bad token %r" % (where, token))
    for c in chars:
        if len(c) == 1 and not (c[0] == 9 or 0x20 <= c[0] < 0x7F):
            sys.exit("%s: byte 0x%02X is not a character of a key" % (where, c[0]))
    return chars


def literal(chars):
    return table_io.c_literal(bytes(b for c in chars for b in c))


def layout_lines():
    rows = table_io.read_table(LAYOUTS, ("layout", "code", "level", "row0", "row1", "row2", "row3"))
    levels = {code: [None] * 4 for code in LAYOUT_NAMES}
    for r in rows:
        code, level = int(r["code"]), int(r["level"])
        if LAYOUT_NAMES.get(code) != r["layout"] or not 0 <= level <= 3 or levels[code][level] is not None:
            sys.exit("abc_layouts.tsv: bad layout %s %s level %s" % (r["layout"], r["code"], r["level"]))
        joined = []
        for n, cells in enumerate(ROW_CELLS):
            chars = parse_row(r["row%d" % n], "%s level %d row %d" % (r["layout"], level, n))
            if len(chars) != cells:
                sys.exit("%s level %d row %d: %d characters, expected %d" % (r["layout"], level, n, len(chars), cells))
            joined += chars
        levels[code][level] = joined
    lines = [
        "// The alphabet keyboard's layouts by setting code - 1 (QWERTY, AZERTY,",
        "// QWERTZ, alphabetical): the string of each level (normal, shift, caps",
        "// lock, caps lock and shift; null where the layout has none), the rows of",
        "// keys joined (%s characters)." % " + ".join(str(c) for c in ROW_CELLS),
        "inline constexpr AbcLayoutTable kAbcLayouts[4] = {",
    ]
    for code in sorted(LAYOUT_NAMES):
        if levels[code][0] is None or levels[code][1] is None:
            sys.exit("%s needs levels 0 and 1" % LAYOUT_NAMES[code])
        lines.append("    {{  // %s" % LAYOUT_NAMES[code])
        for chars in levels[code]:
            lines.append("        %s," % (literal(chars) if chars is not None else "nullptr"))
        lines.append("    }},")
    lines.append("};")
    return lines


def page_lines():
    rows = table_io.read_table(PAGES, ("keyboard", "page", "row0", "row1", "row2", "row3"))
    pages = {name: [] for name in PAGE_COUNTS}
    for r in rows:
        name = r["keyboard"]
        if name not in pages or int(r["page"]) != len(pages[name]) + 1:
            sys.exit("abc_char_pages.tsv: pages of each keyboard in order from 1 (%s %s)" % (name, r["page"]))
        page = []
        for n in range(4):
            chars = parse_row(r["row%d" % n], "%s page %s row %d" % (name, r["page"], n))
            if len(chars) > 10:
                sys.exit("%s page %s row %d: more than 10 characters" % (name, r["page"], n))
            page.append(chars)
        pages[name].append(page)
    lines = []
    for name, count in PAGE_COUNTS.items():
        if len(pages[name]) != count:
            sys.exit("%s has %d pages, expected %d" % (name, len(pages[name]), count))
        lines.append("inline constexpr AbcCharPage kAbc%sPages[%d] = {" % (name, count))
        for page in pages[name]:
            lines.append("    {{")
            lines += ["        %s," % literal(chars) for chars in page]
            lines.append("    }},")
        lines += ["};", ""]
    return lines


def generate():
    lines = [
        "// Generated by tools/gen/gen_abc_keyboard_tables.py; do not edit.",
        "// The character strings of the abc keyboards.",
        "#pragma once",
        "",
        "struct AbcLayoutTable {",
        "  const char* levels[4];",
        "};",
        "",
        "// One page of a paged character keyboard: a string for each of the four",
        "// rows of ten keys (a tab joins the next character's key to its cell).",
        "struct AbcCharPage {",
        "  const char* rows[4];",
        "};",
        "",
    ]
    lines += layout_lines() + [""] + page_lines()
    return "\n".join(lines)


def main():
    return table_io.run(generate, DEFAULT_OUT)


if __name__ == "__main__":
    sys.exit(main())
