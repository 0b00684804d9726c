#!/usr/bin/python3
"""The worked example of an exported-data file, built independently of the
program with struct and a running sum: an unlocked Integer variable A of
folder main holding the four bytes 00 00 00 07.

Usage: exported_data_example.py OUT  (writes OUT, 100 bytes)"""
import struct
import sys


def header(folder, name, size, type_byte, locked):
    block = bytearray(b"\xff" * 49)
    block[0:len(folder)] = folder
    block[16:16 + len(name)] = name
    block[32:36] = struct.pack(">I", size)
    block[36] = type_byte
    block[37] = ord("L" if locked else "U")
    block[38] = ord("Q")
    return bytes(block)


def exported_data(tag, folder, name, head, data):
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

    raw(b"QVZ.XDATA\0")
    number(tag, 8)
    number(len(folder) + 1, 2)
    raw(folder + b"\0")
    number(len(name) + 1, 2)
    raw(name + b"\0")
    number(len(head), 8)
    raw(head)
    number(len(data), 8)
    raw(data)
    out.extend(b"%02x" % ((256 - total % 256) % 256))
    return bytes(out)


def example():
    data = b"\x00\x00\x00\x07"
    return exported_data(0x5F4D4353, b"main", b"A", header(b"main", b"A", len(data), 3, False), data)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(example())
