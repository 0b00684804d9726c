#!/usr/bin/python3
"""The string commands against a model of calculator text in Python, and
NumToStr against Python's decimal arithmetic, through `qvprobe cas`.

Calculator text: a byte from 0x80 to 0xFE leads a two-byte character that
counts as one character. The model keeps a text as a list of character
codes (a byte, or lead * 256 + second byte) and runs StrLen, StrLeft,
StrRight, StrMid, StrInv, StrShift, StrRotate, StrSrc, StrCmp, StrUpr,
StrLwr, ChrToNum and NumToChr on 300 random texts mixing one- and two-byte
characters. The two-byte characters are those of mathml/data/
calc_char_pages.tsv led by 0xEC, 0xED or 0xEE with one Unicode value of
their own, typed as their bytes (\\xHH) and printed as that character in
UTF-8.

NumToStr: the number rounded to 15 significant digits (ROUND_HALF_UP), then
written with n fixed decimals ("Fix" n; a whole number ends with a point)
or with n significant digits ("Sci" n, 10 for n = 0; the mantissa, the
exponent mark and a signed exponent).

Usage: string_oracle.py QVPROBE
"""
import decimal
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))))
TABLE = os.path.join(ROOT, "mathml", "data", "calc_char_pages.tsv")
EXPONENT_MARK = "\u1d31"


def two_byte_characters():
    """code -> Unicode character, for the codes with a Unicode value no other code has."""
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        next(f)
        for line in f:
            code, utf16 = line.rstrip("\n").split("\t")[:2]
            rows.append((int(code, 16), int(utf16, 16)))
    count = {}
    for _, u in rows:
        count[u] = count.get(u, 0) + 1
    chars = {}
    for code, u in rows:
        # Second bytes that are a quote, a backslash or 5 (the byte a string
        # image writes for a quote) are left out: the kernel's string texts
        # treat them as bytes.
        if code >> 8 in (0xEC, 0xED, 0xEE) and count[u] == 1 and 0xA0 < u < 0xD800 and chr(u).isprintable() \
                and not chr(u).isspace() and code & 0xFF not in (0x05, 0x22, 0x5C):
            chars[code] = chr(u)
    return chars


def has_case(c):
    return c >> 8 in (0xEC, 0xED) and 0x01 <= c & 0xFF <= 0xDF


TWO = two_byte_characters()
# A character whose letter case changes needs its other case too.
TWO = {c: u for c, u in TWO.items() if not has_case(c) or (c ^ 0x100) in TWO}
ONE = {ord(c): c for c in "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;()+-*"}
SHOWN = {**ONE, **TWO}
# The characters whose other letter case is one too.
CASED = [c for c in TWO if has_case(c)]


def typed(codes):
    """As the probe reads it: two-byte characters as their bytes."""
    return '"%s"' % "".join(ONE[c] if c in ONE else "\\x%02X\\x%02X" % (c >> 8, c & 0xFF) for c in codes)


def quoted(codes):
    """As the probe prints a string: UTF-8."""
    return '"%s"' % "".join(SHOWN[c] for c in codes)


def upper(codes):
    out = []
    for c in codes:
        if ord("a") <= c <= ord("z"):
            c -= 32
        elif c >> 8 == 0xED and 0x01 <= c & 0xFF <= 0xDF:
            c -= 0x100
        out.append(c)
    return out


def lower(codes):
    out = []
    for c in codes:
        if ord("A") <= c <= ord("Z"):
            c += 32
        elif c >> 8 == 0xEC and 0x01 <= c & 0xFF <= 0xDF:
            c += 0x100
        out.append(c)
    return out


def shift(codes, n):
    n = max(-len(codes), min(len(codes), n))
    blank = ord(" ")
    return codes[n:] + [blank] * n if n >= 0 else [blank] * -n + codes[:len(codes) + n]


def rotate(codes, n):
    if not codes:
        return codes
    n %= len(codes)
    return codes[n:] + codes[:n]


def search(codes, sought, start):
    if not sought:
        return 0
    for i in range(start - 1, len(codes) - len(sought) + 1):
        if codes[i:i + len(sought)] == sought:
            return i + 1
    return 0


def compare(a, b):
    return (a > b) - (a < b)


def char_code(c):
    return c if c < 0x80 else ((c >> 8) - 0xEC + 1) * 0x100 + (c & 0xFF)


def random_text(rng):
    pool_one, pool_two = list(ONE), list(TWO) + CASED * 3
    return [rng.choice(pool_two) if rng.random() < 0.4 else rng.choice(pool_one) for _ in range(rng.randint(0, 12))]


