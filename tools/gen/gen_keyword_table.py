#!/usr/bin/python3
"""Generates algebra/core/generated/keyword_table_data.h, the keyword table of
the algebra kernel (759 records: token, name, option flag, argument counts and
the hash-chain link), from the keyword-table section of the design documents.

Usage: gen_keyword_table.py [--docs DIR] [--out FILE]

DIR defaults to the design documents that
design_docs.default_docs() finds; FILE defaults to the committed header. The
section is the one whose level-1 heading ends in ": Keyword table and token
lookup". Its groups read

    Algebra functions, 0xE020-0xE0E9 (202):

    E020 abs 1; E021 absExpand 1; ...; E0E9 compToRect 1.

with names in the calculator character set (bytes outside printable ASCII as
\\xHH) and argument counts a|b|c (any of those), a..b (a range) or opt (an
option word).

The records are placed in a 635-slot hash table with coalesced chains and
124 records behind the slots: in table order each name takes its own slot
when that is free, else the last free record, linked at the end of the chain
that starts at its slot. The hash is the kernel's KeywordHash.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_docs  # noqa: E402

RECORDS = 759
SLOTS = 635
SECTION = ": Keyword table and token lookup"
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUT = os.path.join(REPO, "algebra", "core", "generated", "keyword_table_data.h")
GROUP = re.compile(r"^(.+), 0x([0-9A-F]{4})-0x([0-9A-F]{4}) \((\d+)\):$")
ENTRY = re.compile(r"^([0-9A-F]{4}) (\S+)(?: (\S+))?$")
ESCAPE = re.compile(r"\\x([0-9a-fA-F]{2})")




def find_section(docs, title):
    """Lines of the level-1 section whose heading ends in title."""
    for name in sorted(os.listdir(docs)):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(docs, name), encoding="utf-8") as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines):
            if line.startswith("# ") and line.endswith(title):
                end = i + 1
                while end < len(lines) and not lines[end].startswith("# "):
                    end += 1
                return lines[i:end]
    sys.exit("section '%s' not found in %s" % (title, docs))


def decode(text):
    """Turns the written form of a name into its bytes."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(text):
        out += text[pos:m.start()].encode("ascii")
        out.append(int(m.group(1), 16))
        pos = m.end()
    out += text[pos:].encode("ascii")
    return bytes(out)


def parse_counts(text):
    """-> (option, [count0, count1, count2, count3])"""
    if text is None:
        return 0, [0, 0, 0, 0]
    if text == "opt":
        return 1, [0, 0, 0, 0]
    m = re.fullmatch(r"(\d+)\.\.(\d+)", text)
    if m:
        first, last = int(m.group(1)), int(m.group(2))
        if last <= first or last > 99:
            sys.exit("bad count range " + text)
        return 0, [first, 0 if last == 99 else last, 0, 1]
    values = [int(v) for v in text.split("|")]
    if len(values) > 4 or values != sorted(set(values)) or (len(values) == 4 and values[3] == 1):
        sys.exit("bad count list " + text)
    return 0, values + [0] * (4 - len(values))


def parse_keywords(docs):
    """-> list of (token, name bytes, option, counts, group title) in table order."""
    lines = find_section(docs, SECTION)
    keywords = []
    for i, line in enumerate(lines):
        m = GROUP.match(line)
        if not m:
            continue
        title, expected = m.group(1), int(m.group(4))
        first, last = int(m.group(2), 16), int(m.group(3), 16)
        body = next(l for l in lines[i + 1:] if l.strip())
        if not body.endswith("."):
            sys.exit("entry line of '%s' does not end with '.'" % title)
        entries = body[:-1].split("; ")
        if len(entries) != expected:
            sys.exit("'%s' has %d entries, its heading says %d" % (title, len(entries), expected))
        for entry in entries:
            e = ENTRY.match(entry)
            if not e:
                sys.exit("cannot read entry: " + entry)
            token = int(e.group(1), 16)
            if not first <= token <= last:
                sys.exit("token %04X outside its group" % token)
            option, counts = parse_counts(e.group(3))
            keywords.append((token, decode(e.group(2)), option, counts, title))
    if len(keywords) != RECORDS:
        sys.exit("%d keywords, expected %d" % (len(keywords), RECORDS))
    tokens = [k[0] for k in keywords]
    if len(set(tokens)) != len(tokens):
        sys.exit("a token is given twice")
    folded = [fold_name(k[1]) for k in keywords]
    if len(set(folded)) != len(folded):
        sys.exit("two names are equal when case is ignored")
    return keywords


