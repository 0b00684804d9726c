#!/usr/bin/env python3
"""Reference for the text box's line breaking with fixed character widths.

Greedy rule: a space is a break candidate already for its own width test, a
comma or hyphen from the next character on. With word wrap a line whose width
reaches the available width ends after the last candidate, or before the
character that reached it when the line has none; with character wrap it ends
before that character. CR, LF and CR LF end a line; a final LF adds no line, a
final CR or CR LF adds an empty one.

  text_wrap_reference.py --check CASES.tsv   exit 1 when a row's lines differ
  text_wrap_reference.py --print CASES.tsv   print the table with computed lines
"""
import sys

GLYPH = 4  # width of every character of the test font


def unescape(s):
    return s.replace("\\r", "\r").replace("\\n", "\n")


def lines(text, width, mode):
    out = []
    i = 0
    n = len(text)
    while True:
        start = i
        cand = start
        w = 0
        while True:
            if i >= n:
                out.append(text[start:i])
                return out
            c = text[i]
            if c == "\r":
                out.append(text[start:i])
                i += 2 if i + 1 < n and text[i + 1] == "\n" else 1
                break
            if c == "\n":
                out.append(text[start:i])
                i += 1
                if i >= n:
                    return out
                break
            if c == " ":
                cand = i + 1
            if mode != "none":
                w += GLYPH
                if w >= width:
                    if mode == "word" and cand != start:
                        out.append(text[start:cand])
                        i = cand
                        break
                    if i == start:  # a character wider than the box keeps a line
                        i += 1
                        if i >= n:
                            out.append(text[start:i])
                            return out
                    out.append(text[start:i])
                    break
            if c in ",-":
                cand = i + 1
            i += 1


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--check", "--print"):
        print(__doc__)
        return 2
    bad = 0
    with open(sys.argv[2], encoding="ascii") as f:
        header = f.readline()
        if sys.argv[1] == "--print":
            sys.stdout.write(header)
        for row in f:
            row = row.rstrip("\n")
            if not row:
                continue
            mode, width, text, expected = row.split("\t")
            got = "|".join(lines(unescape(text), int(width), mode))
            if sys.argv[1] == "--print":
                print("\t".join([mode, width, text, got]))
            elif got != expected:
                print(f"{mode} {width} {text!r}: table {expected!r}, reference {got!r}")
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
