#!/usr/bin/python3
"""Generates Elemora's tables from apps/more/elemora/data/:

  apps/more/elemora/generated/element_tables.h   the 118 element records, the
      18 x 9 grid and its hit grid (with the two extra entries), the vertical
      neighbours, the symbol, weight and per-language name orders and the 39
      physical constants;
  apps/more/elemora/generated/element_pictures.h the 79 element pictures, each
      a zlib stream that inflates to 200 x 126 RGB565 pixels stored high byte
      first (our own simple artwork: a coloured field with the element's shell
      rings).

The name orders come from the element names (message 2848 + Z) of
storage/data/message_texts.tsv: one order per calculator language, the
English text where a language has none, case ignored and accented letters
sorted as their base letters.

Usage: gen_elemora_tables.py [--check]

--check's verdicts are kept in tools/gen/data/gen_elemora_tables_answers.json
(see kept_check.py; QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""
import argparse
import os
import sys
import unicodedata
import zlib
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kept_check  # noqa: E402
import table_io  # noqa: E402

DATA = ("apps", "more", "elemora", "data")
OUT_TABLES = table_io.data_path("apps", "more", "elemora", "generated", "element_tables.h")
OUT_PICTURES = table_io.data_path("apps", "more", "elemora", "generated", "element_pictures.h")

CLASS_IDS = {"N": 3091, "M": 3092, "T": 3085}
FAMILY_IDS = {"-": 0xFFFFFFFF, "Hal": 3086, "Alk": 3087, "AlkE": 3088, "Nob": 3089, "RE": 3090}
# Calculator language settings 0..4 and the message tables' language names.
LANGUAGES = ("German", "English", "Spanish", "French", "Finnish")
COLUMNS, ROWS = 18, 9
PICTURE_W, PICTURE_H = 200, 126


def read(name, columns):
    return table_io.read_table(table_io.data_path(*DATA, name), columns)


def elements():
    rows = read("elements.tsv", ("z", "symbol", "weight", "bracketed", "class", "family", "configuration", "picture"))
    if [int(r["z"]) for r in rows] != list(range(1, 119)):
        sys.exit("elements.tsv must list 1 to 118 in order")
    for r in rows:
        if r["class"] not in CLASS_IDS or r["family"] not in FAMILY_IDS:
            sys.exit("element %s: unknown class or family" % r["z"])
        Decimal(r["weight"])  # a number text
        if int(r["picture"]) > int(r["z"]):
            sys.exit("element %s shares a picture of a later element" % r["z"])
    return rows


def grid(rows):
    by_symbol = {r["symbol"]: int(r["z"]) for r in rows}
    cells = [[0xFFFF] * COLUMNS for _ in range(ROWS)]
    table = read("element_grid.tsv", ("row", "cells"))
    if [int(g["row"]) for g in table] != list(range(ROWS)):
        sys.exit("element_grid.tsv must list rows 0 to 8")
    for g in table:
        words = g["cells"].split(" ")
        if len(words) != COLUMNS:
            sys.exit("grid row %s: %d cells" % (g["row"], len(words)))
        for c, w in enumerate(words):
            if w != ".":
                cells[int(g["row"])][c] = by_symbol[w]
    placed = sorted(z for row in cells for z in row if z != 0xFFFF)
    if placed != list(range(1, 119)):
        sys.exit("the grid must place every element once")
    hits = [row[:] for row in cells]
    for e in read("element_hit_extras.tsv", ("column", "row", "z")):
        hits[int(e["row"])][int(e["column"])] = int(e["z"])
    return cells, hits


def neighbours(cells):
    """(above, below) of each element: the nearest occupied cell of its column
    going up or down, wrapping between rows 0 and 8."""
    out = {}
    for r in range(ROWS):
        for c in range(COLUMNS):
            z = cells[r][c]
            if z == 0xFFFF:
                continue
            pair = []
            for step in (-1, 1):
                k = r
                while True:
                    k = (k + step) % ROWS
                    if cells[k][c] != 0xFFFF:
                        pair.append(cells[k][c])
                        break
            out[z] = pair
    return [out[z] for z in range(1, 119)]


def calc_to_unicode():
    table = {}
    for r in table_io.read_table(table_io.data_path("mathml", "data", "calc_char_pages.tsv"), ("code", "utf16")):
        table[int(r["code"], 16)] = chr(int(r["utf16"], 16))
    return table


def sort_key(name_bytes, chars):
    """Case ignored, accented letters as their base letters."""
    text = []
    i = 0
    while i < len(name_bytes):
        b = name_bytes[i]
        if b in (0xEC, 0xED, 0xEE) and i + 1 < len(name_bytes):
            text.append(chars.get(b * 256 + name_bytes[i + 1], ""))
            i += 2
        else:
            text.append(chr(b))
            i += 1
    plain = "".join(ch for ch in unicodedata.normalize("NFD", "".join(text)) if not unicodedata.combining(ch))
    return plain.casefold()


def name_orders():
    texts = {}
    for r in table_io.read_table(table_io.data_path("storage", "data", "message_texts.tsv"), ("id", "language", "text")):
        texts[(int(r["id"]), r["language"])] = table_io.decode(r["text"])
    chars = calc_to_unicode()
    orders = []
    for language in LANGUAGES:
        names = {}
        for z in range(1, 119):
            key = (2848 + z, language)
            names[z] = texts.get(key, texts.get((2848 + z, "English")))
            if names[z] is None:
                sys.exit("element %d has no name" % z)
        orders.append(sorted(range(1, 119), key=lambda z: (sort_key(names[z], chars), z)))
    return orders


def constants():
    rows = read("constants.tsv", ("index", "page", "symbol", "value", "unit"))
    if [int(r["index"]) for r in rows] != list(range(39)):
        sys.exit("constants.tsv must list 0 to 38 in order")
    return rows


def number_list(values, per_line=18):
    items = ["%d" % v for v in values]
    return ["    " + ", ".join(items[i:i + per_line]) + "," for i in range(0, len(items), per_line)]


def generate_tables():
    rows = elements()
    cells, hits = grid(rows)
    pairs = neighbours(cells)
    symbol_order = sorted(range(1, 119), key=lambda z: rows[z - 1]["symbol"].encode("ascii"))
    weight_order = sorted(range(1, 119), key=lambda z: (Decimal(rows[z - 1]["weight"]), z))
    pictures = picture_owners(rows)
    out = [
        "// Generated by tools/gen/gen_elemora_tables.py from apps/more/elemora/data/; do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace elemora {",
        "",
        "struct ElementRow {",
        "  const char* symbol;",
        "  const char* weight;",
        "  uint16_t bracketed;",
        "  uint32_t class_id;",
        "  uint32_t family_id;",
        "  const char* configuration;  // null: none",
        "  uint16_t picture;           // index into the picture streams",
        "};",
        "",
        "// Indexed by Z - 1.",
        "inline constexpr ElementRow kElementRows[118] = {",
    ]
    for r in rows:
        conf = table_io.decode(r["configuration"])
        out.append("    {%s, %s, %s, %d, %du, %s, %d},  // %s" % (
            table_io.c_literal(r["symbol"].encode("ascii")), table_io.c_literal(r["weight"].encode("ascii")),
            r["bracketed"], CLASS_IDS[r["class"]], FAMILY_IDS[r["family"]],
            table_io.c_literal(conf) if conf else "nullptr", pictures.index(int(r["picture"])), r["z"]))
    out += ["};", "", "// The grid by row and column: Z, or 0xFFFF for an empty cell.",
            "inline constexpr uint16_t kGridCells[%d][%d] = {" % (ROWS, COLUMNS)]
    out += ["    {%s}," % ", ".join("%d" % z for z in row) for row in cells]
    out += ["};", "", "// The grid a touch reads, with column 2 of rows 5 and 6 leading to 57 and 89.",
            "inline constexpr uint16_t kHitGrid[%d][%d] = {" % (ROWS, COLUMNS)]
    out += ["    {%s}," % ", ".join("%d" % z for z in row) for row in hits]
    out += ["};", "", "// (above, below) of each element, indexed by Z - 1.",
            "inline constexpr uint16_t kNeighbours[118][2] = {"]
    out += ["    {%d, %d}," % (a, b) for a, b in pairs]
    out += ["};", "", "inline constexpr uint16_t kSymbolOrder[118] = {"] + number_list(symbol_order)
    out += ["};", "", "inline constexpr uint16_t kWeightOrder[118] = {"] + number_list(weight_order)
    out += ["};", "", "// One name order per language setting (0 German ... 4 Finnish).",
            "inline constexpr uint16_t kNameOrders[5][118] = {"]
    for language, order in zip(LANGUAGES, name_orders()):
        out.append("    // %s" % language)
        out.append("    {")
        out += ["    " + line for line in number_list(order)]
        out.append("    },")
    out += ["};", "", "struct ConstantRow {", "  uint16_t page;", "  const char* symbol;", "  const char* value;",
            "  const char* unit;", "};", "", "inline constexpr ConstantRow kConstantRows[39] = {"]
    for c in constants():
        out.append("    {%s, %s, %s, %s},  // %s" % (c["page"], table_io.c_literal(table_io.decode(c["symbol"])),
                                                   table_io.c_literal(table_io.decode(c["value"])),
                                                   table_io.c_literal(table_io.decode(c["unit"])), c["index"]))
    out += ["};", "", "}  // namespace elemora", ""]
    return "\n".join(out)


def picture_owners(rows):
    """The elements whose picture others share, in order: picture k is the
    picture of element picture_owners[k]."""
    return sorted({int(r["picture"]) for r in rows})


def rgb565(r, g, b):
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


# Field colours by class.
FIELD = {"N": (200, 230, 255), "M": (255, 226, 190), "T": (214, 240, 200)}


def picture_pixels(row):
    """A field in the class colour with concentric rings, one per shell of the
    element, around a nucleus; big-endian RGB565."""
    z = int(row["z"])
    shells = 1 if z <= 2 else 2 if z <= 10 else 3 if z <= 18 else 4 if z <= 36 else 5 if z <= 54 else 6 if z <= 86 else 7
    field = rgb565(*FIELD[row["class"]])
    ring = rgb565(40 + (z * 37) % 160, 60 + (z * 53) % 140, 120 + (z * 29) % 120)
    nucleus = rgb565(220, 60, 40)
    cx, cy = PICTURE_W // 2, PICTURE_H // 2
    radii = [12 + 8 * k for k in range(1, shells + 1)]
    out = bytearray()
    for y in range(PICTURE_H):
        for x in range(PICTURE_W):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            colour = field
            if d2 <= 81:
                colour = nucleus
            else:
                for r in radii:
                    if (r - 1) ** 2 <= d2 <= (r + 1) ** 2:
                        colour = ring
                        break
            out += bytes(((colour >> 8) & 0xFF, colour & 0xFF))
    return bytes(out)


def generate_pictures():
    rows = elements()
    owners = picture_owners(rows)
    out = [
        "// Generated by tools/gen/gen_elemora_tables.py; do not edit.",
        "// The element pictures: zlib streams of 200 x 126 RGB565 pixels, high byte first.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace elemora {",
        "",
    ]
    sizes = []
    for k, z in enumerate(owners):
        stream = zlib.compress(picture_pixels(rows[z - 1]), 9)
        sizes.append(len(stream))
        out.append("inline constexpr uint8_t kPictureStream%d[%d] = {" % (k, len(stream)))
        for i in range(0, len(stream), 20):
            out.append("    " + ", ".join("0x%02x" % b for b in stream[i:i + 20]) + ",")
        out.append("};")
    out += ["", "struct PictureStream {", "  const uint8_t* data;", "  uint32_t size;", "};", "",
            "inline constexpr PictureStream kPictureStreams[%d] = {" % len(owners)]
    out += ["    {kPictureStream%d, %d}," % (k, sizes[k]) for k in range(len(owners))]
    out += ["};", "", "}  // namespace elemora", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.check:
        return kept_check.check([(OUT_TABLES, generate_tables), (OUT_PICTURES, generate_pictures)],
                                {"zlib": zlib.ZLIB_RUNTIME_VERSION, "unicode": unicodedata.unidata_version})
    status = table_io.emit(generate_tables(), OUT_TABLES, args.check)
    return status | table_io.emit(generate_pictures(), OUT_PICTURES, args.check)


if __name__ == "__main__":
    sys.exit(main())