def fold_name(name):
    out = bytearray()
    i = 0
    while i < len(name):
        b = name[i]
        if 0x80 <= b <= 0xFE and i + 1 < len(name):
            t = name[i + 1]
            out += bytes([0xED if b == 0xEC and 0x01 <= t <= 0xDF else b, t])
            i += 2
        else:
            out.append(b + 32 if 0x41 <= b <= 0x5A else b)
            i += 1
    return bytes(out)


def keyword_hash(name):
    """The kernel's KeywordHash over the whole name."""
    length = len(name)
    if length == 0:
        return 0
    positions = [0, length // 2, length - 1 if length <= 2 else length - 2]
    c = []
    for p in positions:
        b = name[p]
        if 0x41 <= b <= 0x5A:
            b += 32
        elif b == 0xEC and p + 1 < length and 0x01 <= name[p + 1] <= 0xDF:
            b = 0xED
        c.append(b)
    v = (c[2] * 26 + c[1]) * 26 + c[0] - 68191
    r = abs(v) % SLOTS  # remainder with the sign of v, then its absolute value
    return r


def keyword_class(token):
    """The kernel's TokenClass of a keyword token."""
    for first, last, cls in ((0xE001, 0xE009, 1), (0xE020, 0xE3FF, 2), (0xE401, 0xE40B, 3),
                             (0xE410, 0xE7FF, 4), (0xE810, 0xEBFF, 6)):
        if first <= token <= last:
            return cls
    return 8


def place(keywords):
    """-> records: list of [keyword, next] indexed by record index."""
    records = [None] * RECORDS
    free = RECORDS - 1
    for kw in keywords:
        slot = keyword_hash(kw[1])
        if records[slot] is None:
            records[slot] = [kw, 0xFFFF]
            continue
        while records[free] is not None:
            free -= 1
        records[free] = [kw, 0xFFFF]
        i = slot
        while records[i][1] != 0xFFFF:
            i = records[i][1]
        records[i][1] = free
    return records


def literal(data):
    out = ['"']
    hex_escape = False
    for byte in data:
        ch = chr(byte)
        if 0x20 <= byte < 0x7F and ch not in '"\\?':
            if hex_escape and ch in "0123456789abcdefABCDEF":
                out.append('" "')
            out.append(ch)
            hex_escape = False
        else:
            out.append("\\x%02x" % byte)
            hex_escape = True
    out.append('"')
    return "".join(out)


def render(records):
    out = []
    w = out.append
    w("// Generated by tools/gen/gen_keyword_table.py; do not edit.")
    w("// The keyword table: 759 records, indices 0-634 the slots of a hash table")
    w("// with coalesced chains (KeywordHash), 635-758 behind them. Fields: token,")
    w("// zero, name, option, count0-count3, zero, next record of the chain.")
    w("#pragma once")
    w("")
    w('#include "algebra/core/input/keyword_table.h"')
    w("")
    w("inline constexpr KeywordRecord kKeywordRecords[%d] = {" % RECORDS)
    for index, (kw, nxt) in enumerate(records):
        token, name, option, counts, _ = kw
        w("    /* %3d */ {0x%04X, 0, %s, %d, %d, %d, %d, %d, 0, 0x%04X}," %
          ((index, token, literal(name), option) + tuple(counts) + (nxt,)))
    w("};")
    w("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--docs", default=design_docs.default_docs())
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    design_docs.require(args.docs)
    text = render(place(parse_keywords(args.docs)))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
