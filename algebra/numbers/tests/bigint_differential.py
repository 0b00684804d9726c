#!/usr/bin/python3
"""Differential test of the kernel's big integers against Python integers.

Usage: bigint_differential.py QVPROBE [--seed N] [--cases N]

Feeds random operands of many sizes (1 to 254 magnitude bytes, the edges
included) through `qvprobe bigint` and compares every answer with a model
built on Python integers that follows the kernel's rules: values below
256^254, the overflow state for anything larger, a product whose operand
lengths add up to 256 or more overflows at once, division truncates toward
zero with the remainder taking the dividend's sign, 0/0 raises 251 and x/0
raises 252, powers are formed left to right by squaring.
"""
import argparse
import random
import subprocess
import sys

LIMIT = 256 ** 254
OVER = "overflow"


def length(x):
    return max(1, (abs(x).bit_length() + 7) // 8)


def mul(a, b):
    if a == OVER or b == OVER:
        return OVER
    if length(a) + length(b) >= 256:
        return OVER
    p = a * b
    return OVER if abs(p) >= LIMIT else p


def bounded(x):
    return OVER if abs(x) >= LIMIT else x


def tdiv(a, b):
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return q, a - q * b


def power(a, e):
    e = abs(e)
    if e == 0:
        return 1
    r = a
    for bit in bin(e)[3:]:
        r = mul(r, r)
        if bit == "1":
            r = mul(r, a)
    return r


def factorial(n):
    if length(n) > 2:
        return OVER
    if n > 32767:
        return "error=4"
    r = 1
    for i in range(2, n + 1):
        if length(n) == 1:
            r = bounded(r * i) if r != OVER else OVER
        else:
            r = mul(r, i)
        if r == OVER:
            return OVER
    return r


def binomial(n, k):
    if k > n:
        return 0
    if length(n) > 2:
        return OVER
    if length(n) == 1:
        r = 1
        for i in range(k):
            r = r * (n - i) // (i + 1)
        return r
    if n > 32767 or k > 32767:
        return "error=4"
    if k > n >> 1:
        k = n - k
    r = 1
    for i in range(k):
        r = mul(r, n - i)
        if r == OVER:
            return OVER
        r = r // (i + 1)
    return r


def cmp(a, b):
    return 0 if a == b else 1 if a > b else 2


def show(x):
    return x if isinstance(x, str) else str(x)


def expect(op, args):
    a = args[0]
    b = args[1] if len(args) > 1 else None
    if op == "add":
        return show(bounded(a + b))
    if op == "sub":
        return show(bounded(a - b))
    if op == "mul":
        return show(mul(a, b))
    if op == "divmod":
        if b == 0:
            return "error=251" if a == 0 else "error=252"
        q, r = tdiv(a, b)
        return "%d %d" % (q, r)
    if op == "pow":
        return show(power(a, b))
    if op == "fact":
        return show(factorial(a))
    if op == "binom":
        return show(binomial(a, b))
    if op == "neg":
        return show(-a)
    if op == "abs":
        return show(abs(a))
    if op == "double":
        return show(bounded(2 * a))
    if op == "halve":
        return show(-(abs(a) >> 1) if a < 0 else a >> 1)
    if op == "cmp":
        return str(cmp(a, b))
    if op == "cmpmag":
        return str(cmp(abs(a), abs(b)))
    if op == "cmpint32":
        return str(cmp(a, b))
    if op == "toint16":
        return "error=4" if abs(a) > 32767 else str(a)
    if op == "toint32":
        v = abs(a) & 0xFFFFFFFF
        if a < 0:
            v = (-v) & 0xFFFFFFFF
        return str(v - (1 << 32) if v >= 1 << 31 else v)
    if op == "bit":
        return str((abs(a) >> b) & 1)
    if op == "mulbyte":
        r = abs(a) * b
        if abs(r) >= LIMIT:
            return OVER
        return show(-r if a < 0 and r != 0 else r)
    if op == "divbyte":
        q, r = abs(a) // b, abs(a) % b
        return "%d %d" % (-q if a < 0 else q, r)
    if op in ("text",):
        return str(a)
    if op == "len":
        return str(len(str(a)))
    raise ValueError(op)


def operand(rng, max_bytes=254):
    kind = rng.random()
    if kind < 0.05:
        return 0
    if kind < 0.15:
        x = rng.choice([1, 2, 255, 256, 32767, 32768, 65535, 65536, 2**31 - 1, 2**31, 2**32 - 1, 2**32])
    elif kind < 0.25:
        n = rng.choice([1, 2, 3, 4, 126, 127, 128, 129, 253, 254])
        n = min(n, max_bytes)
        x = rng.choice([256 ** n - 1, 256 ** (n - 1), rng.randrange(256 ** (n - 1), 256 ** n)])
    else:
        n = rng.randint(1, max_bytes)
        x = rng.randrange(256 ** (n - 1) if n > 1 else 1, 256 ** n)
    return -x if rng.random() < 0.5 else x


def cases(rng, count):
    out = []
    for _ in range(count):
        op = rng.choice(["add", "sub", "mul", "divmod", "cmp", "cmpmag", "neg", "abs", "double", "halve",
                         "text", "len", "toint32", "toint16", "bit", "mulbyte", "divbyte", "pow", "fact",
                         "binom", "cmpint32"])
        if op in ("add", "sub", "cmp", "cmpmag"):
            args = [operand(rng), operand(rng)]
        elif op == "mul":
            a = operand(rng)
            args = [a, operand(rng, max(1, 256 - length(a) + rng.randint(-3, 3)))]
        elif op == "divmod":
            a = operand(rng)
            b = operand(rng, length(a) + 1) if rng.random() < 0.9 else 0
            args = [a, b]
        elif op == "pow":
            args = [operand(rng, rng.choice([1, 2, 8, 40])), rng.choice([0, 1, 2, 3, 7, 16, 255, 256, 300, 1000])]
        elif op == "fact":
            args = [rng.choice([0, 1, 2, 5, 57, 255, 256, 297, 298, 299, 300, 1000, 32767, 32768, 70000])]
        elif op == "binom":
            n = rng.choice([0, 5, 60, 255, 256, 300, 1000, 2000, 32767, 40000, 70000])
            args = [n, rng.choice([0, 1, 2, 7, n // 2, n, n + 1, max(0, n - 3)])]
        elif op in ("toint16", "toint32"):
            args = [operand(rng, rng.choice([1, 2, 3, 4, 5]))]
        elif op == "cmpint32":
            args = [operand(rng, rng.choice([1, 2, 3, 4, 5])), rng.randint(-2**31, 2**31 - 1)]
        elif op == "bit":
            a = operand(rng)
            args = [a, rng.randrange(8 * length(a))]
        elif op == "mulbyte":
            args = [operand(rng), rng.randint(0, 255)]
        elif op == "divbyte":
            args = [operand(rng), rng.randint(1, 255)]
        else:
            args = [operand(rng)]
        out.append((op, args))
    return out


def edge_cases():
    big = 256 ** 254 - 1
    return [
        ("add", [big, 1]), ("sub", [-big, 1]), ("add", [5, -5]), ("sub", [0, 0]), ("mul", [7, 0]),
        ("mul", [256 ** 126, 256 ** 127]), ("mul", [256 ** 127, 256 ** 128]), ("mul", [256 ** 127 + 1, 256 ** 128]),
        ("divmod", [-7, 2]), ("divmod", [7, -2]), ("divmod", [-7, -2]), ("divmod", [0, 0]), ("divmod", [5, 0]),
        ("divmod", [3, 1000]), ("divmod", [big, 256 ** 200 + 12345]), ("halve", [-3]), ("halve", [-1]),
        ("double", [128]), ("double", [big]), ("fact", [298]), ("fact", [299]), ("fact", [256 ** 3]),
        ("binom", [300, 2]), ("binom", [5, 7]), ("toint16", [32767]), ("toint16", [-32768]),
        ("cmpint32", [50000, 40000]), ("cmpint32", [16000000, 100001]), ("len", [-1000]), ("len", [0]),
        ("text", [-1000]), ("neg", [0]),
    ]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qvprobe")
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--cases", type=int, default=4000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    all_cases = edge_cases() + cases(rng, args.cases)
    lines = ["%s %s" % (op, " ".join(str(a) for a in argv)) for op, argv in all_cases]
    # fromtext: leading zeros, zeros only, the empty text's stand-in and 612/613-digit texts
    texts = ["000", "0012", "9" * 612, "1" + "0" * 612, "0" * 5 + str(256 ** 254 - 1), str(256 ** 254)]
    lines += ["fromtext " + t for t in texts]
    expected = [expect(op, argv) for op, argv in all_cases]
    expected += [show(bounded(int(t))) for t in texts]
    run = subprocess.run([args.qvprobe, "bigint"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=600)
    got = run.stdout.split("\n")
    failures = 0
    for i, want in enumerate(expected):
        have = got[i] if i < len(got) else "<missing>"
        if have != want:
            failures += 1
            if failures <= 10:
                print("MISMATCH %s\n  want %s\n  have %s" % (lines[i][:200], want[:200], have[:200]))
    print("%d cases, %d mismatches" % (len(expected), failures))
    return 1 if failures or run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
