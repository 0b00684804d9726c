#!/usr/bin/python3
"""Generates algebra/core/generated/command_tables_data.h, the tables through
which the parser turns names and keyword tokens into opcodes:

- the command-name table (168 rows: name, opcode) with its slices by first
  letter, and the constant-name table (10 rows);
- the keyword-token table (167 rows: opcode, token) and the constant-token
  table (9 rows);
- the group and function codes of the 58 statistics, integer and financial
  functions that become finCalc and iFunc nodes.

Usage: gen_command_tables.py [--docs DIR] [--out FILE]

Sources in the design documents: the opcode table of the section ending in
": Evaluation and opcode dispatch" (names and the Token column; a token range
written "0xAAAA ... 0xBBBB" is filled from the keyword table by name), the
name lists of ": Input text preparation and command-name tables" and the
function tables of ": Parse-tree building and command recognition".
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_docs  # noqa: E402
import gen_keyword_table as kt  # noqa: E402

DEFAULT_OUT = os.path.join(kt.REPO, "algebra", "core", "generated", "command_tables_data.h")
OPCODES = ": Evaluation and opcode dispatch"
NAMES = ": Input text preparation and command-name tables"
BUILDING = ": Parse-tree building and command recognition"
INVERSE = "\\xed\\xfc"


def parse_opcode_list(text):
    """'21-23' / '75, 76, 78' / '57, 58' -> list of opcodes."""
    out = []
    for part in text.split(","):
        part = part.strip()
        m = re.fullmatch(r"(\d+)-(\d+)", part)
        if m:
            out += list(range(int(m.group(1)), int(m.group(2)) + 1))
        else:
            out.append(int(part))
    return out


def parse_opcode_table(docs, keywords):
    """-> (name bytes -> opcode, list of (opcode, token))."""
    by_name = {k[1]: k[0] for k in keywords}
    names = {}
    tokens = []
    for line in kt.find_section(docs, OPCODES):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not re.match(r"^\d", cells[0]):
            continue
        opcodes = parse_opcode_list(cells[0])
        quoted = [kt.decode(q) for q in re.findall(r'"([^"]*)"', cells[1])]
        named = [] if not quoted else (opcodes if len(quoted) == len(opcodes) else [opcodes[0]] * len(quoted))
        if quoted and len(quoted) != len(opcodes) and len(quoted) != 1:
            sys.exit("row %s: %d names for %d opcodes" % (cells[0], len(quoted), len(opcodes)))
        for name, op in zip(quoted, named):
            names.setdefault(name, op)
        column = cells[2]
        if not column:
            continue
        if "..." in column:
            first, last = re.findall(r"0x([0-9A-F]{4})", column)
            row = [by_name[n] for n in quoted]
            if row[0] != int(first, 16) or row[-1] != int(last, 16):
                sys.exit("row %s: keyword tokens do not match %s" % (cells[0], column))
            tokens += list(zip(opcodes, row))
            continue
        explicit = re.findall(r"0x([0-9A-F]{4}) \((\d+)\)", column)
        if explicit:
            tokens += [(int(op), int(t, 16)) for t, op in explicit]
            continue
        row = []
        for part in column.split(","):
            m = re.fullmatch(r"0x([0-9A-F]{4})(?:-0x([0-9A-F]{4}))?", part.strip())
            if not m:
                sys.exit("row %s: cannot read token %s" % (cells[0], part))
            first = int(m.group(1), 16)
            last = int(m.group(2), 16) if m.group(2) else first
            row += list(range(first, last + 1))
        if len(row) != len(opcodes):
            sys.exit("row %s: %d tokens for %d opcodes" % (cells[0], len(row), len(opcodes)))
        tokens += list(zip(opcodes, row))
    return names, tokens


def name_list(docs):
    """The command names in row order, and the letter slices."""
    text = " ".join(kt.find_section(docs, NAMES))
    m = re.search(r"The names in row order: (.*?) Here", text)
    if not m:
        sys.exit("command-name list not found")
    body = m.group(1)
    body = body.replace("the two-byte character 0xEE 0x0B (opcode 188)", "\\xee\\x0b")
    body = re.sub(r"Q₁ and Q₃ \([^)]*\)", "Q\\\\xec\\\\xf1, Q\\\\xec\\\\xf3", body)
    body = re.sub(r"and the extra rows diff, 0xEE 0x53, 0xEE 0x51, 0xEE 0x52 \([^)]*\) "
                  r"and 0xEE followed by xlist \(opcode 110\)\.",
                  "diff, \\\\xeeS, \\\\xeeQ, \\\\xeeR, \\\\xeexlist", body)
    body = body.replace("⁻¹", INVERSE)
    names = [kt.decode(n.strip()) for n in re.split(r"[,;] ", body)]
    slices = {}
    m = re.search(r"in this order and with these index ranges: (.*?); rows", text)
    for letter, first, last in re.findall(r"([a-z]) (\d+)-?(\d+)?", m.group(1)):
        slices[letter] = (int(first), int(last or first) + 1)
    return names, slices


def constant_names(docs):
    rows = []
    for line in kt.find_section(docs, NAMES):
        m = re.fullmatch(r"\| (\d+) \| (.+?) \| (\d+) \|", line.strip())
        if not m:
            continue
        name = m.group(2)
        q = re.fullmatch(r'"(.*)"', name)
        if q:
            rows.append((kt.decode(q.group(1)), int(m.group(3))))
        else:
            b = re.match(r"0x([0-9A-F]{2}) 0x([0-9A-F]{2})", name)
            rows.append((bytes([int(b.group(1), 16), int(b.group(2), 16)]), int(m.group(3))))
    return rows


def function_codes(docs):
    """-> list of (token, group, code); group 255 marks the iFunc functions."""
    lines = kt.find_section(docs, BUILDING)
    out = []
    for line in lines:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not cells[1].startswith("0xE0"):
            continue
        toks = [int(t, 16) for t in re.findall(r"0x([0-9A-F]{4})", cells[1])]
        if cells[2].startswith("iFunc code"):
            codes = [(255, i) for i in range(len(toks))]
        else:
            codes = [tuple(int(v) for v in c.split(",")) for c in cells[2].split(";")]
        if len(codes) != len(toks):
            sys.exit("function row %s: codes do not match tokens" % cells[0])
        out += [(t, g, c) for t, (g, c) in zip(toks, codes)]
    text = " ".join(lines)
    m = re.search(r"Financial functions \(finCalc group, code\): (.*?) \(tokens 0x([0-9A-F]{4}) to 0x([0-9A-F]{4})", text)
    fin = re.findall(r"(\w+) (\d+), (\d+)", m.group(1))
    first = int(m.group(2), 16)
    if first + len(fin) - 1 != int(m.group(3), 16):
        sys.exit("financial functions do not fill their token range")
    out += [(first + i, int(g), int(c)) for i, (_, g, c) in enumerate(fin)]
    return sorted(out)


def build(docs):
    keywords = kt.parse_keywords(docs)
    opnames, tokens = parse_opcode_table(docs, keywords)
    names, slices = name_list(docs)
    rows = []
    for name in names:
        if name not in opnames:
            sys.exit("command name %r has no opcode" % name)
        rows.append((name, opnames[name]))
    if len(rows) != 168:
        sys.exit("%d command names, expected 168" % len(rows))
    for letter, (first, end) in slices.items():
        for name, _ in rows[first:end]:
            # The polar-form sign sits among the a-rows and swap among the
            # r-rows; the lookup finds such a misfiled name by a search of
            # the whole table.
            if chr(name[0]).lower() != letter and name not in (b"\xee\x0b", b"swap"):
                sys.exit("name %r outside the slice of %s" % (name, letter))
    consts = constant_names(docs)
    if len(consts) != 10:
        sys.exit("%d constant names, expected 10" % len(consts))
    const_tokens = [(op, t) for op, t in tokens if t >= 0xE400]
    # The operator tokens 0xE001-0xE009 are the parser's own tokens.
    cmd_tokens = [(op, t) for op, t in tokens if 0xE020 <= t < 0xE400]
    if len(const_tokens) != 9 or len(cmd_tokens) != 167:
        sys.exit("%d command tokens and %d constant tokens, expected 167 and 9" % (len(cmd_tokens), len(const_tokens)))
    funcs = function_codes(docs)
    if len(funcs) != 58:
        sys.exit("%d function codes, expected 58" % len(funcs))
    return rows, slices, consts, cmd_tokens, const_tokens, funcs


def render(rows, slices, consts, cmd_tokens, const_tokens, funcs):
    out = ["// Generated by tools/gen/gen_command_tables.py; do not edit.",
           "// Names and keyword tokens of the commands with their opcodes, and the",
           "// codes of the functions that become finCalc (group) and iFunc (255) nodes.",
           "#pragma once", "", "#include <cstdint>", "",
           '#include "algebra/core/input/command_names.h"', ""]
    out.append("inline constexpr CasNameRow kCasCommandNameRows[%d] = {" % len(rows))
    for i, (name, op) in enumerate(rows):
        out.append("    /* %3d */ {%s, %d}," % (i, kt.literal(name), op))
    out.append("};")
    out.append("")
    out.append("// [first, end) of the rows of each first letter a..z; {0, 0}: no slice.")
    out.append("inline constexpr uint8_t kCasCommandNameSlices[26][2] = {")
    for letter in "abcdefghijklmnopqrstuvwxyz":
        first, end = slices.get(letter, (0, 0))
        out.append("    {%d, %d},  // %s" % (first, end, letter))
    out.append("};")
    out.append("")
    out.append("inline constexpr CasNameRow kCasConstantNameRows[%d] = {" % len(consts))
    for name, op in consts:
        out.append("    {%s, %d}," % (kt.literal(name), op))
    out.append("};")
    out.append("")
    out.append("inline constexpr CasTokenRow kTokenOpcodeRows[%d] = {" % len(cmd_tokens))
    for op, t in cmd_tokens:
        out.append("    {%d, 0x%04X}," % (op, t))
    out.append("};")
    out.append("")
    out.append("inline constexpr CasTokenRow kConstTokenOpcodeRows[%d] = {" % len(const_tokens))
    for op, t in const_tokens:
        out.append("    {%d, 0x%04X}," % (op, t))
    out.append("};")
    out.append("")
    out.append("inline constexpr CasFunctionCodeRow kCasFunctionCodeRows[%d] = {" % len(funcs))
    for t, g, c in funcs:
        out.append("    {0x%04X, %d, %d}," % (t, g, c))
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--docs", default=design_docs.default_docs())
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    design_docs.require(args.docs)
    text = render(*build(args.docs))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
