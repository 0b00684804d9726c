#!/usr/bin/env python3
"""Reference for wrapping a character run into lines, with fixed widths.

Every printable character is GLYPH pixels wide and a carriage return CR
pixels (the kit's missing glyph). Lines break after blanks and carriage
returns; a line other than the last hides its last character, which then
adds nothing to its width. The walk carries the room left on the previous
line: a following line narrower than that room moves up whole, a wider one
gives up the part before its last fitting break. A line wider than the
limit, or holding a carriage return, is split after its break: the rest
becomes a new line after a carriage return or on the last line, else it
goes in front of the next line. A break at the end of the last line opens
an empty last line; a single word wider than the limit stays whole.

  wrap_reference.py --check CASES.tsv   exit 1 when a row's lines differ
  wrap_reference.py --print CASES.tsv   print the table with computed lines
"""
import sys

GLYPH = 4
CR = 8


def char_width(c):
    return CR if c == "\r" else GLYPH


def full_width(line):
    return sum(char_width(c) for c in line)


def width(lines, i, wrapping):
    line = lines[i]
    if wrapping and i < len(lines) - 1 and line:
        line = line[:-1]
    return full_width(line)


def wrap_point(text, limit):
    """(index after the break or None, fits, break character)."""
    total = 0
    brk = None
    brk_char = None
    for i, c in enumerate(text):
        if c in " \r":
            brk, brk_char = i + 1, c
            if total > limit:
                return brk, False, c
            if c == "\r":
                return brk, True, c
        total += char_width(c)
        if total > limit and brk is not None:
            return brk, True, brk_char
    return brk, brk is not None, brk_char


def wrap(text, limit):
    lines = [text]
    wrapping = limit > 0
    room = 0
    i = 0
    while i < len(lines):
        if room > 0 and i > 0:
            line = lines[i]
            whole = width(lines, i, wrapping) < room
            if not whole:
                at, fits, _ = wrap_point(line, room)
                if at is not None and fits and at >= len(line):
                    whole = True
                elif at is not None and fits:
                    lines[i - 1] += line[:at]
                    lines[i] = line[at:]
            if whole:
                room = 0 if line.endswith("\r") else room - full_width(line)
                lines[i - 1] += line
                del lines[i]
                continue
        room = 0
        line = lines[i]
        at, _, ch = wrap_point(line, limit)
        split = False
        if at is not None and (width(lines, i, wrapping) > limit or ch == "\r"):
            last = i == len(lines) - 1
            if at >= len(line):
                if last:
                    lines.insert(i + 1, "")
                    split = True
            else:
                lines[i], rest = line[:at], line[at:]
                if ch == "\r" or last:
                    lines.insert(i + 1, rest)
                else:
                    lines[i + 1] = rest + lines[i + 1]
                split = True
        if not split and not lines[i].endswith("\r"):
            room = limit - full_width(lines[i])
        i += 1
    return lines


def unescape(s):
    return s.replace("\\r", "\r")


def escape(s):
    return s.replace("\r", "\\r")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--check", "--print"):
        print(__doc__)
        return 2
    bad = 0
    with open(sys.argv[2], encoding="ascii") as f:
        header = f.readline()
        if sys.argv[1] == "--print":
            sys.stdout.write(header)
        if "cr=%d" % CR not in header:
            print("header does not name cr=%d" % CR)
            bad += 1
        for row in f:
            row = row.rstrip("\n")
            if not row:
                continue
            limit, text, expected = row.split("\t")[:3]
            got = "|".join(escape(l) for l in wrap(unescape(text), int(limit)))
            if sys.argv[1] == "--print":
                print("%s\t%s\t%s" % (limit, text, got))
            elif got != expected:
                print("width %s text %r: table %r, reference %r" % (limit, text, expected, got))
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
