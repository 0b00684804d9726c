"""Shared by the generators in this folder: how they read the data files that
hold the system's tables and how they write or check their output.

A data file is tab-separated text in UTF-8: a header line naming the columns,
then one line per entry. Texts in the calculator character set write every
byte outside printable ASCII, and every backslash, as \\xHH."""
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ESCAPE = re.compile(r"\\x([0-9a-fA-F]{2})")


def data_path(*parts):
    """A path below the repository root."""
    return os.path.join(REPO, *parts)


def read_table(path, columns):
    """The rows of the data file at path as dicts keyed by column name; ends
    the generator when the header does not name exactly these columns."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t") != list(columns):
        sys.exit("%s: the header must be %s" % (path, "\t".join(columns)))
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(columns):
            sys.exit("%s:%d: %d cells, expected %d" % (path, number, len(cells), len(columns)))
        rows.append(dict(zip(columns, cells)))
    return rows


def decode(text):
    """Turns the written form of a calculator text into its bytes."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(text):
        out += text[pos:m.start()].encode("ascii")
        out.append(int(m.group(1), 16))
        pos = m.end()
    out += text[pos:].encode("ascii")
    return bytes(out)


def encode(data):
    """The written form of a calculator text (the inverse of decode)."""
    return "".join(chr(b) if 0x20 <= b < 0x7F and b != 0x5C else "\\x%02x" % b for b in data)


def c_literal(data):
    """A C string literal of the bytes; a hex escape followed by a hex digit
    is closed off by splitting the literal."""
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


def emit(text, out, check):
    """Writes a generated file through a temporary file ("-": standard output),
    or with check only compares it with what is there; returns the
    generator's exit status."""
    if out == "-":
        sys.stdout.write(text)
        return 0
    if check:
        try:
            with open(out, encoding="utf-8", newline="") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print("%s is not current: run %s" % (out, os.path.basename(sys.argv[0])))
            return 1
        return 0
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, out)
    return 0


def run(generate, default_out, check=None):
    """The command line every generator shares: [--out FILE] [--check];
    writes, or with --check compares, what generate() returns; answers the
    exit status. A generator may answer --check of a file with check(out)
    instead."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.check and check is not None and args.out != "-":
        return check(args.out)
    return emit(generate(), args.out, args.check)
