"""The chart window's Linear, Quadratic and Cubic Reg curves on random
one-column sheets against scipy.stats.linregress and numpy.polyfit (the
points numbered 1, 2, 3 ...): each coefficient of the formula text equals
the reference rounded to the digits the text shows."""
import os
import random
import re
import subprocess
import sys
import tempfile
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP

import numpy
from scipy.stats import linregress

TERM = re.compile(r"([+-]?)(\d+(?:\.\d+)?(?:E[+-]?\d+)?)?(·x(?:\^(\d))?)?")


def coefficients(text):
    out = {}
    for sign, number, var, power in TERM.findall(text):
        if not number and not var:
            continue
        degree = 0 if not var else int(power or 1)
        value = Decimal(number) if number else Decimal(1)
        out[degree] = (-value if sign == "-" else value, number)
    return out


def matches(ours, reference):
    value, shown = ours
    if not shown:
        return abs(Decimal(repr(reference)) - value) < Decimal("1E-4")
    mantissa = shown.split("E")[0]
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    exponent = int(shown.split("E")[1]) if "E" in shown else 0
    quantum = Decimal(1).scaleb(exponent - decimals)
    ref = Decimal(repr(reference))
    return any(abs(ref.quantize(quantum, rounding=r) - value) <= quantum for r in (ROUND_HALF_EVEN, ROUND_HALF_UP))


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    rng = random.Random(217)
    script = []
    sheets = []
    for _ in range(20):
        values = [rng.randint(-999, 999) / 10 for _ in range(rng.randint(5, 9))]
        sheets.append(values)
    failures = []
    for values in sheets:
        script = ["launch SHEET"]
        for v in values:
            script += ["type %g" % v, "key 13"]
        script += ["click 1030", "click 2260", "click 2302", "click 2281", "click 2282", "click 2283", "dump"]
        with tempfile.TemporaryDirectory() as work:
            out = subprocess.run([qvprobe, "screen"], input="\n".join(script) + "\n", capture_output=True, text=True,
                                 cwd=work, timeout=60, check=True).stdout
        texts = {int(m.group(1)): m.group(2) for m in re.finditer(r"^curve \d+ model=(\d+) .*state=fitted text=(.*)$",
                                                                   out, re.M)}
        x = numpy.arange(1, len(values) + 1, dtype=float)
        fit = linregress(x, values)
        references = {1: [fit.intercept, fit.slope],
                      2: list(reversed(numpy.polyfit(x, values, 2))),
                      3: list(reversed(numpy.polyfit(x, values, 3)))}
        for model, reference in references.items():
            if model not in texts:
                failures.append("%s: no fitted curve of model %d\n%s" % (values, model, out))
                continue
            ours = coefficients(texts[model])
            for degree, ref in enumerate(reference):
                if degree not in ours:
                    if abs(ref) >= 1E-4:
                        failures.append("%s model %d: no x^%d term in %s (%r)" % (values, model, degree, texts[model], ref))
                    continue
                if not matches(ours[degree], ref):
                    failures.append("%s model %d x^%d: %s, reference %r" % (values, model, degree, texts[model], ref))
    if failures:
        sys.exit("\n".join(failures[:10]))
    print("ok")


if __name__ == "__main__":
    main()
