"""Notebook streams built with struct, read by `qvprobe notebook`.

The stream: the reference 1, the type code 201, the version (u16), the
child count 0; from version 10 the compression byte (0 here: plain); from
version 7 the format flag; from version 8 the file name and folder (u32
length, bytes) and a byte; from version 6 the setup block (versions 6-12:
u32 status, the 40 setup bytes; from 13: u32 status, u32 block version,
the 40 bytes, a count byte and that many financial bytes); from version 5
the strip count (u16); the strip records (tag 91 and a text run for a text
strip); the end byte 0; from version 7 the folder block (name, item count,
then name, type, size and data of each item); from version 9 a final 0.
A text run: kind 2, body 1, font flag 0, u32 length, the text.

Checked: versions 4, 7, 8, 9 and 12 with the old setup block, 13 and 20
with the new one read back to their strips and setup bytes; a version-20
stream with two folder items (one of a 9-character name, cut to 8) keeps
its strips, setup bytes and items when written back, and the written
stream ends with the folder block as built here; a setup block count of
200; a stream of 1001 strips is refused with 95, a version-21 stream
with 1511, and records of an unknown tag with 95; a hot-link strip (tag 93) shows its linked
string's text and keeps it when written back. Application strips: a strip of an unknown
code (300) is kept and written back with its code; a Main strip (223) with
its history item and a help text reads back to those items, and again after
it was written back; a Verify strip (230) whose stored document carries a
settings part this strip does not keep reads only its record; a reference
claiming 2^31 bytes is refused with 95. An old setup block runs both
migrations of old setups.
Usage: notebook_stream_check.py PATH_TO_QVPROBE
"""
import os
import struct
import subprocess
import sys
import tempfile


def run(text):
    data = text.encode("ascii")
    return struct.pack(">BBBI", 2, 1, 0, len(data)) + data


def name(text):
    data = text.encode("ascii")
    return struct.pack(">I", len(data)) + data


# Defaults except byte 4 (Decimal) and byte 2 (radian), so that the bytes
# read are seen to come from the stream.
SETUP = bytes([0, 1, 1, 1, 1] + [0] * 35)
FINANCIAL = bytes([1, 0, 2, 0, 1, 0, 0, 2, 1])


def folder_block(items):
    out = name("Wshf") + struct.pack(">I", len(items))
    for item_name, item_type, data in items:
        out += name(item_name) + struct.pack(">BI", item_type, len(data)) + data
    return out


def reference(item_type, data):
    """A reference's stored form: size, type, image flag, data; u32 0 for none."""
    if not data:
        return struct.pack(">I", 0)
    return struct.pack(">IBB", len(data), item_type, 0) + data


def document(type_code, body, index=2):
    """A new object of the stream: its index, then a data document's head
    (type code, version 20, no attached objects) and its body."""
    return struct.pack(">IIHI", index, type_code, 20, 0) + body


def envelope(caption, code, doc=None, help_data=None):
    """An application strip's record (tag 92, '\\'): title, type, document,
    help."""
    out = b"\\" + run(caption) + struct.pack(">H", code)
    out += b"\x00" if doc is None else b"\x01" + doc
    if help_data is None:
        return out + b"\x00"
    return out + b"\x01" + struct.pack(">HI", 20, 0) + reference(6, help_data)


def notebook(version, texts, items=(), financial=FINANCIAL, count=None, records=b"", setup=SETUP):
    out = struct.pack(">IIHI", 1, 201, version, 0)
    if version > 9:
        out += b"\x00"
    if version > 6:
        out += b"\x01"
    if version > 7:
        out += name("") + name("") + b"\x00"
    if version > 5:
        if version >= 13:
            out += struct.pack(">II", 0, 20) + setup + struct.pack(">B", len(financial)) + financial
        else:
            out += struct.pack(">I", 0) + setup
    if version > 4:
        out += struct.pack(">H", len(texts) if count is None else count)
    for text in texts:
        out += b"[" + run(text)
    out += records + b"\x00"
    if version > 6:
        out += folder_block(list(items))
    if version > 8:
        out += b"\x00"
    return out


def probe(qvprobe, data, written=None):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "in.wsx")
        with open(path, "wb") as f:
            f.write(data)
        args = [qvprobe, "notebook", path]
        if written is not None:
            args.append(written)
        return subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()


