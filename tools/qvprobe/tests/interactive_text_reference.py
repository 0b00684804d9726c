"""The text rules of Main's Interactive menu read by `qvprobe interactive`
against a Python model of them: the selected part of a line text marked
with "select(" ... ")", the argument and Define texts built from a
dialog's fields, and the Fourier popup's convention digit and invNormCDf's
tail added to them, over generated cases (empty fields, nested and unbalanced
parentheses and two-byte characters among them).
Usage: interactive_text_reference.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys


def extract(text):
    at = text.find(b"select(")
    if at < 0:
        return b""
    rest = text[at + 7:]
    depth = 1
    for i, byte in enumerate(rest):
        if byte == 0x28:
            depth += 1
        elif byte == 0x29:
            depth -= 1
            if depth == 0:
                return rest[:i]
    return rest + b")" * (depth - 1)


def arguments(fields, separator):
    out = b""
    first = True
    for t in fields:
        if t:
            if not first:
                out += b"," if separator is None else b" " + separator + b" "
            out += t
            first = False
        elif first:
            out += b"ans"
            first = False
    return out + (b")" if separator is None else b"")


def define(fields, prefix):
    out = prefix + b" "
    k = 0
    for t in fields:
        if t:
            out += t + (b"(" if k == 0 else b")=" if k == 1 else b"")
            if k < 2:
                k += 1
        elif k == 2:
            out += b"ans"
    return out


def fourier(fields, position):
    return arguments(fields, None)[:-1] + b"," + bytes([0x30 + position]) + b")"


def tail(fields, position):
    if not 0 <= position <= 2:
        return b""
    return b'"' + b"LCR"[position:position + 1] + b'",' + arguments(fields, None)


PIECES = [b"x", b"y", b"2", b"(", b")", b"+", b"sin(", b"x^2", b",", b"\xec\x28", b"\xee\x51", b"select(", b"{1,2}"]


def random_text(rng, pieces):
    return b"".join(rng.choice(pieces) for _ in range(rng.randint(0, 8)))


def escape(data):
    return "".join(chr(b) if 0x20 <= b < 0x7F and b != 0x5C else "\\x%02x" % b for b in data)


def main():
    rng = random.Random(1365)
    cases = []
    for _ in range(500):
        kind = rng.choice(("extract", "args", "join", "define", "fourier", "tail"))
        if kind == "extract":
            text = random_text(rng, PIECES)
            if rng.random() < 0.8:
                text = random_text(rng, PIECES[:9]) + b"select(" + random_text(rng, PIECES)
            cases.append(("extract\t" + escape(text), extract(text)))
            continue
        fields = [random_text(rng, PIECES[:9]) if rng.random() < 0.7 else b"" for _ in range(rng.randint(1, 8))]
        cells = "\t".join(escape(f) for f in fields)
        if kind == "args":
            cases.append(("args\t" + cells, arguments(fields, None)))
        elif kind == "fourier":
            position = rng.randint(0, 4)
            cases.append(("fourier\t%d\t%s" % (position, cells), fourier(fields, position)))
        elif kind == "tail":
            position = rng.randint(-1, 3)
            cases.append(("tail\t%d\t%s" % (position, cells), tail(fields, position)))
        elif kind == "join":
            separator = rng.choice((b"and", b"or", b"xor"))
            cases.append(("join\t%s\t%s" % (separator.decode(), cells), arguments(fields, separator)))
        else:
            cases.append(("define\tDefine\t" + cells, define(fields, b"Define")))
    stdin = "".join(line + "\n" for line, _ in cases)
    out = subprocess.run([sys.argv[1], "interactive"], input=stdin, capture_output=True, text=True, check=True)
    got = out.stdout.split("\n")
    failures = 0
    for i, (line, want) in enumerate(cases):
        if got[i] != want.hex():
            failures += 1
            if failures <= 10:
                print("%s: got %s, expected %s" % (line, got[i], want.hex()))
    print("%d passed, %d failed" % (len(cases) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
