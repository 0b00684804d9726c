#!/usr/bin/python3
"""Random sheets (`qvprobe sheet`'s document lines) against a model of the
sheet written here afresh.

Usage: sheet_oracle.py QVPROBE [--seed S]

Each sheet holds 50 cells (rows 1-10, columns A-E) of numbers, a few texts
and formulas of +, -, *, /, ^, references and ranges in sum and mean; it is
recalculated, edited at random (new inputs, rows and columns inserted and
deleted) and recalculated again, and every cell's show line is compared
with the model's: values in fractions, ranges column by column skipping
texts and empty cells ({0} when empty), a depth-first search marking every
cell on or depending on a cycle and every reference to a deleted place
"#REF", arithmetic on a text "#ERR". The shown number must equal the exact
value to the digits the column shows. QV_ORACLE_SCALE scales the number of
sheets.
"""

import argparse
import os
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_oracle import adjust_cell, adjust_range, letters  # noqa: E402

ROWS, COLUMNS = 10, 5
REF, ERR = "#REF", "#ERR"


# ---- formulas: ("num", Fraction, text) ("ref", r, c) ("range", fn, r1, c1, r2, c2) (op, a, b)

def text_of(e):
    kind = e[0]
    if kind == "num":
        return e[2]
    if kind == "ref":
        return cell_name(e[1], e[2])
    if kind == "range":
        return "%s(%s:%s)" % (e[1], cell_name(e[2], e[3]), cell_name(e[4], e[5]))
    return "(%s%s%s)" % (text_of(e[1]), kind, text_of(e[2]))


def cell_name(r, c):
    if r == 0 or c == 0:
        return "??"
    return letters(c) + str(r)


def random_number(rng):
    if rng.random() < 0.7:
        v = rng.randint(-20, 20)
        return ("num", Fraction(v), str(v) if v >= 0 else "(" + str(v) + ")")
    v = Decimal(rng.randint(-999, 999)) / 100
    return ("num", Fraction(v), str(v) if v >= 0 else "(" + str(v) + ")")


def random_expr(rng, depth):
    roll = rng.random()
    if depth == 0 or roll < 0.3:
        if rng.random() < 0.6:
            return ("ref", rng.randint(1, ROWS), rng.randint(1, COLUMNS))
        return random_number(rng)
    if roll < 0.45:
        r1, r2 = sorted((rng.randint(1, ROWS), rng.randint(1, ROWS)))
        c1, c2 = sorted((rng.randint(1, COLUMNS), rng.randint(1, COLUMNS)))
        return ("range", rng.choice(["sum", "mean"]), r1, c1, r2, c2)
    op = rng.choice("+-*/^")
    if op == "/":
        v = rng.randint(1, 9)
        return ("/", random_expr(rng, depth - 1), ("num", Fraction(v), str(v)))
    if op == "^":
        v = rng.randint(1, 2)
        return ("^", random_expr(rng, depth - 1), ("num", Fraction(v), str(v)))
    return (op, random_expr(rng, depth - 1), random_expr(rng, depth - 1))


def random_content(rng):
    roll = rng.random()
    if roll < 0.35:
        return ("value", random_number(rng))
    if roll < 0.4:
        return ("text", rng.choice(["ab", "xyz", "q"]))
    return ("formula", random_expr(rng, 2))


def input_text(content):
    kind, body = content
    if kind == "value":
        return body[2].strip("()")
    if kind == "text":
        return body
    return "=" + text_of(body)


# ---- adjustments of the model on insertion and deletion ----------------------

def adjust_expr(e, rows, b1, b2, n):
    kind = e[0]
    limit = 999 if rows else 64
    if kind == "num":
        return e
    if kind == "ref":
        r, c = e[1], e[2]
        if r == 0:
            return e
        moved = adjust_cell(r if rows else c, b1, b2, n, limit)
        if moved is None:
            return ("ref", 0, 0)
        return ("ref", moved, c) if rows else ("ref", r, moved)
    if kind == "range":
        _, fn, r1, c1, r2, c2 = e
        if r1 == 0:
            return e
        result = adjust_range(r1 if rows else c1, r2 if rows else c2, b1, b2, n, limit)
        if result is None:
            return ("range", fn, 0, 0, 0, 0)
        a, b = result
        return ("range", fn, a, c1, b, c2) if rows else ("range", fn, r1, a, r2, b)
    return (kind, adjust_expr(e[1], rows, b1, b2, n), adjust_expr(e[2], rows, b1, b2, n))


