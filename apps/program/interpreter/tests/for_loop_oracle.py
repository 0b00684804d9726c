#!/usr/bin/python3
"""For loops of stored programs against a model in Python's decimal
arithmetic with the calculator's 15 significant digits: each case runs a
program that counts its body's runs through `qvprobe prog`, and the count
must match the model's (the loop test compares the current value with the
end value; the step is added in 15-digit arithmetic).

Usage: for_loop_oracle.py QVPROBE
"""
import decimal
import subprocess
import sys

CASES = [
    ("1", "10", "1"), ("1", "0", "1"), ("10", "1", "-3"), ("0", "1", "0.1"), ("0", "1", "1/3"),
    ("1", "2", "0.07"), ("-5", "5", "2.5"), ("3", "3", "-1"), ("0", "-1", "-0.125"), ("0.5", "4", "0.7"),
    ("100", "1", "-9.9"), ("0", "0.3", "0.1"), ("1", "1.0000000000001", "0.00000000000003"),
]


def model(start, end, step):
    ctx = decimal.Context(prec=15)
    start, end, step = (ctx.create_decimal(decimal.Decimal(v) if "/" not in v else
                                           decimal.Decimal(v.split("/")[0]) / decimal.Decimal(v.split("/")[1]))
                        for v in (start, end, step))
    current, count = start, 0
    while True:
        if current == end or (current < end and step >= 0) or (current > end and step < 0):
            count += 1
            current = ctx.add(current, step)
        else:
            return count


def main():
    probe = sys.argv[1]
    lines = []
    for i, (start, end, step) in enumerate(CASES):
        name = "f%d" % i
        body = "0\u21d2main\\\\c%d\\x0dFor %s\u21d2i To %s Step %s\\x0dmain\\\\c%d+1\u21d2main\\\\c%d\\x0dNext" % (
            i, start, end, step, i, i)
        lines.append("store main %s 0 %s" % (name, body))
        lines.append("run main %s" % name)
        lines.append("var main c%d" % i)
    out = subprocess.run([probe, "prog"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = 0
    for i, case in enumerate(CASES):
        stored, ran, count = out[3 * i:3 * i + 3]
        expected = model(*case)
        if stored != "status=0 pos=0" or not ran.startswith("status=106 ") or count != str(expected):
            print("FAIL %s: %s | %s | %s, expected %d runs" % (case, stored, ran, count, expected))
            failures += 1
    print("%d cases, %d failures" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