def string_cases(rng):
    cases = []
    for _ in range(300):
        s = random_text(rng)
        t = random_text(rng)[:3] if rng.random() < 0.5 else s[rng.randint(0, len(s)):][:rng.randint(1, 3)]
        n = rng.randint(0, len(s) + 2)
        k = rng.randint(-len(s) - 2, len(s) + 2)
        start = rng.randint(1, len(s) + 2)
        q = typed(s)
        cases += [
            ("StrLen %s,r:r" % q, str(len(s))),
            ("StrLeft %s,%d,r:r" % (q, n), quoted(s[:n])),
            ("StrRight %s,%d,r:r" % (q, n), quoted(s[max(0, len(s) - n):])),
            ("StrMid %s,%d,r:r" % (q, start), quoted(s[start - 1:])),
            ("StrMid %s,%d,r,%d:r" % (q, start, n), quoted(s[start - 1:start - 1 + n])),
            ("StrInv %s,r:r" % q, quoted(s[::-1])),
            ("StrShift %s,r,%d:r" % (q, k), quoted(shift(s, k))),
            ("StrRotate %s,r,%d:r" % (q, k), quoted(rotate(s, k))),
            ("StrSrc %s,%s,r,%d:r" % (q, typed(t), start), str(search(s, t, start))),
            ("StrCmp %s,%s,r:r" % (q, typed(t)), str(compare(s, t))),
            ("StrUpr %s,r:r" % q, quoted(upper(s))),
            ("StrLwr %s,r:r" % q, quoted(lower(s))),
            ("ChrToNum %s,r,%d:r" % (q, start), str(char_code(s[start - 1]) if start <= len(s) else 0)),
        ]
        c = rng.choice(list(SHOWN))
        cases.append(("NumToChr %d,r:r" % char_code(c), quoted([c])))
    return cases


def fix(value, digits):
    q = value.quantize(decimal.Decimal(1).scaleb(-digits), rounding=decimal.ROUND_HALF_UP)
    s = "{:f}".format(q)
    return s + "." if digits == 0 else s


def sci(value, digits):
    digits = digits or 10
    if value == 0:
        return "0" + ("." + "0" * (digits - 1) if digits > 1 else "") + EXPONENT_MARK + "+0"
    exponent = value.adjusted()
    mantissa = (value.scaleb(-exponent)).quantize(decimal.Decimal(1).scaleb(1 - digits), rounding=decimal.ROUND_HALF_UP)
    if abs(mantissa) >= 10:
        exponent += 1
        mantissa = (value.scaleb(-exponent)).quantize(decimal.Decimal(1).scaleb(1 - digits),
                                                       rounding=decimal.ROUND_HALF_UP)
    return "{:f}".format(mantissa) + EXPONENT_MARK + ("+" if exponent >= 0 else "-") + str(abs(exponent))


def number_cases(rng):
    ctx = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP)
    cases = []
    for _ in range(200):
        if rng.random() < 0.5:
            p, q = rng.randint(-99999, 99999), rng.randint(1, 999)
            typed = "%d/%d" % (p, q)
            value = ctx.divide(decimal.Decimal(p), decimal.Decimal(q))
        else:
            typed = "%d.%0*d" % (rng.randint(-9999, 9999), 4, rng.randint(0, 9999))
            value = ctx.create_decimal(typed)
        digits = rng.randint(0, 9)
        if value == 0 or abs(value) < decimal.Decimal("0.001"):
            continue
        word = rng.choice(["Fix", "fix", "FIX", "fIx"])
        whole = max(value.adjusted() + 1, 1)
        if whole + digits <= 10:
            cases.append(('NumToStr %s,"%s%d",r:r' % (typed, word, digits), '"%s"' % fix(value, digits)))
        word = rng.choice(["Sci", "sci", "SCI", "sCi"])
        cases.append(('NumToStr %s,"%s%d",r:r' % (typed, word, digits), '"%s"' % sci(value, digits)))
    return cases


def main():
    probe = sys.argv[1]
    rng = random.Random(106)
    cases = string_cases(rng) + number_cases(rng)
    out = subprocess.run([probe, "cas"], input="\n".join(c for c, _ in cases) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    failures = 0
    for (line, want), got in zip(cases, out):
        if got != want:
            failures += 1
            if failures <= 20:
                print("FAIL %s\n  got  %s\n  want %s" % (line, got, want))
    if len(out) != len(cases):
        print("%d lines for %d cases" % (len(out), len(cases)))
        failures += 1
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