def insert_delete(sheet, rows, b1, b2, n):
    moved = {}
    for (r, c), content in sheet.items():
        p = r if rows else c
        if n > 0:
            q = p + n if p >= b1 else p
        elif b1 <= p <= b2:
            continue
        else:
            q = p - (b2 - b1 + 1) if p > b2 else p
        if content[0] == "formula":
            content = ("formula", adjust_expr(content[1], rows, b1, b2, n))
        moved[(q, c) if rows else (r, q)] = content
    return moved


# ---- evaluation ---------------------------------------------------------------

class Text(str):
    """A text as a value (a text cell, or a formula naming one)."""


class Failed(Exception):
    def __init__(self, what):
        self.what = what


def evaluate_sheet(sheet):
    status = {}  # cell -> "ok" / REF, with a value
    values = {}
    state = {}

    def deps(e, out):
        kind = e[0]
        if kind == "ref":
            out.append(("cell", e[1], e[2]))
        elif kind == "range":
            out.append(("range",) + e[2:])
        elif kind != "num":
            deps(e[1], out)
            deps(e[2], out)

    def visit(cell):
        """REF when the cell is on or depends on a cycle or an invalid reference."""
        if cell in state:
            if state[cell] == "active":
                return REF
            return status[cell]
        content = sheet.get(cell)
        if content is None or content[0] != "formula":
            state[cell] = "done"
            status[cell] = "ok"
            return "ok"
        state[cell] = "active"
        result = "ok"
        for d in (lambda out: (deps(content[1], out), out)[1])([]):
            if d[0] == "cell":
                if d[1] == 0:
                    result = REF
                else:
                    t = visit((d[1], d[2]))
                    if t == REF:
                        result = REF
            else:
                _, r1, c1, r2, c2 = d
                if r1 == 0:
                    result = REF
                else:
                    for c in range(min(c1, c2), max(c1, c2) + 1):
                        for r in range(min(r1, r2), max(r1, r2) + 1):
                            if (r, c) in sheet and visit((r, c)) == REF:
                                result = REF
            if result == REF:
                break
        state[cell] = "done"
        if status.get(cell) != REF:
            status[cell] = result
        return status[cell]

    def value_of(cell):
        content = sheet.get(cell)
        if content is None:
            return Fraction(0)
        if content[0] == "value":
            return content[1][1]
        if content[0] == "text":
            return Text(content[1])
        v = values.get(cell)
        if isinstance(v, str) and not isinstance(v, Text):
            raise Failed(v)
        return v

    def range_values(r1, c1, r2, c2):
        out = []
        for c in range(min(c1, c2), max(c1, c2) + 1):
            for r in range(min(r1, r2), max(r1, r2) + 1):
                content = sheet.get((r, c))
                if content is None or content[0] == "text":
                    continue
                v = value_of((r, c))
                if not isinstance(v, Text):
                    out.append(v)
        return out or [Fraction(0)]

    def compute(e):
        kind = e[0]
        if kind == "num":
            return e[1]
        if kind == "ref":
            return value_of((e[1], e[2]))
        if kind == "range":
            vs = range_values(*e[2:])
            return sum(vs) if e[1] == "sum" else sum(vs) / len(vs)
        a, b = compute(e[1]), compute(e[2])
        if isinstance(a, Text) or isinstance(b, Text):
            raise Failed(ERR)
        if kind == "+":
            return a + b
        if kind == "-":
            return a - b
        if kind == "*":
            return a * b
        if kind == "/":
            return a / b
        return a ** int(b)

    for cell in sheet:
        visit(cell)

    def value(cell, active):
        if cell in values:
            return
        content = sheet[cell]
        if content[0] != "formula":
            return
        if status[cell] == REF:
            values[cell] = REF
            return
        out = []
        deps(content[1], out)
        for d in out:
            if d[0] == "cell" and (d[1], d[2]) in sheet:
                value((d[1], d[2]), active)
            elif d[0] == "range":
                _, r1, c1, r2, c2 = d
                for c in range(min(c1, c2), max(c1, c2) + 1):
                    for r in range(min(r1, r2), max(r1, r2) + 1):
                        if (r, c) in sheet:
                            value((r, c), active)
        try:
            values[cell] = compute(content[1])
        except Failed as f:
            values[cell] = f.what
        except ZeroDivisionError:
            values[cell] = ERR

    for cell in sheet:
        value(cell, set())
    return values


