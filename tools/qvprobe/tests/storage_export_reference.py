"""Exported-data files written by the storage screens, read by a reader of
our own in Python: the Variable Manager's export form exports a folder's
list into an empty temporary home folder, the file's bytes are checked
field by field (names, header, data, checksum), and the Files screen's
Import brings the file back into main memory as the same item; the
state-file Save starts with its default name.

Usage: storage_export_reference.py QVPROBE
"""

import os
import subprocess
import sys
import tempfile

LIST_HEX = ("03000000000000010c00000118000001010000000000000000000010"
            "020000000000000000000010030000000000000000000010")


def run(probe, args, script=None, cwd=None):
    result = subprocess.run([probe] + args, input=script, capture_output=True, text=True, cwd=cwd, timeout=120)
    if result.returncode != 0:
        raise SystemExit("qvprobe %s failed: %s" % (" ".join(args), result.stderr))
    return result.stdout


def value_sum(value, digits):
    return sum(value.to_bytes(digits // 2, "big"))


class Reader:
    """The exported-data record: magic, then hexadecimal numbers and raw
    texts and blocks, ending in the two's complement of the byte sum."""

    def __init__(self, data):
        self.data = data
        self.at = 0
        self.sum = 0

    def raw(self, count):
        piece = self.data[self.at:self.at + count]
        if len(piece) != count:
            raise ValueError("short record")
        self.at += count
        self.sum += sum(piece)
        return piece

    def hex(self, digits):
        text = self.data[self.at:self.at + digits].decode("ascii")
        self.at += digits
        value = int(text, 16)
        self.sum += value_sum(value, digits)
        return value

    def record(self):
        magic = self.raw(10)
        if magic != b"QVZ.XDATA\0":
            raise ValueError("magic")
        tag = self.hex(8)
        folder = self.raw(self.hex(2))
        name = self.raw(self.hex(2))
        header = self.raw(self.hex(8))
        data = self.raw(self.hex(8))
        check = int(self.data[self.at:self.at + 2].decode("ascii"), 16)
        if self.at + 2 != len(self.data):
            raise ValueError("trailing bytes")
        if (self.sum + check) % 256 != 0:
            raise ValueError("checksum")
        return tag, folder.rstrip(b"\0"), name.rstrip(b"\0"), header, data


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        home = os.path.join(work, "H")
        os.mkdir(home)
        run(probe, ["state", "new", "s.qvz"], cwd=work)
        run(probe, ["state", "mkdir", "s.qvz", "abc"], cwd=work)
        run(probe, ["state", "put", "s.qvz", "abc", "L", "10", LIST_HEX], cwd=work)
        got = run(probe, ["screen", "--home", "H", "--state", "s.qvz"],
                  "varmanager export\npick abc\npress 1043\nsignal 1002\ndump\nkey 13\n", cwd=work)
        if got != "box Export: Complete!\nend snapshots=0 errors=0 watchdog=0\n":
            failures.append("export run: %r" % got)
        names = sorted(os.listdir(home))
        if names != ["L-(List).qxz"]:
            failures.append("home folder holds %r" % names)
        else:
            with open(os.path.join(home, names[0]), "rb") as f:
                tag, folder, name, header, data = Reader(f.read()).record()
            if tag != 0x5F4D4353:
                failures.append("tag %x" % tag)
            if (folder, name) != (b"abc", b"L"):
                failures.append("names %r %r" % (folder, name))
            if len(header) != 49 or header[36] != 10 or int.from_bytes(header[32:36], "big") != 52:
                failures.append("header %r" % header)
            if data != bytes.fromhex(LIST_HEX):
                failures.append("data %s" % data.hex())
            listed = run(probe, ["xdata", "list", os.path.join(home, names[0])])
            if listed.strip() != "kind=mcs folder=abc name=L type=10 size=52":
                failures.append("xdata list: %r" % listed)
        # The Files screen's Import (the System application's storage view,
        # root 1) into the current folder "main".
        got = run(probe, ["screen", "--home", "H", "--state", "s.qvz"],
                  "flashfiles 3 1\npick L-(List).qxz\npress 1042\nclick 1002\ndump\nkey 13\n", cwd=work)
        if "box Import: Complete!" not in got or "flashfiles result=1042" not in got:
            failures.append("import run: %r" % got)
        listing = run(probe, ["state", "list", "s.qvz"], cwd=work)
        if "memory main/L type=10 size=52" not in listing.splitlines():
            failures.append("main/L not imported: %r" % listing)
        # The state-file Save starts with "Default.qvz" at the root.
        got = run(probe, ["screen", "--home", "H", "--state", "s.qvz"], "flashfiles 6\nsignal 1006\n", cwd=work)
        if got != "flashfiles result=1006 folder= item=Default.qvz\nend snapshots=0 errors=0 watchdog=0\n":
            failures.append("state-file save: %r" % got)
    for failure in failures:
        print("FAIL", failure)
    if failures:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
