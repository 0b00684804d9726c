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
with 1511, and records of application and hot-link strips (not built yet)
and of an unknown tag with 95.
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


def notebook(version, texts, items=(), financial=FINANCIAL, count=None):
    out = struct.pack(">IIHI", 1, 201, version, 0)
    if version > 9:
        out += b"\x00"
    if version > 6:
        out += b"\x01"
    if version > 7:
        out += name("") + name("") + b"\x00"
    if version > 5:
        if version >= 13:
            out += struct.pack(">II", 0, 20) + SETUP + struct.pack(">B", len(financial)) + financial
        else:
            out += struct.pack(">I", 0) + SETUP
    if version > 4:
        out += struct.pack(">H", len(texts) if count is None else count)
    for text in texts:
        out += b"[" + run(text)
    out += b"\x00"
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

    lines = probe(qvprobe, notebook(20, ["s"] * 1001))
    expect("1001 strips", lines[0], "notebook error=95 strips=0")
    lines = probe(qvprobe, notebook(21, ["s"]))
    expect("version 21", lines[0], "notebook error=1511 strips=0")
    # Application and hot-link strips cannot be made yet: their records fail
    # as a strip that cannot be made does, and so does an unknown tag.
    for tag in (92, 93, 77):
        data = notebook(20, ["a"])
        end = data.index(b"[" + run("a")) + len(b"[" + run("a"))
        lines = probe(qvprobe, data[:end] + bytes([tag]) + struct.pack(">I", 0) + data[end:])
        expect(f"tag {tag}", lines[0], "notebook error=95 strips=0")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
