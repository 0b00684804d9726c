#!/usr/bin/env python3
"""The stored form of math objects against bytes built with Python's struct.

math_store_check.py QVPROBE

Each case is a prefix form (stored with `qvprobe math storeform`), the bytes
its tree must be stored as, and the form the bytes read back as (`read`).
Damaged data must read as the error it leaves. The words of the stored form
are big-endian; a run's text is a 32-bit length and its bytes.
"""
import struct
import subprocess
import sys


def run_(text, font=0):
    data = text.encode("latin-1")
    return struct.pack(">BBBI", 2, 1, font, len(data)) + data


def obj(kind, *children):
    return struct.pack(">B", kind) + b"".join(children)


def grid(kind, rows, columns, *cells):
    return struct.pack(">BHH", kind, rows, columns) + b"".join(cells)


R = "(run %s)"

CASES = [
    ("x", run_("x"), R % "x"),
    ("(run)", run_(""), "(run)"),
    ("(row a (sqrt b) c)", obj(1, run_("a"), obj(1, obj(4, run_("b")), run_("c"))),
     "(row (run a) (sqrt (run b)) (run c))"),
    ("(row (abs a) (abs b) (abs c) (abs d))",
     obj(1, obj(1, obj(7, run_("a")), obj(7, run_("b"))), obj(1, obj(7, run_("c")), obj(7, run_("d")))),
     "(row (abs (run a)) (abs (run b)) (abs (run c)) (abs (run d)))"),
    ("(frac 1 2)", obj(3, run_("1"), run_("2")), "(frac (run 1) (run 2))"),
    ("(root 8 3)", obj(13, run_("8"), run_("3")), "(root (run 8) (run 3))"),
    ("(diff x^2 x)", obj(14, run_("x^2"), run_("x")), "(diff (run x^2) (run x))"),
    ("(log x 2)", obj(21, run_("x"), run_("2")), "(log (run x) (run 2))"),
    ("(paren (power 2))", obj(6, obj(8, run_("2"))), "(paren (power (run 2)))"),
    ("(list (run 1,2))", obj(19, run_("1,2")), "(list (run 1,2))"),
    ("(grid 1 2 a b)", grid(16, 1, 2, run_("a"), run_("b")), "(grid 1 2 (run a) (run b))"),
    ("(matrix 2 2 1 2 3 4)", obj(18, grid(16, 2, 2, run_("1"), run_("2"), run_("3"), run_("4"))),
     "(matrix 2 2 (run 1) (run 2) (run 3) (run 4))"),
    ("(piecewise (run x<0) (run -x) (run) x)",
     obj(36, grid(16, 2, 2, run_("-x"), run_("x<0"), run_("x"), run_(""))),
     "(piecewise (run x<0) (run -x) (run) (run x))"),
    ("(system (run x+y=1) (run x-y=0) (run x,y))",
     obj(20, grid(16, 2, 1, run_("x+y=1"), run_("x-y=0")), run_("x,y")),
     "(system (run x+y=1) (run x-y=0) (run x,y))"),
    ("(sum k 1 n k)", obj(9, run_("k"), run_("1"), run_("n"), run_("k")),
     "(sum (run k) (run 1) (run n) (run k))"),
    ("(product k 1 n k)", obj(10, run_("k"), run_("1"), run_("n"), run_("k")),
     "(product (run k) (run 1) (run n) (run k))"),
    ("(integral t 0 1 t)", obj(15, run_("t"), run_("0"), run_("1"), run_("t")),
     "(integral (run t) (run 0) (run 1) (run t))"),
    ("(lim f x 0)", obj(11, run_("f"), run_("x"), run_("0")), "(lim (run f) (run x) (run 0))"),
    ("(heaviside x)", obj(28, run_("x")), "(heaviside (run x))"),
    ("(gamma x)", obj(27, run_("x")), "(gamma (run x))"),
    ("(delta x)", obj(25, run_("x")), "(delta (run x))"),
    ("(deltaderiv x 2)", obj(26, run_("x"), run_("2")), "(deltaderiv (run x) (run 2))"),
    ("(laplace f t s)", obj(31, run_("f"), run_("t"), run_("s")), "(laplace (run f) (run t) (run s))"),
    ("(invfourier f t (run))", obj(30, run_("f"), run_("t"), run_("")), "(invfourier (run f) (run t) (run))"),
    ("(nthdiff f x 2)", obj(33, run_("f"), run_("x"), run_("2")), "(nthdiff (run f) (run x) (run 2))"),
    ("(dms 30 15 (run))", obj(37, run_("30"), run_("15"), run_("")), "(dms (run 30) (run 15) (run))"),
]

# Bytes that must not read: (bytes, the error line).
DAMAGED = [
    (obj(22), "error 415"),
    (obj(3, obj(22), run_("x")), "error 95"),
    (b"\x06" * 2000 + run_("x"), "error 95"),
    (grid(16, 0, 5) + run_("x"), "error 95"),
    (grid(16, 30000, 30000) + run_("x"), "error 95"),
    (run_("x")[:6], "error 95"),
]


def probe(exe, lines):
    out = subprocess.run([exe, "math"], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         check=True).stdout.split("\n")
    return out[:len(lines)]


def main():
    exe = sys.argv[1]
    failures = 0
    stored = probe(exe, ["storeform " + form for form, _, _ in CASES])
    read = probe(exe, ["read " + data.hex() for _, data, _ in CASES])
    for (form, data, back), got, again in zip(CASES, stored, read):
        if got != data.hex().upper():
            print("storeform %s: %s, expected %s" % (form, got, data.hex().upper()))
            failures += 1
        if again != back:
            print("read %s: %s, expected %s" % (data.hex(), again, back))
            failures += 1
    for (data, expected), got in zip(DAMAGED, probe(exe, ["read " + data.hex() for data, _ in DAMAGED])):
        if got != expected:
            print("read %s...: %s, expected %s" % (data.hex()[:40], got, expected))
            failures += 1
    print("%d cases, %d failures" % (len(CASES) + len(DAMAGED), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
