#!/usr/bin/python3
"""Cell names and reference adjustments (`qvprobe sheet`'s `name`, `copy`,
`rows` and `cols` lines) against a model written here afresh.

Usage: reference_oracle.py QVPROBE [--seed S]

Names: columns in bijective base 26 (A = 1 ... BL = 64; BM and beyond are
no names), rows 1 to 999, either part absolute. Adjustments on 500 random
references and ranges: rows or columns inserted at b1 (a reference at or
after b1 moves by n; a range starting before b1 and ending at or after it
grows at its far end) or the block b1..b2 deleted (a reference inside it
becomes invalid, one beyond it moves back; ranges lose what overlaps and
vanish when wholly inside), results clamped to the sheet; and copies by
(dr, dc), whose relative parts move (a part leaving the sheet becomes 0),
followed by the copy back by (-dr, -dc), which is the identity unless a part
left the sheet. QV_ORACLE_SCALE scales the number of cases.
"""

import argparse
import os
import random
import subprocess
import sys

ROWS, COLUMNS = 999, 64


def letters(column):
    text = ""
    while column > 0:
        column, rest = divmod(column - 1, 26)
        text = chr(ord("A") + rest) + text
    return text


def part_text(value, is_column):
    marker = "$" if value < 0 else ""
    if value == 0:
        return "?"
    return marker + (letters(abs(value)) if is_column else str(abs(value)))


def name(row, column):
    return part_text(column, True) + part_text(row, False)


def clamp(value, limit):
    return max(1, min(limit, value))


def signed(old, value, limit):
    v = clamp(value, limit)
    return -v if old < 0 else v


def magnitude(v):
    return 1 if v == 0 else abs(v)


def adjust_cell(p, b1, b2, n, limit):
    """The new coordinate, or None when the reference becomes invalid."""
    m = magnitude(p)
    if n > 0:
        return signed(p, m + n, limit) if m >= b1 else p
    size = b2 - b1 + 1
    if m > b2:
        return signed(p, m - size, limit)
    if m >= b1:
        return None
    return p


def adjust_range(p1, p2, b1, b2, n, limit):
    """(new first, new second), or None when the range vanishes."""
    swapped = magnitude(p1) > magnitude(p2)
    lo, hi = (p2, p1) if swapped else (p1, p2)
    m1, m2 = magnitude(lo), magnitude(hi)
    if n > 0:
        if m1 >= b1:
            lo, hi = signed(lo, m1 + n, limit), signed(hi, m2 + n, limit)
        elif m2 >= b1:
            hi = signed(hi, m2 + n, limit)
    else:
        size = b2 - b1 + 1
        if m1 > b2:
            lo, hi = signed(lo, m1 - size, limit), signed(hi, m2 - size, limit)
        elif m2 < b1:
            pass
        elif m1 >= b1 and m2 <= b2:
            return None
        elif m1 >= b1:
            lo, hi = signed(lo, b1, limit), signed(hi, m2 - size, limit)
        else:
            hi = signed(hi, b1 - 1 if m2 <= b2 else m2 - size, limit)
    return (hi, lo) if swapped else (lo, hi)


def random_part(rng, limit):
    v = rng.randint(1, limit)
    return -v if rng.random() < 0.3 else v


def random_reference(rng):
    first = (random_part(rng, ROWS), random_part(rng, COLUMNS))
    if rng.random() < 0.5:
        return [first]
    return [first, (random_part(rng, ROWS), random_part(rng, COLUMNS))]


def formula(ref):
    if len(ref) == 1:
        return "=" + name(*ref[0])
    return "=sum(" + name(*ref[0]) + ":" + name(*ref[1]) + ")"


def edited(ref):
    return "edit=" + formula(ref)


def insert_delete(ref, rows, b1, b2, n):
    index, limit = (0, ROWS) if rows else (1, COLUMNS)
    if len(ref) == 1:
        row, column = ref[0]
        moved = adjust_cell((row, column)[index], b1, b2, n, limit)
        if moved is None:
            return [(0, 0)]
        return [(moved, column) if rows else (row, moved)]
    (r1, c1), (r2, c2) = ref
    result = adjust_range((r1, c1)[index], (r2, c2)[index], b1, b2, n, limit)
    if result is None:
        return [(0, 0), (0, 0)]
    a, b = result
    return [(a, c1), (b, c2)] if rows else [(r1, a), (r2, b)]


def copy_part(v, by, limit):
    if v <= 0:
        return v
    moved = v + by
    return 0 if moved < 1 or moved > limit else moved


def copied(ref, dr, dc):
    return [(copy_part(r, dr, ROWS), copy_part(c, dc, COLUMNS)) for r, c in ref]


def run(probe, lines):
    out = subprocess.run([probe, "sheet"], input="".join(line + "\n" for line in lines), capture_output=True,
                         text=True, check=True)
    got = out.stdout.splitlines()
    if len(got) != len(lines):
        raise SystemExit("expected %d lines, got %d" % (len(lines), len(got)))
    return got


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=102)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = max(100, int(500 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    requests, expected = [], []

    for _ in range(count):
        row, column = random_part(rng, ROWS), random_part(rng, COLUMNS)
        requests.append("name " + name(row, column))
        expected.append("row=%d col=%d status=1" % (row, column))
        wide = rng.randint(65, 26 * 27)
        requests.append("name " + letters(wide) + str(rng.randint(1, ROWS)))
        expected.append("status=0")
        requests.append("name A%d" % rng.randint(1000, 99999))
        expected.append("status=0")

    copies = []
    for _ in range(count):
        ref = random_reference(rng)
        rows = rng.random() < 0.5
        limit = ROWS if rows else COLUMNS
        b1 = rng.randint(1, limit)
        if rng.random() < 0.5:
            b2, n = b1, rng.randint(1, 40)
        else:
            b2 = rng.randint(b1, min(limit, b1 + rng.randint(0, 60)))
            n = -(b2 - b1 + 1)
        operand = lambda b: (letters(b) if rng.random() < 0.5 else str(b)) if not rows else str(b)
        requests.append("%s %s %s %s %d" % ("rows" if rows else "cols", formula(ref), operand(b1), operand(b2), n))
        expected.append(edited(insert_delete(ref, rows, b1, b2, n)))
        dr, dc = rng.randint(-120, 120), rng.randint(-20, 20)
        requests.append("copy %s %d %d" % (formula(ref), dr, dc))
        moved = copied(ref, dr, dc)
        expected.append(edited(moved))
        copies.append((ref, moved, dr, dc))

    got = run(args.probe, requests)
    failures = [(q, e, g) for q, e, g in zip(requests, expected, got) if e != g]

    # The copy back: the identity unless a part left the sheet.
    back = [(ref, "copy %s %d %d" % (formula(moved), -dr, -dc)) for ref, moved, dr, dc in copies
            if all(r != 0 and c != 0 for r, c in moved)]
    if back:
        for (ref, request), line in zip(back, run(args.probe, [r for _, r in back])):
            if line != edited(ref):
                failures.append((request, edited(ref), line))

    for request, want, line in failures[:20]:
        print("%s: got %s, expected %s" % (request, line, want))
    print("%d cases, %d failures" % (len(requests) + len(back), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
