#!/usr/bin/python3
"""Picture Plot's statistics lists against an independent model: random
ranges of one, two and three columns, with and without text headings, with
gaps that make a column ragged, a text below the first row, widths the
calculation refuses, and Break. The three lists "SprdXLST", "SprdYLST" and
"SprdFREQ" of "system" are read from their item bytes just before the
calculation (qvprobe pictdoc `stat`) and decoded here: they must hold
exactly the numbers of the sheet, and no list may be left afterwards.

  pictstat_oracle.py QVPROBE"""
import decimal
import random
import struct
import subprocess
import sys

ROUNDS = 300


def bcd_value(raw):
    """A 12-byte decimal in memory order: ten bytes of digits after a leading
    zero digit (d.ddd...), then the exponent word (little-endian) in decimal
    digits, 1000 for 10^0 and 5000 added for a negative number."""
    digits = raw[:10].hex()[1:]
    word = int(raw[10:12][::-1].hex())
    if word == 0 and set(digits) == {"0"}:
        return decimal.Decimal(0)
    negative = word >= 5000
    exponent = (word - 5000 if negative else word) - 1000
    return decimal.Decimal((1 if negative else 0, tuple(int(c) for c in digits), exponent - 18))


def decode_list(data):
    """A list item: the element count (u16) and a pad word, one descriptor
    (kind << 24 | offset) per element, then the elements' bytes."""
    count, _ = struct.unpack_from("<HH", data, 0)
    base = 4 + 4 * count
    values = []
    for i in range(count):
        (descriptor,) = struct.unpack_from("<I", data, 4 + 4 * i)
        offset = descriptor & 0xFFFFFF
        values.append(bcd_value(data[base + offset:base + offset + 12]))
    return values


def expected(columns, kind):
    """(code, lists) by the sheet's rules; lists None when none are made."""
    width = len(columns)
    if (kind == 1 and width not in (1, 2)) or (kind != 1 and width not in (1, 2, 3)):
        return 9, None
    numbers = []
    for column in columns:
        found = []
        for row, cell in enumerate(column):
            if cell is None:
                continue
            if cell[0] == "t":
                if row == 0:
                    continue  # a heading
                return 8, None
            found.append(cell[1])
        # Column by column: the first one that holds another count stops.
        if numbers and len(found) != len(numbers[0]):
            return 9, None
        numbers.append(found)
    n = len(numbers[0])
    lists = {"SprdXLST": [decimal.Decimal(0)] * n, "SprdYLST": [decimal.Decimal(0)] * n,
             "SprdFREQ": [decimal.Decimal(0)] * n}
    if kind != 1 and width == 1:
        lists["SprdXLST"] = [decimal.Decimal(i + 1) for i in range(n)]
        lists["SprdYLST"] = numbers[0]
    else:
        lists["SprdXLST"] = numbers[0]
        if width >= 2:
            lists["SprdFREQ" if kind == 1 else "SprdYLST"] = numbers[1]
        if width == 3:
            lists["SprdFREQ"] = numbers[2]
    return 0, lists


def random_number(rng):
    value = decimal.Decimal(rng.randint(-99999, 99999)).scaleb(-rng.randint(0, 4))
    return value


def make_case(rng):
    width = rng.choice([1, 1, 2, 2, 3, 3, 4])
    rows = rng.randint(1, 9)
    kind = rng.choice([1, 2, 2, 3])
    columns = []
    for c in range(width):
        column = [("n", random_number(rng)) for _ in range(rows)]
        if rng.random() < 0.4:
            column[0] = ("t", "h%d" % c)
        if rng.random() < 0.25:
            column[rng.randrange(rows)] = None
        if rng.random() < 0.05 and rows > 1:
            column[rng.randrange(1, rows)] = ("t", "bad")
        columns.append(column)
    return kind, columns


def sheet_lines(columns, row1, col1):
    lines = []
    for c, column in enumerate(columns):
        for r, cell in enumerate(column):
            if cell is None:
                continue
            text = '"%s"' % cell[1] if cell[0] == "t" else str(cell[1])
            lines.append("cell %d %d %s" % (row1 + r, col1 + c, text))
    return lines


def run(probe, lines):
    """All lines through one probe; the output split at each stat's last line."""
    out = subprocess.run([probe, "pictdoc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=60)
    blocks, block = [], []
    for line in out.stdout.splitlines():
        if line.startswith("code=") and " left=" not in line:
            continue  # a cell typed
        block.append(line)
        if line.startswith("code="):
            blocks.append(block)
            block = []
    return blocks


def parse(output):
    """The lists and the final code=C left=K of one stat line's output."""
    lists, code, left = {}, None, None
    for line in output:
        if line.startswith("list "):
            _, name, hexdata = line.split()
            lists[name] = decode_list(bytes.fromhex(hexdata))
        elif line.startswith("code="):
            fields = dict(part.split("=") for part in line.split())
            code, left = int(fields["code"]), int(fields["left"])
    return lists, code, left


def main():
    probe = sys.argv[1]
    rng = random.Random(213)
    cases, lines = [], []
    for round_number in range(ROUNDS):
        kind, columns = make_case(rng)
        row1, col1 = rng.randint(1, 3), rng.randint(1, 2)
        rows = len(columns[0])
        stat = "stat %d %d %d %d %d" % (kind, row1, col1, row1 + rows - 1, col1 + len(columns) - 1)
        want_code, want_lists = expected(columns, kind)
        lines += sheet_lines(columns, row1, col1) + [stat]
        checks = [("plain", stat)]
        # Break while counting, and at the first row of the filling.
        if want_lists is not None and want_lists["SprdXLST"]:
            for after in (1, rows * len(columns) + 1):
                checks.append(("break %d" % after, stat + " break %d" % after))
                lines.append(stat + " break %d" % after)
        # The cells emptied for the next case.
        lines.append("clear")
        cases.append((round_number, kind, columns, row1, col1, want_code, want_lists, checks))
    blocks = run(probe, lines)
    failures = 0
    at = 0
    for round_number, kind, columns, row1, col1, want_code, want_lists, checks in cases:
        problems = []
        for label, _ in checks:
            lists, code, left = parse(blocks[at] if at < len(blocks) else [])
            at += 1
            if left != 0:
                problems.append("%s: left=%s" % (label, left))
            if label.startswith("break"):
                if code != 1 or lists:
                    problems.append("%s: code %s lists %s" % (label, code, sorted(lists)))
            elif want_lists is None:
                if lists or code != want_code:
                    problems.append("code %s lists %s, wanted code %d and none" % (code, sorted(lists), want_code))
            elif lists != want_lists:
                problems.append("lists %s, wanted %s" % (lists, want_lists))
        if problems:
            failures += 1
            print("round %d: kind %d columns %s at (%d, %d): %s" % (round_number, kind, columns, row1, col1,
                                                                   "; ".join(problems)))
    print("%d rounds, %d failures" % (ROUNDS, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
