"""The View Window dialog's row rules of `qvprobe graph` against Python's decimal.

On the portrait screen (308 x pixels, 184 y pixels for a half-height graph,
400 for a full-height one): a typed range end gives dot = (max - min) /
pixels, a typed dot gives max = min + dot * pixels, every step rounded to 15
significant digits. Ends and dots are drawn from a fixed seed
(QV_ORACLE_SCALE scales their count).
Usage: graph_view_dialog_reference.py PATH_TO_QVPROBE
"""
import os
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

C = Context(prec=15, rounding=ROUND_HALF_UP)


def number(rng):
    return Decimal("%d.%03d" % (rng.randint(-999, 999), rng.randint(0, 999)))


def main():
    probe = sys.argv[1]
    rng = random.Random(131)
    count = max(1, int(100 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    lines, checks = [], []
    for i in range(count):
        full = i % 2
        low, high, dot = number(rng), number(rng), abs(number(rng)) + Decimal("0.001")
        ypixels = 400 if full else 184
        lines += ["vw full %d" % full, "vw set 0 %s" % low, "vw set 1 %s" % high,
                  "vw set 4 %s" % low, "vw set 5 %s" % high]
        checks.append(("x dot of %s..%s" % (low, high), 3, C.divide(C.subtract(high, low), 308)))
        checks.append(("y dot of %s..%s over %d" % (low, high, ypixels), 7, C.divide(C.subtract(high, low), ypixels)))
        lines += ["vw set 3 %s" % dot, "vw set 7 %s" % dot]
        checks.append(("x max of dot %s" % dot, 1, C.add(low, C.multiply(dot, 308))))
        checks.append(("y max of dot %s over %d" % (dot, ypixels), 5, C.add(low, C.multiply(dot, ypixels))))
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "graph"], input=text.encode("utf-8"), capture_output=True, check=True)
    records = [l.split()[1:] for l in out.stdout.decode("utf-8").splitlines() if l.startswith("vw ")]
    # Each group prints four records after the ends and two after the dots.
    bad = 0
    for i in range(count):
        ends, dots = records[6 * i + 3], records[6 * i + 5]
        for n, (what, row, want) in enumerate(checks[4 * i:4 * i + 4]):
            got = Decimal((ends if n < 2 else dots)[row])
            if got != want:
                print("%s: got %s, want %s" % (what, got, want))
                bad += 1
    print("%d of %d View Window rules differ" % (bad, len(checks)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
