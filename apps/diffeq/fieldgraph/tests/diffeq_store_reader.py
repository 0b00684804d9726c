#!/usr/bin/env python3
"""The Differential Equation Graph's stored item read by an independent
reader: `qvprobe diffeq` stores a graph as "VFSave" of a state file, the
item's bytes come back through `qvprobe screen`'s `item` line, and this
reader parses them with `struct` alone (signature, sized block, version,
the body's items in order, the lists' array form, the conditions with their
decimal arrays) and checks the values it finds against what was stored.
Then the application itself: a graph pasted, the application left and
started again reads it back (and consumes the item) and writes it when the
run ends; damaged items put into a state file give a new graph and stay.

usage: diffeq_store_reader.py QVPROBE"""

import os
import struct
import subprocess
import sys
import tempfile


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("item ends at %d, %d bytes asked" % (len(self.data), n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack(">H", self.take(2))[0]

    def u32(self):
        return struct.unpack(">I", self.take(4))[0]

    def bcd(self):
        return self.take(12)


def finite(raw):
    """A 12-byte decimal is finite when its first byte is below 0x10."""
    return raw[0] < 0x10


def read_list(r):
    count = r.u16()
    equations = []
    for _ in range(count):
        present = r.u8()
        if present == 0:
            continue
        length = r.u16()
        image = r.take(length)
        active = r.u8()
        equations.append((image, active))
    x, y, t = r.u8(), r.u8(), r.u8()
    start, low, high = r.bcd(), r.bcd(), r.bcd()
    return {"equations": equations, "axes": (x, y, t), "range": (start, low, high)}


def read_conditions(r, offsets):
    count = r.u16()
    conditions = []
    for _ in range(count):
        if r.u8() == 0:
            continue
        offsets.setdefault("used", r.pos + 4)
        capacity, used = r.u32(), r.u32()
        assert used <= capacity, (used, capacity)
        values = [r.bcd() for _ in range(used)]
        state, style = r.u8(), r.u8()
        low, high = r.bcd(), r.bcd()
        conditions.append({"values": values, "state": state, "style": style, "range": (low, high)})
    return conditions


def parse(data):
    r = Reader(data)
    assert r.u8() == 12 and r.u8() == 8, "signature lengths"
    assert r.u8() == 1 and r.u8() == 0, "signature format"
    assert r.take(12) == b"DiffEqGraph\0"
    assert r.take(8) == b"Graph\0\0\0"
    assert r.u8() == 1 and r.u8() == 0, "signature version"
    assert r.u32() == 1, "a new object's reference"
    assert r.u32() == 200, "sized block"
    size = r.u32()
    assert r.u32() == 239, "type code"
    after_type = r.pos
    assert r.u16() == 20, "version"
    assert r.u32() == 0, "no child objects"
    body = {"offsets": {"version": after_type}}
    body["kind"] = r.u16()
    body["mark"], body["unit"], body["shown"] = r.u8(), r.u8(), r.u8()
    assert r.take(20) == bytes(20), "reserved bytes"
    body["scale"] = (r.bcd(), r.bcd())
    body["origin"] = (r.bcd(), r.bcd())
    body["lists"] = [read_list(r) for _ in range(3)]
    assert r.u8() == 10, "object list version"
    assert r.u32() == 0, "no function graphs, the null reference"
    body["x"] = (r.bcd(), r.bcd())
    body["y"] = (r.bcd(), r.bcd())
    body["offsets"]["columns"] = r.pos
    body["columns"], body["rows"], body["direction"] = r.u16(), r.u16(), r.u16()
    body["ickind"] = r.u16()
    body["conditions"] = read_conditions(r, body["offsets"])
    body["axes"] = r.u8()
    # Main memory keeps items in whole words.
    padding = data[r.pos:]
    assert padding == bytes(len(padding)) and len(padding) < 4 and len(data) % 4 == 0, \
        "%d bytes after the body" % len(padding)
    assert size == r.pos - after_type, "size word %d, %d bytes after the type code" % (size, r.pos - after_type)
    return body


def run(probe, args, stdin=""):
    return subprocess.run([probe] + args, input=stdin, capture_output=True, text=True, errors="replace",
                          check=True).stdout


def item_bytes(line, name="VFSave"):
    words = line.split()
    assert words[:4] == ["item", "system", name, "type=78"], line
    return bytes.fromhex(words[4])


DONE_SCRIPT = """launch DIFFEQ
down 160 420
up 160 420
setclipboard y''=-y
signal 1028
setclipboard [[0,1,0]]
signal 1028
menu
item system VFSave
launch DIFFEQ
down 160 420
up 160 420
dump
item system VFSave
item system VFLoad
"""


def application_round_trip(probe, folder):
    state = os.path.join(folder, "app.qvz")
    lines = run(probe, ["screen", "--state", state, "-"], DONE_SCRIPT).splitlines()
    body = parse(item_bytes(lines[0]))
    assert body["kind"] == 0 and len(body["conditions"]) == 1, body
    for want in ["diffeq kind=0 mode=917 axes=2 field=1 arrows=1 unit=0 grid=12 direction=0", "eq 1 1 y2",
                 "eq 2 1 -y1", "ic 1 1 1 0E+0 1E+0", "item system VFLoad missing"]:
        assert want in lines, (want, lines)
    # Kept while the application runs, until the document replacing it is
    # written.
    assert any(l.startswith("item system VFSave type=78 ") for l in lines[1:]), lines
    # Written again when the run's end closed the application.
    listing = run(probe, ["state", "list", state])
    assert any(l.startswith("memory system/VFSave type=78 size=") for l in listing.splitlines()), listing
    return item_bytes(lines[0])


def damaged_items(probe, folder, good):
    body = parse(good)
    offsets = body["offsets"]

    def patched(at, fmt, value):
        data = bytearray(good)
        struct.pack_into(fmt, data, at, value)
        return bytes(data)

    def wrong_signature():
        data = bytearray(good)
        data[4] = ord("X")
        return bytes(data)

    # (what, bytes, the dump's first line holds, the item stays while the
    # application runs: a read one until it is written again, one that
    # cannot be read as it is)
    cases = [
        ("columns and rows 0", patched(offsets["columns"], ">I", 0), "grid=1 ", True),
        ("columns and rows 65535", patched(offsets["columns"], ">I", 0xFFFFFFFF), "grid=40 ", True),
        ("version 21", patched(offsets["version"], ">H", 21), "kind=1 ", True),
        ("a wrong signature", wrong_signature(), "kind=1 ", True),
        ("a truncated item", good[:len(good) // 2 // 4 * 4], "kind=1 ", True),
        ("a used count of 2^32 - 1", patched(offsets["used"], ">I", 0xFFFFFFFF), "kind=1 ", True),
    ]
    for what, data, shown, kept in cases:
        state = os.path.join(folder, "damaged.qvz")
        if os.path.exists(state):
            os.remove(state)
        run(probe, ["state", "new", state])
        padded = data + bytes(-len(data) % 4)
        out = run(probe, ["state", "put", state, "system", "VFSave", "78", padded.hex().upper()])
        assert "error" not in out, (what, out)
        lines = run(probe, ["screen", "--state", state, "-"], "launch DIFFEQ\ndown 160 420\nup 160 420\ndump\nitem system VFSave\n").splitlines()
        assert shown in lines[0], (what, lines[0])
        assert (lines[-2] != "item system VFSave missing") == kept, (what, lines[-2])


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        good = application_round_trip(probe, folder)
        damaged_items(probe, folder, good)
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "s.qvz")
        script = "kind 0\neq 0 y2\neq 1 -y1\nic 0 1\ndirection 1\nstore %s\n" % state
        out = subprocess.run([probe, "diffeq"], input=script, capture_output=True, text=True, check=True).stdout
        assert out.splitlines()[-1] == "code=0", out
        shown = subprocess.run([probe, "screen", "--state", state, "-"], input="item system VFSave\n",
                               capture_output=True, text=True, check=True).stdout.splitlines()[0]
        words = shown.split()
        assert words[:4] == ["item", "system", "VFSave", "type=78"], shown
        body = parse(bytes.fromhex(words[4]))
        # Read back by a later run whose first line loads it; a file it
        # cannot read answers an error and the run goes on.
        loaded = subprocess.run([probe, "diffeq"], input="load %s\nkind 0\n" % state, capture_output=True,
                                text=True, check=True).stdout.splitlines()
        assert loaded == ["code=0 loaded=1 kind=0 eq0=y2 eq1=-y1 ics=1 grid=12x12 vfsave=1 vfload=0",
                          "code=0 changed=0"], loaded
        damaged = os.path.join(folder, "damaged.qvz")
        with open(state, "rb") as source, open(damaged, "wb") as target:
            target.write(source.read()[:-40])
        answered = subprocess.run([probe, "diffeq"], input="load %s\nkind 2\n" % damaged, capture_output=True,
                                  text=True, check=True).stdout.splitlines()
        assert answered == ["error=load: cannot read '%s'" % damaged, "code=0 changed=1"], answered
    assert body["kind"] == 0
    assert (body["mark"], body["unit"], body["shown"]) == (1, 0, 1)
    system = body["lists"][2]
    assert [active for _, active in system["equations"]] == [1, 1], system
    assert [active for _, active in body["lists"][0]["equations"]] == [1], "the direction field's list is kept"
    assert body["lists"][1]["equations"] == [], "the phase plane's list was never made"
    assert all(finite(v) for v in body["x"] + body["y"] + body["scale"] + body["origin"])
    assert system["axes"] == (1, 3, 1), system["axes"]
    assert (body["columns"], body["rows"], body["direction"]) == (12, 12, 1)
    assert body["ickind"] == 0 << 4
    assert len(body["conditions"]) == 1
    condition = body["conditions"][0]
    assert condition["state"] == 1 and condition["style"] == 1, condition
    assert len(condition["values"]) == 3, condition
    assert body["axes"] == 2
    print("stored item parsed: %d conditions, %d system equations" % (len(body["conditions"]), len(system["equations"])))


if __name__ == "__main__":
    main()
