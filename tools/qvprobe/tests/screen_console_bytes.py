"""The Program console's record "PrgWiWk2" against its layout, built with struct.

The record (32-bit words in machine order, little-endian here): the offset of
the last printed line, the height its lines span (the vertical scroll
range), the line records and a 0 word. A line record: flags (0x10 in the top
byte for a Print line, 0x20 for a Locate text; the alignment 1 for left in
the next byte; n, the text's size with its NUL padded to a multiple of 4, in
the low 16 bits), y from the content's top, x from its left, the colour, and
the text. The records list the lines oldest first (each saved line goes in
front of those saved before it, the window keeping its newest line first).

Checked: the record a run leaves when the console closes, and the record
after a second run, which opened the console again (the lines restored
after a new blank line) and printed below them.
Usage: screen_console_bytes.py PATH_TO_QVPROBE
"""
import struct
import subprocess
import sys

PRINT, LOCATE = 0x10, 0x20


def line(kind, x, y, colour, text):
    n = (len(text) + 4) // 4 * 4
    return struct.pack("<IiiI", kind << 24 | 1 << 16 | n, y, x, colour) + text + b"\x00" * (n - len(text))


def record(print_y, lines):
    """lines: (kind, x, y, colour, text) oldest first; lines are 20 pixels high."""
    span = max(y for _, _, y, _, _ in lines) + 21 - min(0, min(y for _, _, y, _, _ in lines))
    return struct.pack("<ii", print_y, span) + b"".join(line(*l) for l in lines) + struct.pack("<I", 0)


def saved(probe, script):
    out = subprocess.run([probe, "screen", "-"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout
    items = [l for l in out.splitlines() if l.startswith("item @APLWORK PrgWiWk2")]
    if len(items) != 1:
        sys.exit("no record line in:\n" + out)
    return bytes.fromhex(items[0].split()[-1])


def main():
    probe = sys.argv[1]
    failures = 0

    def check(name, got, want):
        nonlocal failures
        if got != want:
            failures += 1
            print("%s:\n  got  %s\n  want %s" % (name, got.hex().upper(), want.hex().upper()))

    program = 'store main p 0 Print "Hi"\\x0dPrint 2+3,ColorRed\\x0dLocate 100,40,"\u03c0x"'
    run = [program, "launch PROGRAM", "signal 3006", "key 13", "click 3290"]
    blank = (PRINT, 0, 0, 0xFFFF, b" ")
    lines = [blank, (PRINT, 0, 1, 0x0000, b"Hi"), (PRINT, 0, 21, 0xF800, b"5"),
             (LOCATE, 100, 41, 0x0000, b"\xee\x04x")]
    check("after a run", saved(probe, run + ["item @APLWORK PrgWiWk2"]), record(21, lines))

    # The second run prints below the restored lines; its Locate replaces
    # the text at the same place.
    again = run + ["signal 3006", "key 13", "click 3290", "item @APLWORK PrgWiWk2"]
    check("opened again", saved(probe, again),
          record(61, [blank] + lines[:3] + [(PRINT, 0, 41, 0x0000, b"Hi"), (PRINT, 0, 61, 0xF800, b"5"), lines[3]]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
