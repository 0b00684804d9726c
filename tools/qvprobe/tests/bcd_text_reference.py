"""Decimal text read by `qvprobe bcd` against Python's decimal module.

Each random decimal text goes through `negate X` (which changes only the sign
word, exactly, in every engine mode) and the printed value must equal the text
rounded to 15 significant digits, halves away from zero, negated; magnitudes
beyond 9.99999999999999E999 become infinities and those below 1E-999 zero.
Usage: bcd_text_reference.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

CONTEXT = Context(prec=15, rounding=ROUND_HALF_UP, Emax=10**7, Emin=-(10**7))


def expected(text):
    d = CONTEXT.minus(Decimal(text))
    if d == 0:
        return "0E+0"
    e = d.adjusted()
    if e > 999:
        return "-inf" if d < 0 else "inf"
    if e < -999:
        return "0E+0"
    digits = "".join(map(str, d.as_tuple().digits)).rstrip("0")
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return ("-" if d < 0 else "") + mantissa + "E%+d" % e


def random_text(rng):
    count = rng.randint(1, 24)
    digits = [str(rng.randint(0, 9)) for _ in range(count)]
    if rng.random() < 0.3 and count > 16:
        # A tie or near-tie at the sixteenth significant digit.
        digits[15] = "5"
        for i in range(16, count):
            digits[i] = "0" if rng.random() < 0.8 else digits[i]
    if rng.random() < 0.2:
        digits = ["9"] * count
    if rng.random() < 0.2:
        digits = ["0"] * rng.randint(1, 5) + digits
    point = rng.randint(0, len(digits))
    text = "".join(digits[:point]) + ("." if rng.random() < 0.8 else "") + "".join(digits[point:])
    if not any(c.isdigit() for c in text):
        text += "0"
    if rng.random() < 0.7:
        text += rng.choice("eE") + rng.choice(["", "+", "-"]) + str(rng.randint(0, 1030))
    return rng.choice(["", "-", "+"]) + text


def main():
    rng = random.Random(20240601)
    texts = [random_text(rng) for _ in range(3000)]
    lines = "".join("negate %s\n" % t for t in texts)
    out = subprocess.run([sys.argv[1], "bcd"], input=lines, capture_output=True, text=True, check=True).stdout
    results = out.splitlines()
    assert len(results) == len(texts), "one line of output for each input"
    failures = []
    for text, line in zip(texts, results):
        value = line.rsplit("value=", 1)[-1] if line.startswith("status=0 ") else line
        if value != expected(text):
            failures.append("%s: got %s, expected %s" % (text, value, expected(text)))
    for failure in failures[:20]:
        print(failure)
    print("%d of %d texts differ" % (len(failures), len(texts)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
