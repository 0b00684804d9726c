#!/usr/bin/python3
"""Generates storage/generated/message_table_data.h, the message texts of the
calculator languages, from the message-table section of the design documents.

Usage: gen_message_tables.py [--docs DIR] [--out FILE]

DIR defaults to the design documents that
design_docs.default_docs() finds; FILE defaults to the committed header. The
section is the one whose level-1 heading ends in ": Message tables". It gives:

  * the language-code table ("| code | table |" rows),
  * the English table in full, one "- ID "TEXT"" line per text, with bytes
    outside printable ASCII written as \\xHH,
  * the ids whose English entry is the empty text ("the empty text (ids ...)"),
  * a table of rows in every language ("| id | English | French | ... |"),
  * rows marked "(the same in every language)".

Texts are kept byte for byte. The other languages hold their own rows and the
English text for every other id; the Finnish table has an entry for every id,
so ids without an English entry get the empty text there.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_docs  # noqa: E402

TABLE_SIZE = 3192
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUT = os.path.join(REPO, "storage", "generated", "message_table_data.h")
ENTRY = re.compile(r'^- (\d+) "([^"]*)"$')
ESCAPE = re.compile(r"\\x([0-9a-fA-F]{2})")




def find_section(docs):
    for name in sorted(os.listdir(docs)):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(docs, name), encoding="utf-8") as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines):
            if re.match(r"^# .*: Message tables$", line):
                end = i + 1
                while end < len(lines) and not lines[end].startswith("# "):
                    end += 1
                return lines[i:end]
    sys.exit("message-table section not found in " + docs)


def decode(text):
    """Turns the written form of a text into its bytes."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(text):
        out += text[pos:m.start()].encode("ascii")
        out.append(int(m.group(1), 16))
        pos = m.end()
    out += text[pos:].encode("ascii")
    return bytes(out)


def parse_id_list(text):
    """'1, 2 and 5 to 7' -> [1, 2, 5, 6, 7]"""
    ids = []
    for part in re.split(r",\s*|\s+and\s+", text.strip()):
        m = re.fullmatch(r"(\d+)(?: to (\d+))?", part.strip())
        if not m:
            sys.exit("cannot read id list part: " + part)
        first = int(m.group(1))
        last = int(m.group(2) or first)
        ids.extend(range(first, last + 1))
    return ids


def table_rows(lines, header_pattern):
    """Cells of the markdown table whose header row matches the pattern."""
    for i, line in enumerate(lines):
        if re.match(header_pattern, line):
            rows = []
            for row in lines[i + 2:]:
                if not row.startswith("|"):
                    break
                rows.append([c.strip() for c in row.strip().strip("|").split("|")])
            return [c.strip() for c in line.strip().strip("|").split("|")], rows
    sys.exit("table not found: " + header_pattern)


def unquote(cell):
    m = re.fullmatch(r'"([^"]*)"(.*)', cell)
    if not m:
        sys.exit("not a quoted text: " + cell)
    return decode(m.group(1)), m.group(2).strip()


def parse(lines):
    english = {}
    for line in lines:
        m = ENTRY.match(line)
        if m:
            ident = int(m.group(1))
            if ident in english or ident >= TABLE_SIZE:
                sys.exit("bad or repeated id %d" % ident)
            english[ident] = decode(m.group(2))
    body = "\n".join(lines)
    m = re.search(r"the empty text \(ids ([^)]*)\)", body)
    if not m:
        sys.exit("list of empty texts not found")
    for ident in parse_id_list(m.group(1)):
        if ident in english:
            sys.exit("id %d both empty and non-empty" % ident)
        english[ident] = b""

    _, code_rows = table_rows(lines, r"^\| language code \| table \|")
    codes = [(int(code), name) for code, name in code_rows]

    header, rows = table_rows(lines, r"^\| id \| English \|")
    languages = header[1:]
    overrides = {name: {} for name in languages}
    for row in rows:
        ident = int(row[0])
        for name, cell in zip(languages, row[1:]):
            overrides[name][ident] = unquote(cell)[0]
        if overrides["English"][ident] != english.get(ident):
            sys.exit("English row %d disagrees with the full table" % ident)
    same = re.compile(r'^\| (\d+) \| (".*" \(the same in every language\)) \|$')
    for line in lines:
        m = same.match(line)
        if m:
            ident = int(m.group(1))
            text, _ = unquote(m.group(2))
            for name in languages:
                overrides[name][ident] = text
    return english, codes, languages, overrides


def literal(data):
    out = ['"']
    for byte in data:
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def identifier(name):
    return "k" + re.sub(r"\W", "", name.title())


def render(english, codes, languages, overrides):
    out = []
    w = out.append
    w("// Generated by tools/gen/gen_message_tables.py; do not edit.")
    w("// Message texts of the calculator languages, byte for byte in the")
    w("// calculator character set (non-ASCII bytes as octal escapes).")
    w("#pragma once")
    w("")
    w("#include <array>")
    w("#include <cstdint>")
    w("")
    w("namespace message_data {")
    w("")
    w("inline constexpr int32_t kTableSize = %d;" % TABLE_SIZE)
    w("using Table = std::array<const char*, kTableSize>;")
    w("struct Row {")
    w("  int32_t id;")
    w("  const char* text;")
    w("};")
    w("")
    w("// English: null where an id has no text.")
    w("inline constexpr Table kEnglish = {")
    for ident in range(TABLE_SIZE):
        text = english.get(ident)
        w("    /* %4d */ %s," % (ident, "nullptr" if text is None else literal(text)))
    w("};")
    w("")
    others = [name for name in languages if name != "English"]
    for name in others:
        w("inline constexpr Row k%sRows[] = {" % identifier(name)[1:])
        for ident in sorted(overrides[name]):
            w("    {%d, %s}," % (ident, literal(overrides[name][ident])))
        w("};")
    w("")
    w("// A language's table: its own rows over the English texts; `fill` gives")
    w("// ids without any text the empty text.")
    w("template <size_t N>")
    w("constexpr Table Overlay(const Row (&rows)[N], bool fill) {")
    w("  Table table = kEnglish;")
    w("  if (fill)")
    w("    for (auto& entry : table)")
    w("      if (!entry) entry = \"\";")
    w("  for (const Row& row : rows) table[row.id] = row.text;")
    w("  return table;")
    w("}")
    w("")
    for name in others:
        fill = "true" if name == "Finnish" else "false"
        w("inline constexpr Table %s = Overlay(k%sRows, %s);" % (identifier(name), identifier(name)[1:], fill))
    w("")
    w("// Tables by language code.")
    w("inline constexpr const Table* kByLanguageCode[] = {")
    for code, name in sorted(codes):
        w("    &%s,  // %d" % (identifier(name), code))
    w("};")
    w("")
    w("}  // namespace message_data")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--docs", default=None)
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    docs = args.docs or design_docs.default_docs()
    design_docs.require(docs)
    english, codes, languages, overrides = parse(find_section(docs))
    if [c for c, _ in sorted(codes)] != list(range(len(codes))):
        sys.exit("language codes are not 0..n-1")
    text = render(english, codes, languages, overrides)
    with open(args.out + ".tmp", "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(args.out + ".tmp", args.out)


if __name__ == "__main__":
    main()
