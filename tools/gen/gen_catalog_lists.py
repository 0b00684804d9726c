#!/usr/bin/python3
"""Generates algebra/core/generated/catalog_list_data.h, the fixed lists of
the command catalog (functions, system variables, commands and symbols, and
all three merged), from the keyword table and the catalog-list table of the
design documents.

Usage: gen_catalog_lists.py [--docs DIR] [--out FILE]

The catalog-list table is the one under the level-1 heading ending in
": Command catalog lists"; its rows name what each list takes from the keyword
table (gen_keyword_table.py reads that) and what it leaves out. A written
"\\|" in a row is the character '|' (escaped inside the table).

Order: names alphabetically without regard to case (the capital first on a
tie), subscripts and superscripts before letters, letters before other
characters, two-byte letters after one-byte letters; the exponent mark sorts
under E, e^ under e and the imaginary unit under i, each before the names
beginning with that letter; the symbols follow all names in their given order.
Every entry carries its style: 0 the name, 1 the name and "(", 2 the name and
a blank, 3 a blank, the name and a blank.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_docs  # noqa: E402
import gen_keyword_table as kt  # noqa: E402

SECTION = ": Command catalog lists"
DEFAULT_OUT = os.path.join(kt.REPO, "algebra", "core", "generated", "catalog_list_data.h")
EXPONENT_MARK = b"\xee\x03"
E_POWER = b"\xee\x02^"
IMAGINARY_UNIT = b"\xee\x01"
SLOT_TEXT = 18  # bytes of a catalog page slot, without its NUL


def row(lines, name):
    for line in lines:
        m = re.fullmatch(r"\| (.+?) \| (\d+) \| (.*) \|", line.strip())
        if m and m.group(1) == name:
            return int(m.group(2)), m.group(3)
    sys.exit("catalog row '%s' not found" % name)


def split_items(text):
    return [i.strip() for i in re.split(r",\s*|\s+and\s+", text) if i.strip()]


def resolve(items, keywords):
    """Item texts -> set of tokens: names, 'A to B' name ranges, 0xAAAA-0xBBBB
    token ranges and 'unnamed 0xNNNN' tokens."""
    by_name = {k[1]: k[0] for k in keywords}
    tokens = set()
    for item in items:
        item = re.sub(r"^the ", "", item)
        m = re.fullmatch(r"unnamed 0x([0-9A-F]{4})", item)
        if m:
            tokens.add(int(m.group(1), 16))
            continue
        m = re.fullmatch(r"(?:\w+ )*0x([0-9A-F]{4})-0x([0-9A-F]{4})", item)
        if m:
            tokens.update(range(int(m.group(1), 16), int(m.group(2), 16) + 1))
            continue
        m = re.fullmatch(r"(\S+) to (\S+)", item)
        if m:
            first, last = by_name[kt.decode(m.group(1))], by_name[kt.decode(m.group(2))]
            tokens.update(range(first, last + 1))
            continue
        name = kt.decode(item)
        if name not in by_name:
            sys.exit("catalog item '%s' is no keyword" % item)
        tokens.add(by_name[name])
    return tokens


def quoted(text):
    """'"a", "b", the double quote' -> [b'a', b'b', b'"']"""
    out = []
    for item in split_items(text):
        if item == "the double quote":
            out.append(b'"')
            continue
        m = re.fullmatch(r'"(.+)"', item)
        if not m:
            sys.exit("not a quoted symbol: " + item)
        out.append(kt.decode(m.group(1).replace("\\|", "|")))
    return out


def is_index(name, i):
    return name[i] in (0xEC, 0xED) and i + 1 < len(name) and 0xE0 <= name[i + 1] <= 0xFE


def is_two_byte_letter(name, i):
    lead, trail = name[i], name[i + 1]
    return ((lead in (0xEC, 0xED) and 0x01 <= trail <= 0xDF) or (lead == 0xED and trail == 0xEB)
            or (lead == 0xEE and trail in (0x28, 0x29, 0x79, 0x7A, 0x7D, 0x7E, 0x80, 0x81, 0x82, 0x83, 0x84,
                                           0x89, 0x8A, 0x8B, 0x8C, 0xA2, 0xA3, 0xA4, 0xA5)))


def name_key(name):
    chars, case = [], []
    i = 0
    while i < len(name):
        b = name[i]
        if 0x80 <= b <= 0xFE:
            t = name[i + 1]
            if is_index(name, i):
                chars.append((0, t, b))
            elif is_two_byte_letter(name, i):
                chars.append((2, t, 0xED if b == 0xEC else b))
            else:
                chars.append((4, b, t))
            i += 2
            continue
        if chr(b).isalpha():
            chars.append((1, ord(chr(b).lower()), 0))
            case.append(0 if chr(b).isupper() else 1)
        else:
            chars.append((3, b, 0))
        i += 1
    return chars, case


def sort_key(name):
    special = {EXPONENT_MARK: (b"e", 0), E_POWER: (b"e", 1), IMAGINARY_UNIT: (b"i", 0)}
    if name in special:
        letter, order = special[name]
        return (name_key(letter)[0], order, [])
    chars, case = name_key(name)
    return (chars, 2, case)


def build(docs):
    keywords = kt.parse_keywords(docs)
    lines = kt.find_section(docs, SECTION)
    by_token = {k[0]: k for k in keywords}

    count, text = row(lines, "functions")
    m = re.search(r"except (.*?); plus \"(.*?)\"", text)
    if not m:
        sys.exit("cannot read the functions row")
    left_out = resolve(split_items(m.group(1)), keywords)
    functions = [k[1] for k in keywords if kt.keyword_class(k[0]) == 2 and k[0] not in left_out]
    functions.append(kt.decode(m.group(2)))
    if len(functions) != count:
        sys.exit("function list: %d entries, the table says %d" % (len(functions), count))

    count, text = row(lines, "system variables")
    m = re.search(r"except (.*?); the constants", text)
    if not m:
        sys.exit("cannot read the system-variables row")
    items = m.group(1).replace("the 3D ranges and grids (", "").replace(")", "").replace(" results", "")
    left_out = resolve(split_items(items), keywords)
    variables = [k[1] for k in keywords if kt.keyword_class(k[0]) == 4 and k[0] not in left_out]
    if len(variables) != count:
        sys.exit("system-variable list: %d entries, the table says %d" % (len(variables), count))

    count, text = row(lines, "commands and symbols")
    m = re.search(r"operator words (.*?), except (.*?); the exponent mark \"(.*?)\" and the imaginary unit "
                  r"\"(.*?)\" \(sorted under E and i\); and in this order at the end (.*)$", text)
    if not m:
        sys.exit("cannot read the commands row")
    words = quoted(m.group(1))
    left_out = resolve(split_items(m.group(2)), keywords)
    if kt.decode(m.group(3)) != EXPONENT_MARK or kt.decode(m.group(4)) != IMAGINARY_UNIT:
        sys.exit("unexpected exponent mark or imaginary unit")
    symbols = quoted(m.group(5))
    commands = {}  # name -> style
    for k in keywords:
        token, name, option, counts, _ = k
        if kt.keyword_class(token) == 1 and name in words:
            commands[name] = 3
        elif kt.keyword_class(token) == 6 and token not in left_out:
            if name in (b"Step", b"To"):
                commands[name] = 3
            elif option or counts == [0, 0, 0, 0]:
                commands[name] = 0
            else:
                commands[name] = 2
    commands[EXPONENT_MARK] = 0
    commands[IMAGINARY_UNIT] = 0
    if len(words) != 3 or len(commands) + len(symbols) != count:
        sys.exit("command list: %d entries, the table says %d" % (len(commands) + len(symbols), count))

    count_all, _ = row(lines, "all")
    styles = re.search(r"In the \"all\" lists functions have style 1, except (.*?) \(style 0\) and (.*?) "
                       r"\(style 2\)", "\n".join(lines))
    if not styles:
        sys.exit("cannot read the styles of the all list")
    style0 = {kt.decode(n) for n in split_items(styles.group(1))}
    style2 = {kt.decode(n) for n in split_items(styles.group(2))}

    function_list = [(n, 1) for n in sorted(functions, key=sort_key)]
    variable_list = [(n, 0) for n in sorted(variables, key=sort_key)]
    command_list = [(n, commands[n]) for n in sorted(commands, key=sort_key)] + [(s, 0) for s in symbols]
    merged = [(n, 0 if n in style0 else 2 if n in style2 else 1) for n in functions]
    merged += [(n, 0) for n in variables] + list(commands.items())
    all_list = sorted(merged, key=lambda e: sort_key(e[0])) + [(s, 0) for s in symbols]
    if len(all_list) != count_all or len({n for n, _ in all_list}) != count_all:
        sys.exit("all list: %d entries, the table says %d" % (len(all_list), count_all))
    for name, style in all_list:
        if len(name) + (1 if style in (1, 2) else 2 if style == 3 else 0) > SLOT_TEXT:
            sys.exit("catalog entry too long for a page slot: %r" % name)
    return function_list, variable_list, command_list, all_list


def render(lists):
    out = []
    w = out.append
    w("// Generated by tools/gen/gen_catalog_lists.py; do not edit.")
    w("// The fixed catalog lists, each ending with an empty name: name and style")
    w("// (0 the name, 1 the name and \"(\", 2 the name and a blank, 3 a blank, the")
    w("// name and a blank).")
    w("#pragma once")
    w("")
    w('#include "algebra/core/input/catalog_lists.h"')
    w("")
    for ident, entries in zip(("kCatalogFunctionList", "kCatalogSystemVariableList", "kCatalogCommandList",
                               "kCatalogAllList"), lists):
        w("inline constexpr CatalogEntry %s[%d] = {" % (ident, len(entries) + 1))
        for name, style in entries:
            w("    {%s, %d}," % (kt.literal(name), style))
        w('    {"", 0},')
        w("};")
        w("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--docs", default=design_docs.default_docs())
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    design_docs.require(args.docs)
    text = render(build(args.docs))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
