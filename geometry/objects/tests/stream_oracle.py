#!/usr/bin/env python3
"""The geometry objects' stream form against an independent bit packer: the
default object of every relation class, and random flags, colours and names
written by `qvprobe geom` and read back in document versions 12 and 9.

Bit groups are packed most significant bit first, each field inside one
window (2 bytes), a closed group padded with zero bits to its window."""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "math", "tests"))
from geom_oracle_common import Checks, fields, run  # noqa: E402

COLOURS = [0x0000, 0x633F, 0x0660, 0x07FF, 0xF986, 0xF99B, 0xFFE0, 0xFFFF, 252, 254, 255]
ZERO = "00" * 12
# Own fields of each relation class after the two references, as defaults.
CLASSES = {27: "", 28: "", 29: ZERO, 33: ZERO + "00", 34: ZERO * 2, 36: ZERO, 37: "", 38: "", 39: "", 46: "",
           48: ZERO * 2, 49: "00000000", 50: "", 53: "00000048" + ZERO * 4, 55: "", 56: "00000000",
           60: "00000000", 62: "", 63: ""}


class Packer:
    def __init__(self, window):
        self.window = window * 8
        self.bits = []

    def put(self, value, n):
        used = len(self.bits) % self.window
        if used + n > self.window:
            self.bits += [0] * (self.window - used)
        self.bits += [(value >> (n - 1 - i)) & 1 for i in range(n)]

    def close(self):
        rest = len(self.bits) % self.window
        if rest:
            self.bits += [0] * (self.window - rest)
        return "".join("%02X" % int("".join(map(str, self.bits[i:i + 8])), 2) for i in range(0, len(self.bits), 8))


def bit(word, n):
    return (word >> n) & 1


def group_a(e, d):
    p = Packer(2)
    for value, n in ((bit(e, 0), 1), (bit(e, 1), 1), ((e >> 2) & 15, 4), ((e >> 6) & 3, 2), (bit(e, 8), 1),
                     (bit(d, 6), 1), (bit(e, 10), 1), (bit(e, 11), 1), (bit(d, 5), 1), ((e >> 13) & 7, 3)):
        p.put(value, n)
    return p.close()


def index_of(colour):
    return COLOURS.index(colour) if colour in COLOURS[:10] else 0


def group_b(e, d, o, colours, attrd, attre, with_attributes=True):
    p = Packer(2)
    for n in range(5):
        p.put(bit(d, n), 1)
    p.put(0, 1)
    p.put(bit(e, 9), 1)
    p.put(0, 1)
    p.put(0, 1)
    for n in (9, 10, 11):
        p.put(bit(d, n), 1)
    p.put((d >> 12) & 7, 3)
    p.put(bit(d, 15), 1)
    for n in range(4):
        p.put(bit(o, n), 1)
    if with_attributes:
        for c in colours:
            p.put(index_of(c), 4)
        p.put(attrd & 15, 4)
        p.put(attre & 15, 4)
    return p.close()


def object_hex(code, e, d, o, colours, attrd, attre, name, with_attributes=True):
    name_hex = "%08X" % len(name) + name.encode().hex().upper()
    return ("%08X" % code + group_a(e, d) + group_b(e, d, o, colours, attrd, attre, with_attributes) + name_hex +
            "00000000" * 2 + CLASSES[code])


def list_hex(objects_hex):
    return "0A" + "".join("%08X" % (i + 1) + h for i, h in enumerate(objects_hex)) + "00000000"


def main(probe):
    check = Checks()
    rnd = random.Random(20261219)
    lines, expect = [], []
    # The default object of each class, written and read back.
    for code in CLASSES:
        want = list_hex([object_hex(code, 9, 0x9064, 4, (0, 0, 254), 0, 0, "")])
        lines += ["listread 0A00000000", "new x %d" % code, "listwrite", "listread " + want]
        expect.append((code, want))
    out = run(probe, lines)
    for i, (code, want) in enumerate(expect):
        check(out[4 * i + 2] == "hex=" + want, "class %d writes %s, wanted %s" % (code, out[4 * i + 2], want))
        check(out[4 * i + 3] == "read=1 error=0", "class %d reads back: %s" % (code, out[4 * i + 3]))

    # Random objects in version 12 (written by the probe, read back) and 9.
    lines, cases = [], []
    for _ in range(200):
        code = rnd.choice(list(CLASSES))
        e = rnd.randrange(0x10000)
        if (e >> 13) & 7 == 1:
            e ^= 0x2000  # a removed object is not written
        d = rnd.randrange(0x10000)
        o = rnd.randrange(16)
        colours = tuple(rnd.choice(COLOURS + [0x1234]) for _ in range(3))
        attrd, attre = rnd.randrange(16), rnd.randrange(16)
        name = "".join(rnd.choice("ABCXYZabc0123") for _ in range(rnd.randrange(1, 20)))
        version = rnd.choice((9, 12))
        written = list_hex([object_hex(code, e, d, o, colours, attrd, attre, name[:14])])
        if version == 12:
            lines += ["listread 0A00000000", "new x %d" % code,
                      "set x engine=%04X display=%04X option=%04X colours=%04X,%04X,%04X attrd=%d attre=%d" %
                      ((e, d, o) + colours + (attrd, attre)), "name x " + name, "listwrite", "listread " + written, "list"]
        else:
            old = list_hex([object_hex(code, e, d, o, colours, attrd, attre, name, with_attributes=False)])
            lines += ["listread %s 9" % old, "list"]
        cases.append((code, e, d, o, colours, attrd, attre, name, version, written))
    out = run(probe, lines)
    at = 0
    for code, e, d, o, colours, attrd, attre, name, version, written in cases:
        if version == 12:
            hex_line, read_line, shown = out[at + 4], out[at + 5], out[at + 6]
            at += 7
            check(hex_line == "hex=" + written, "version 12 write of %r: %s, wanted %s" % (name, hex_line, written))
            back_colours = tuple(0 if c not in COLOURS[:10] else c for c in colours)
            want_option = o
        else:
            read_line, shown = out[at], out[at + 1]
            at += 2
            back_colours = (0, 0, 0 if o & 8 else 254)
            want_option = o & 7
            attrd, attre = 1, 0
        check(read_line == "read=1 error=0", "version %d read: %s" % (version, read_line))
        f = fields(shown)
        want = {"code": str(code), "engine": "%04X" % (e & ~0x1000), "display": "%04X" % (d & ~0x0180),
                "option": "%04X" % want_option, "colours": ",".join("%04X" % c for c in back_colours),
                "attrd": str(attrd), "attre": str(attre), "name": name[:14]}
        for key, value in want.items():
            check(f.get(key) == value, "version %d %s: %s, wanted %s (%s)" % (version, key, f.get(key), value, shown))
    return check.report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
