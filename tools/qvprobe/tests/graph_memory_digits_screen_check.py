"""A graph memory whose View Window holds a number with digits that are not
decimal (nibbles A to F) is damaged data: Graph & Table's File > Open Graph
Memory refuses it with "Invalid Data Type" and leaves the View Window as it
was, and Draw then draws at once. A whole one with a logarithmic x axis
recalls and draws. Each case starts on a new state file."""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402

HEAD_SIZE = 1188


def number(digits, exponent):
    """A 12-byte number: 15 digit nibbles given as hexadecimal text (any
    nibble), exponent word exponent + 1000 in BCD, low byte first."""
    nibbles = [0] + [int(c, 16) for c in digits.ljust(15, "0")]
    body = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, 16, 2))
    word = int(str(exponent + 1000), 16)
    return body + bytes([0, 0, word & 0xFF, word >> 8])


def graph_memory(xmin_digits):
    """A graph memory without functions: View Window xmin (digits given) to
    10 on a logarithmic x axis, y from 1 to 10, t from 0 to 2."""
    head = bytearray(HEAD_SIZE)
    view = [number(xmin_digits, 0), number("1", 1), number("1", 0), number("1", -1), number("1", 0),
            number("1", 1), number("1", 0), number("1", -1), number("0", 0), number("2", 0), number("1", -1)]
    head[80:80 + 12 * len(view)] = b"".join(view)
    for i in range(5):
        head[212 + 12 * i:224 + 12 * i] = number("1", 0)
    head[272:288] = struct.pack("<IIII", 0, 1, 0, 0)
    return head.hex().upper()


def run(qvprobe, work, xmin_digits):
    state = os.path.join(work, "s.qvz")
    if os.path.exists(state):
        os.remove(state)
    subprocess.run([qvprobe, "state", "new", state], check=True, capture_output=True)
    subprocess.run([qvprobe, "state", "put", state, "main", "gm", "80", graph_memory(xmin_digits)], check=True,
                   capture_output=True)
    return screen(qvprobe, ["launch GRAPH", "click 3141", "tap 1002", "dump", "key 13", "click 3097", "dump"], work,
                  options=("--state", state))


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        whole = run(qvprobe, work, "2")
        missing = first_missing(whole, ["graph kind=204 *", "view 2E+0 1E+1 *"])
        if missing is not None or any(line.startswith("box") for line in whole):
            sys.exit("whole: missing %s\n%s" % (missing, "\n".join(whole)))
        for digits in ("2A", "AAAAAAAAAAAAAAA", "9F", "1000000000000B"):
            lines = run(qvprobe, work, digits)
            # The refusal, then Draw at once: the new state's View Window is
            # undefined, which Draw tells ("Invalid View Window Value", a box
            # the dump shows in front) or leaves undrawn.
            missing = first_missing(lines, ["box ERROR!: Invalid Data Type"])
            after = lines[lines.index("box ERROR!: Invalid Data Type") + 1:] if missing is None else []
            drawn = first_missing(after, ["graph kind=204 *", "view undef *"]) is None
            told = "box ERROR!: Invalid View Window Value" in after
            if missing is None and not (drawn or told):
                missing = "the draw after the refusal"
            if missing is not None:
                sys.exit("%s: missing %s\n%s" % (digits, missing, "\n".join(lines)))
    print("ok")


if __name__ == "__main__":
    main()
