#!/usr/bin/python3
"""Differential test of the complex rewrite (cExpand) against mpmath.

Usage: complex_differential.py QVPROBE

Each elementary function of a complex or real argument is rewritten by
`qvprobe cas --complex --angle rad` into a + b·i; the printed result is read
back with sympy and evaluated, and must agree to 1e-12 with the function's
defining formula evaluated by mpmath (the inverse functions by their
logarithmic formulas, which fix the branch on the cuts). The real part and
the imaginary part that re and im extract must agree the same way, and the
result of cExpand must hold no function of a complex argument any more.
The verdicts on the printed lines are kept in data/complex_differential_answers.json
(written anew with QV_ORACLE_KEEP_ANSWERS=1).
"""
import os
import re
import subprocess
import sys

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

mpmath.mp.dps = 30
I = mpmath.mpc(0, 1)
sq = mpmath.sqrt
ln = mpmath.log

# The defining formulas (principal square roots and logarithms).
FORMULAS = {
    "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
    "sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh,
    "ln": ln, "log": lambda z: ln(z) / ln(10), "abs": abs, "arg": mpmath.arg,
    "signum": lambda z: z / abs(z), "exp": mpmath.exp, "conjg": mpmath.conj,
    "sin⁻¹": lambda z: -I * ln(I * z + sq(1 - z * z)),
    "cos⁻¹": lambda z: mpmath.pi / 2 + I * ln(I * z + sq(1 - z * z)),
    "tan⁻¹": lambda z: I / 2 * (ln(1 - I * z) - ln(1 + I * z)),
    "sinh⁻¹": lambda z: ln(z + sq(z * z + 1)),
    "cosh⁻¹": lambda z: ln(z + sq(z - 1) * sq(z + 1)),
    "tanh⁻¹": lambda z: (ln(1 + z) - ln(1 - z)) / 2,
}
# Arguments as typed, and their values.
ARGUMENTS = [("1+2ⅈ", mpmath.mpc(1, 2)), ("-3+ⅈ/2", mpmath.mpc(-3, 0.5)), ("2ⅈ", mpmath.mpc(0, 2)),
             ("-ⅈ/3", mpmath.mpc(0, -1 / mpmath.mpf(3))), ("1/2-ⅈ", mpmath.mpc(0.5, -1))]
# Real arguments where the real function leaves the reals.
REAL_BEYOND = {"ln": ["-2"], "log": ["-10"], "sin⁻¹": ["2", "-3/2"], "cos⁻¹": ["2", "-3"],
               "tanh⁻¹": ["2", "-5/4"], "cosh⁻¹": ["1/2", "-2"], "arg": ["-4"]}

NAMES = {"ln": "log", "log": "log10", "abs": "Abs", "arg": "arg", "signum": "sign", "sin⁻¹": "asin",
         "cos⁻¹": "acos", "tan⁻¹": "atan", "sinh⁻¹": "asinh", "cosh⁻¹": "acosh", "tanh⁻¹": "atanh",
         "conjg": "conjugate"}


def to_sympy(text):
    t = text.replace("\u2212", "-").replace("·", "*").replace("ⅈ", "I").replace("π", "pi").replace("ⅇ", "E")
    t = t.replace("^", "**").replace("√", "sqrt")
    # The inverse mark prints as ⁻¹ or as the calculator's private character.
    t = t.replace("\uedfc", "⁻¹")
    for name in sorted(NAMES, key=len, reverse=True):
        t = t.replace(name + "(", NAMES[name] + "(")
    local = {"log10": lambda x: sympy.log(x, 10), "E": sympy.E, "I": sympy.I, "pi": sympy.pi}
    return sympy.sympify(t, locals=local)


def number(text):
    return mpmath.mpc(complex(sympy.N(to_sympy(text), 30)))


def run(probe, lines):
    out = subprocess.run([probe, "cas", "--complex", "--angle", "rad"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True, timeout=300).stdout.splitlines()
    assert len(out) == len(lines), "one result a line"
    return out


def judge(line, want, shown, re_shown, im_shown):
    """What the three printed results of one case fail on (nothing when they pass)."""
    failures = []
    try:
        checks = [(shown, want), (re_shown, mpmath.re(want)), (im_shown, mpmath.im(want))]
        for got_text, value in checks:
            got = number(got_text)
            if abs(got - value) > mpmath.mpf("1e-12") * max(1, abs(value)):
                failures.append(f"{line}: {got_text} = {got}, want {value}")
    except Exception as e:  # a form sympy cannot read is a failure too
        failures.append(f"{line}: unreadable {shown!r} / {re_shown!r} / {im_shown!r} ({e})")
        return failures
    # No function of a complex argument is left in the rewritten form.
    if re.search(r"[a-z⁻¹\uedfc]+\([^()]*ⅈ", shown):
        failures.append(f"{line}: {shown} still holds a complex argument")
    return failures


def main():
    probe = sys.argv[1]
    cases = []
    for name, f in FORMULAS.items():
        for text, z in ARGUMENTS:
            cases.append((name, text, f(z)))
        for text in REAL_BEYOND.get(name, []):
            z = mpmath.mpf(sympy.Rational(text))
            cases.append((name, text, f(mpmath.mpc(z))))
    lines = []
    for name, text, _ in cases:
        lines += [f"cExpand({name}({text}))", f"re({name}({text}))", f"im({name}({text}))"]
    answers = run(probe, lines)
    failures = []
    # A case's verdict is kept under its three entries and printed lines.
    kept = KeptAnswers.beside(__file__)
    for k, (name, text, want) in enumerate(cases):
        shown, re_shown, im_shown = answers[3 * k:3 * k + 3]
        line = f"cExpand({name}({text}))"
        key = "\n".join("%s -> %s" % pair for pair in zip(lines[3 * k:3 * k + 3], answers[3 * k:3 * k + 3]))
        failures += kept.get(key, lambda: judge(line, want, shown, re_shown, im_shown))
    kept.close()
    for f in failures[:40]:
        print(f)
    print(f"{len(cases)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
