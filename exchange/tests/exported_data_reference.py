#!/usr/bin/python3
"""Exported-data files (.qxz) through qvprobe against a reference built here
with struct and a running sum: the worked example (an unlocked Integer
variable A of folder main holding 00 00 00 07) reads back and is written
byte for byte; damaged and hostile files are refused; the example opened by
a screen script lands in the state file behind the install box.

Usage: exported_data_reference.py QVPROBE"""
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

PROBE = sys.argv[1]
RUN = ProbeCheck(PROBE)
check, probe = RUN.check, RUN.probe
MCS = 0x5F4D4353
FLS = 0x5F464C53


def header(folder, name, size, type_byte, locked=False):
    block = bytearray(b"\xff" * 49)
    block[0:len(folder)] = folder
    block[16:16 + len(name)] = name
    block[32:36] = struct.pack(">I", size)
    block[36] = type_byte
    block[37] = ord("L" if locked else "U")
    block[38] = ord("Q")
    return bytes(block)


def exported_data(tag, folder, name, head, data, magic=b"QVZ.XDATA\0", folder_length=None):
    """The file's bytes: hexadecimal text for numbers, raw bytes for texts
    and blocks, the checksum making the sum of all values 0 modulo 256."""
    out = bytearray()
    total = 0

    def raw(b):
        nonlocal total
        out.extend(b)
        total += sum(b)

    def number(value, digits):
        nonlocal total
        out.extend(b"%0*x" % (digits, value))
        total += sum(struct.pack(">I", value)) if digits == 8 else value

    raw(magic)
    number(tag, 8)
    number(len(folder) + 1 if folder_length is None else folder_length, 2)
    raw(folder + b"\0")
    number(len(name) + 1, 2)
    raw(name + b"\0")
    number(len(head), 8)
    raw(head)
    number(len(data), 8)
    raw(data)
    out.extend(b"%02x" % ((256 - total % 256) % 256))
    return bytes(out)


SEVEN = b"\x00\x00\x00\x07"
EXAMPLE = exported_data(MCS, b"main", b"A", header(b"main", b"A", 4, 3), SEVEN)
# What the reader prints for the example.
EXPECTED_READ = ("tag=_MCS folder=main name=A type=Integer "
                 "header=6D61696EFFFFFFFFFFFFFFFFFFFFFFFF41FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000004035551FFFFFFFFFFFFFFFFFFFF "
                 "data=00000007")




def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


with tempfile.TemporaryDirectory() as t:
    check("example size", len(EXAMPLE), 100)
    check("example checksum", EXAMPLE[-2:], b"86")
    a = write(t, "A.qxz", EXAMPLE)
    check("read example", probe("xdata", "read", a), EXPECTED_READ + "\n")
    b = os.path.join(t, "B.qxz")
    head_hex = header(b"main", b"A", 4, 3).hex().upper()
    check("write example", probe("xdata", "write", b, "_MCS", "main", "A", head_hex, "00000007"), "true\n")
    with open(b, "rb") as f:
        check("written bytes", f.read(), EXAMPLE)

    # The writer refuses an empty block and leaves the old file as it was.
    check("write empty data", probe("xdata", "write", b, "_MCS", "main", "A", head_hex, ""), "false\n")
    with open(b, "rb") as f:
        check("old file kept", f.read(), EXAMPLE)

    changed = bytearray(EXAMPLE)
    changed[95] ^= 1  # the last data byte, the checksum left as it was
    tenth = bytearray(EXAMPLE)
    tenth[9] = 0x20
    refused = {
        "changed body byte": bytes(changed),
        "tenth byte not NUL": bytes(tenth),
        "magic in lower case": exported_data(MCS, b"main", b"A", header(b"main", b"A", 4, 3), SEVEN,
                                             magic=b"qvz.XDATA\0"),
        "length byte 0": exported_data(MCS, b"main", b"A", header(b"main", b"A", 4, 3), SEVEN, folder_length=0),
        "zero-sized data": exported_data(MCS, b"main", b"A", header(b"main", b"A", 0, 3), b""),
        "size field 1000 with 4 bytes": exported_data(MCS, b"main", b"A", header(b"main", b"A", 1000, 3), SEVEN),
        "40-byte header": exported_data(MCS, b"main", b"A", header(b"main", b"A", 4, 3)[:40], SEVEN),
        "unknown tag": exported_data(0x5F535953, b"main", b"A", header(b"main", b"A", 4, 3), SEVEN),
        "reserved name": exported_data(MCS, b"main", b"normPDf", header(b"main", b"normPDf", 4, 3), SEVEN),
        "cut short": EXAMPLE[:60],
    }
    for what, data in refused.items():
        check(what, probe("xdata", "read", write(t, "bad.qxz", data)), "false\n")
    path = b"main.SHF\\Note1.WSX"
    notebook = exported_data(FLS, b"main.SHF", b"Note1.WSX", struct.pack(">I", 3) + b"bNF" + bytes([len(path)]) + path,
                             b"abc")
    check("read notebook", probe("xdata", "read", write(t, "n.qxz", notebook)),
          "tag=_FLS folder=main.SHF name=Note1.WSX type=Worksheaf header=00000003624E46%02X%s data=616263\n"
          % (len(path), path.hex().upper()))

    # Opened by a screen script: the install box, and the item in the state file.
    s = os.path.join(t, "s.qvz")
    probe("state", "new", s)
    check("screen open", probe("screen", "--state", s, stdin="open %s\ndump\nkey 13\n" % a),
          "box Veltrane Manager: Install Integer \"A\" to \"main\"\nend snapshots=0 errors=0 watchdog=0\n")
    check("state holds A", "memory main/A type=3 size=4" in probe("state", "list", s).splitlines(), True)

    # A damaged file imports nothing and shows nothing.
    s2 = os.path.join(t, "s2.qvz")
    probe("state", "new", s2)
    bad = write(t, "bad.qxz", bytes(changed))
    check("screen open damaged", probe("screen", "--state", s2, stdin="open %s\n" % bad),
          "end snapshots=0 errors=0 watchdog=0\n")
    check("state without A",
          any(line.startswith("memory main/A ") for line in probe("state", "list", s2).splitlines()), False)

    # A program opens in the Program application, chosen in its loader.
    s3 = os.path.join(t, "s3.qvz")
    probe("state", "new", s3)
    probe("screen", "--state", s3, stdin="store main p 0 1+2\n")
    program = os.path.join(t, "p.qxz")
    probe("xdata", "export", "--home", t, s3, "main", "p", "p.qxz")
    s4 = os.path.join(t, "s4.qvz")
    probe("state", "new", s4)
    shown = probe("screen", "--state", s4, stdin="open %s\ndump\n" % program).splitlines()
    check("program opened", shown[:1], ["loader folder=main program=p param= paused=0"])
    stored = [line for line in probe("state", "list", s3).splitlines() if line.startswith("memory main/p ")]
    check("program stored", [line for line in probe("state", "list", s4).splitlines()
                             if line.startswith("memory main/p ")], stored)

sys.exit(1 if RUN.failures else 0)