def shown_matches(shown, expected):
    if isinstance(expected, (str, Text)):
        return shown == expected
    text = shown.replace("\u1d31", "E").replace("\u207b", "-")
    try:
        got = Decimal(text)
    except ArithmeticError:
        return False
    mantissa = text.split("E")[0]
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    exponent = int(text.split("E")[1]) if "E" in text else 0
    tolerance = Fraction(51, 100) * Fraction(10) ** (exponent - decimals)
    return abs(Fraction(got) - expected) <= tolerance + abs(expected) * Fraction(1, 10 ** 13)


def make_sheet(rng):
    sheet = {}
    lines = []
    for r in range(1, ROWS + 1):
        for c in range(1, COLUMNS + 1):
            if rng.random() < 0.9:
                content = random_content(rng)
                sheet[(r, c)] = content
                lines.append("set %s %s" % (cell_name(r, c), input_text(content)))
    lines.append("recalc")
    for _ in range(rng.randint(1, 6)):
        roll = rng.random()
        if roll < 0.6:
            cell = (rng.randint(1, ROWS), rng.randint(1, COLUMNS))
            content = random_content(rng)
            sheet[cell] = content
            lines.append("set %s %s" % (cell_name(*cell), input_text(content)))
        else:
            rows = rng.random() < 0.5
            limit = ROWS if rows else COLUMNS
            b1 = rng.randint(1, limit)
            b2 = min(limit, b1 + rng.randint(0, 1))
            insert = rng.random() < 0.5
            n = (b2 - b1 + 1) if insert else -(b2 - b1 + 1)
            word = ("insert" if insert else "delete") + ("rows" if rows else "cols")
            operand = (lambda b: str(b)) if rows else letters
            lines.append("%s %s %s" % (word, operand(b1), operand(b2)))
            sheet = insert_delete(sheet, rows, b1, b2 if not insert else b1 + n - 1, n)
    lines.append("recalc")
    cells = sorted(sheet)
    for cell in cells:
        lines.append("show " + cell_name(*cell))
    return sheet, cells, lines


def check_sheet(sheet, cells, shows):
    values = evaluate_sheet(sheet)
    failures = []
    for cell, line in zip(cells, shows):
        content = sheet[cell]
        if content[0] == "text":
            expected = content[1]
        elif content[0] == "value":
            expected = content[1][1]
        else:
            expected = values[cell]
        shown = line.split(" | ", 1)[1] if " | " in line else ""
        if not shown_matches(shown, expected):
            failures.append("%s: %s, expected %s (%s)" % (cell_name(*cell), line, expected, input_text(content)))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=103)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    count = max(20, int(300 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    # Every sheet in one run of the probe, each after "new".
    sheets, request = [], []
    for _ in range(count):
        sheet, cells, lines = make_sheet(rng)
        sheets.append((sheet, cells, len(request) + 1 + len(lines) - len(cells), lines))
        request += ["new"] + lines
    out = subprocess.run([args.probe, "sheet"], input="".join(line + "\n" for line in request), capture_output=True,
                         text=True, check=True).stdout.splitlines()
    if len(out) != len(request):
        print("expected %d lines, got %d" % (len(request), len(out)))
        return 1
    total, failed = 0, []
    for i, (sheet, cells, first, lines) in enumerate(sheets):
        total += len(cells)
        failures = check_sheet(sheet, cells, out[first:first + len(cells)])
        if failures:
            failed.append((i, failures, lines))
    for i, failures, lines in failed[:5]:
        print("sheet %d:" % i)
        for f in failures[:5]:
            print("  " + f)
    print("%d sheets, %d cells, %d sheets failing" % (count, total, len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