def main():
    qvprobe = sys.argv[1]
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    for version in (4, 7, 8, 9, 12, 13, 20):
        lines = probe(qvprobe, notebook(version, ["alpha", "beta"]))
        expect(f"v{version} strips", lines[:3], ["notebook error=0 strips=2", "T alpha", "T beta"])
        if version > 5:
            # Bytes 0-5 of an old block survive the migration of old setups.
            setup = bytes.fromhex(lines[3].split()[1])
            expect(f"v{version} setup", setup[:6], SETUP[:6])
        if version >= 13:
            expect(f"v{version} financial", lines[4], "financial " + FINANCIAL.hex().upper())

    items = [("Note8chr", 5, b"\x01\x02\x03\x04"), ("LongerNam", 6, b"\xAA\xBB\xCC\xDD\xEE\xFF\x00\x11")]
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "out.wsx")
        first = probe(qvprobe, notebook(20, ["one", "two"], items), written)
        expect("v20 read", first[:3], ["notebook error=0 strips=2", "T one", "T two"])
        expect("v20 items", sorted(first[5:]),
               ["item LongerNa type=6 AABBCCDDEEFF0011", "item Note8chr type=5 01020304"])
        with open(written, "rb") as f:
            back = f.read()
        # The folder block follows the compressed part, then the final 0.
        stored_items = [("Note8chr", 5, b"\x01\x02\x03\x04"), ("LongerNa", 6, items[1][2])]
        tail_options = [folder_block(stored_items) + b"\x00", folder_block(stored_items[::-1]) + b"\x00"]
        if not any(back.endswith(tail) for tail in tail_options):
            failures.append("written stream does not end with the folder block: " + back[-60:].hex())
        expect("written head", back[:10], struct.pack(">IIH", 1, 201, 20))
        expect("written compression byte", back[14:15], b"\x03")
        again = probe(qvprobe, back)
        expect("v20 round trip", again, first)

    lines = probe(qvprobe, notebook(20, ["x"], financial=bytes(range(200))))
    expect("setup count 200", lines[:2], ["notebook error=0 strips=1", "T x"])
    expect("setup count 200 financial", lines[3], "financial " + bytes(range(9)).hex().upper())

    # An old block (version 3) runs both migrations: the one of blocks below
    # version 4 (from 3.04: byte 34 cleared) and the one of old notebooks
    # (from 2: bytes 32, 33 and 36-39 cleared, 35 = 0x81).
    old = bytearray(SETUP)
    old[32:40] = b"\x55" * 8
    lines = probe(qvprobe, notebook(12, ["o"], setup=bytes(old)))
    migrated = bytes.fromhex(lines[2].split()[1])
    expect("old block migrated", migrated[32:40].hex(), "0000008100000000")

    lines = probe(qvprobe, notebook(20, ["s"] * 1001))
    expect("1001 strips", lines[0], "notebook error=95 strips=0")
    lines = probe(qvprobe, notebook(21, ["s"]))
    expect("version 21", lines[0], "notebook error=1511 strips=0")
    # A record of an unknown tag fails as a strip that cannot be made does.
    data = notebook(20, ["a"])
    end = data.index(b"[" + run("a")) + len(b"[" + run("a"))
    lines = probe(qvprobe, data[:end] + bytes([77]) + struct.pack(">I", 0) + data[end:])
    expect("tag 77", lines[0], "notebook error=95 strips=0")
    # A hot-link strip: one reference to its linked string (a new object,
    # index 2, type 506, its text), shown and written back.
    linked = b"]" + struct.pack(">II", 2, 506) + struct.pack(">I", 4) + b"12.5"
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "out.wsx")
        lines = probe(qvprobe, notebook(20, ["a"], records=linked), written)
        expect("hot-link strip", lines[:3], ["notebook error=0 strips=2", "T a", "H 12.5"])
        with open(written, "rb") as f:
            back = f.read()
        expect("hot-link strip written back", probe(qvprobe, back)[:3], lines[:3])

    history = bytes([3, 0x52, 0, 0, 0, 0, 0, 0])
    help_text = bytes(range(1, 13))
    main_strip = envelope("calc", 203, document(223, reference(6, history) + reference(78, b"")), help_text)
    unknown = envelope("old", 300)
    want = ["notebook error=0 strips=3", "T a", "P203 calc", "document 223",
            "data type=6 size=%d %s" % (len(history), history.hex().upper()), "system size=0",
            "help type=6 size=%d %s" % (len(help_text), help_text.hex().upper()), "P300 old"]
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "out.wsx")
        lines = probe(qvprobe, notebook(20, ["a"], records=main_strip + unknown), written)
        expect("application strips", lines[:8], want)
        with open(written, "rb") as f:
            back = f.read()
        expect("application strips written back", probe(qvprobe, back)[:8], want)

    # The stored Verify document carries a settings image (flag 1); the strip
    # keeps its record alone.
    record = b"\x01\x02\x03\x04"
    image = struct.pack("<I", 0) + b"\x00" * 8
    verify = envelope("v", 230, document(230, b"\x01" + reference(78, record) + reference(78, image)))
    lines = probe(qvprobe, notebook(20, ["a"], records=verify))
    expect("verify strip", lines[:5], ["notebook error=0 strips=2", "T a", "P230 v", "document 230",
                                       "data type=78 size=4 01020304"])

    huge = envelope("h", 203, document(223, struct.pack(">IBB", 1 << 31, 6, 0)))
    lines = probe(qvprobe, notebook(20, ["a"], records=huge))
    expect("reference of 2^31 bytes", lines[0], "notebook error=95 strips=0")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
