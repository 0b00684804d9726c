"""The Main work area's history item against its layout, built with struct.

The item: version byte 3; per line 'R', the tab-arrow mode as a big-endian
16-bit value (0 entry, 1 result), the answer flag, the decimal override and
the content as a stored math object; the terminator 0; zeros up to a
multiple of 4 bytes. A typed entry and these results are one text run each.

Checked: the bytes after two entries; after editing the first entry, whose
recomputation replaces the last result (the second entry uses ans), the item
holds the new results before the window closes.
Usage: screen_history_bytes.py PATH_TO_QVPROBE
"""
import struct
import subprocess
import sys

EMPTY_RUN = struct.pack(">BBBI", 2, 1, 0, 0)


def run(text):
    """A text run: kind 2, body 1, font flag 0, length, text."""
    data = text.encode("ascii")
    return struct.pack(">BBBI", 2, 1, 0, len(data)) + data


def record(mode, flag, override, content):
    return struct.pack(">BHBB", ord("R"), mode, flag, override) + content


def history(records):
    """The item: main-memory items hold a multiple of 4 bytes, zero-filled."""
    data = struct.pack(">B", 3) + b"".join(records) + b"\x00"
    return data + b"\x00" * (-len(data) % 4)


def dumped_history(probe, script):
    out = subprocess.run([probe, "screen", "-"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout
    lines = [line for line in out.splitlines() if line.startswith("history")]
    if len(lines) != 1:
        sys.exit("no history line in:\n" + out)
    parts = lines[0].split()
    return bytes.fromhex(parts[1]) if len(parts) > 1 else None


def keys(text):
    return ["key %d" % ord(c) for c in text] + ["key 13"]


def main():
    probe = sys.argv[1]
    failures = 0

    def check(name, got, want):
        nonlocal failures
        if got != want:
            failures += 1
            print("%s:\n  got  %s\n  want %s" % (name, got.hex().upper() if got else got, want.hex().upper()))

    script = ["key 13"] + keys("1+2") + keys("ans*2")
    check("two entries", dumped_history(probe, script + ["dump history"]),
          history([record(0, 0, 0, run("1+2")), record(1, 1, 0, run("3")),
                   record(0, 0, 0, run("ans*2")), record(1, 1, 0, run("6")),
                   record(0, 0, 0, EMPTY_RUN)]))

    # The first entry typed over: a tap at its end, three deletions, "5".
    edited = script + ["down 280 75", "up 280 75", "key 8", "key 8", "key 8"] + keys("5*7")
    check("replaced results", dumped_history(probe, edited + ["dump history"]),
          history([record(0, 0, 0, run("5*7")), record(1, 1, 0, run("35")),
                   record(0, 0, 0, run("ans*2")), record(1, 1, 0, run("70")),
                   record(0, 0, 0, EMPTY_RUN)]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
