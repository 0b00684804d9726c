#!/usr/bin/python3
"""Picture Plot's background picture end to end through qvprobe:

1. an animated picture of 5 frames opened through the storage file dialog
   gives 5 rows and the picture's times, and Clear All keeps the picture
   and resets the times (the dumps' lines in order);
2. pictures of 1 and 31 frames open as still pictures of 50 rows;
3. a sheet saved as a picture: the picture's data block, read here with
   struct, is "0100", the big-endian count and a Picture Plot document that
   the independent reader parses; after New, opening the picture brings the
   cells back;
4. the statistics of three typed points (command 2640) in the result window
   3210, against sums computed here;
5. a cell cut from A1 and pasted into B1, its text on the PC clipboard.

  picture_open_oracle.py QVPROBE"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictsave_reader import bcd_text, read_document  # noqa: E402

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def screen(probe, home, lines):
    return subprocess.run([probe, "screen", "--home", home], input="".join(line + "\n" for line in lines),
                          capture_output=True, text=True, encoding="utf-8", check=True).stdout.splitlines()


def in_order(out, wanted):
    at = 0
    for line in out:
        if at < len(wanted) and line == wanted[at]:
            at += 1
    return at == len(wanted)


def animated(probe, home):
    subprocess.run([probe, "picture", "make", os.path.join(home, "pics", "walk.q2p"), "310", "401", "frames", "5",
                    "start", "0", "step", "0.5"], check=True, capture_output=True)
    out = screen(probe, home, ["launch PICTPLOT", "filedialog 1002 pics walk.q2p", "signal 3000", "dump",
                               "click 1031", "dump"])
    head = "pictureplot rows=5 axes=0 work=0 plotted=0 time=0 %s picture=\\\\fls0\\pics\\walk.q2p frames=5 " \
           "fade=0 dispstat=1 colour=0xF99B"
    wanted = [head % "0.5", "pictref pics walk.q2p", "cell C2 0.5", "cell C5 2", head % "1", "selection A1:B5"]
    wanted += ["cell C%d %d" % (row, row - 1) for row in range(1, 6)]
    wanted.append("end snapshots=0 errors=0 watchdog=0")
    check(in_order(out, wanted), "animated picture:\n" + "\n".join(out))


def still(probe, home):
    for frames in ("1", "31"):
        subprocess.run([probe, "picture", "make", os.path.join(home, "s%s.q2p" % frames), "20", "10", "frames",
                        frames, "start", "4", "step", "2"], check=True, capture_output=True)
        out = screen(probe, home, ["launch PICTPLOT", "filedialog 1002 - s%s.q2p" % frames, "signal 3000", "dump"])
        check(any(line.startswith("pictureplot rows=50 ") and " time=0 1 " in line and " frames=0 " in line
                  for line in out), "%s frames:\n%s" % (frames, "\n".join(out)))


def data_block(path):
    """The trailing section of a picture file: its size is the 16th entry of
    the big-endian section sizes after the 32-byte header."""
    with open(path, "rb") as f:
        data = f.read()
    size = struct.unpack_from(">I", data, 32 + 24 + 4 * 15)[0]
    return data[len(data) - size:] if 8 <= size <= len(data) else b""


def saved(probe, home):
    out = screen(probe, home, ["launch PICTPLOT", "type 1", "key 13", "type 2", "key 13", "type 3", "key 13",
                               "filedialog 1006 saved plot.q2p", "signal 3001", "signal 1039", "click 1002",
                               "filedialog 1002 saved plot.q2p", "signal 3000", "dump"])
    check(in_order(out, ["pictref saved plot.q2p", "cell A1 1", "cell A2 2", "cell A3 3"]),
          "round trip:\n" + "\n".join(out))
    block = data_block(os.path.join(home, "saved", "plot.q2p"))
    check(block[:4] == b"0100", "data block head %r" % block[:8])
    if len(block) < 8:
        return
    count = struct.unpack_from(">I", block, 4)[0]
    check(count == len(block) - 8, "count %d of %d" % (count, len(block)))
    fields = read_document(block[8:8 + count])
    check((fields["app"], fields["doc"]) == ("PicturePlot", "Sheet"), "signature %r" % ((fields["app"],
                                                                                       fields["doc"]),))
    check((bcd_text(fields["start"]), bcd_text(fields["step"])) == ("0", "1"), "times")
    check(fields["plotted"] == 0 and fields["colour"] == 0xF99B, "plotted %d colour %04X" % (fields["plotted"],
                                                                                             fields["colour"]))


def statistics(probe, home):
    xs, ys = [1, 2, 4], [3, 5, 9]
    lines = ["launch PICTPLOT"]
    for x in xs:
        lines += ["type %d" % x, "key 13"]
    # To B1: right, then up past the rows typed.
    lines += ["key 609"] + ["key 606"] * len(xs)
    for y in ys:
        lines += ["type %d" % y, "key 13"]
    out = screen(probe, home, lines + ["signal 2640", "dump"])
    wanted = ["dispstat id=3210 type=2 link=0", "row n = %d" % len(xs),
              "row \u03a3xy = %d" % sum(x * y for x, y in zip(xs, ys)), "row maxY = %d" % max(ys)]
    check(in_order(out, wanted), "statistics:\n" + "\n".join(out))


def clipboard(probe, home):
    out = screen(probe, home, ["launch PICTPLOT", "type 5", "key 13", "type 6", "key 13", "key 606", "key 606",
                               "click 1026", "key 609", "click 1028", "clipboard", "dump"])
    cells = [line for line in out if line.startswith("cell ") and not line.startswith("cell C")]
    check("clipboard 5" in out and cells == ["cell B1 5", "cell A2 6"], "clipboard:\n" + "\n".join(out))


def main():
    probe = sys.argv[1]
    for step in (animated, still, saved, statistics, clipboard):
        with tempfile.TemporaryDirectory() as home:
            step(probe, home)
    for failure in FAILURES:
        print("FAIL: " + failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
