"""Polar form r∠t through `qvprobe cas` against sympy.

In Complex mode, in degrees, radians and grads: the typed forms R∠T,
R∠(T) (what the angle key types) and ∠(R,T), and (in degrees and grads)
compToPol of exact rectangular numbers, each must answer ∠(r,t) with r > 0, t in the half
open interval (-1/4, 3/4] of a turn, and r·e^(i·t) equal to the value
(sympy, checked numerically to 1e-12 relative); a value 0 answers 0. In Real mode
R∠T with T not 0 gives "Non-Real in Calc" and R∠0 gives R.
Usage: cas_polar_form_check.py PATH_TO_QVPROBE
"""
import re
import subprocess
import sys

import sympy

UNITS = {"deg": sympy.pi / 180, "rad": sympy.Integer(1), "grad": sympy.pi / 200}
TURN = {"deg": sympy.Integer(360), "rad": 2 * sympy.pi, "grad": sympy.Integer(400)}
ANGLES = {
    "deg": ["30", "45", "-30", "90", "120", "180", "225", "-135", "300", "60"],
    "rad": ["π/6", "π/4", "-π/3", "π/2", "π", "3π/4", "-π/2", "5π/6"],
    "grad": ["50", "100", "-50", "150", "200", "250", "25"],
}
# The angle sign stands at the level of products: 1/2∠30 is (1/2)∠30 and
# 2∠π/6 is 2∠(π/6); a sum goes in brackets.
MODULI = ["2", "1", "3", "√2", "1/2", "(√3+1)"]
RECTANGULAR = ["1+ⅈ", "-1-ⅈ", "√3+ⅈ", "-2", "3ⅈ", "-ⅈ", "1/2-ⅈ/2", "(1+ⅈ)·√2", "5", "-√3+ⅈ"]


def sym(text, unit="rad"):
    """A kernel text as a sympy expression (inverse functions answer in the unit)."""
    text = (text.replace("tan⁻¹", "atanu").replace("sin⁻¹", "asinu").replace("cos⁻¹", "acosu")
            .replace("·", "*").replace("^", "**").replace("π", "pi").replace("ⅈ", "I"))
    text = re.sub(r"√(\d+)", r"sqrt(\1)", text).replace("√", "sqrt")
    scale = UNITS[unit]
    return sympy.sympify(text, locals={"atanu": lambda x: sympy.atan(x) / scale,
                                       "asinu": lambda x: sympy.asin(x) / scale,
                                       "acosu": lambda x: sympy.acos(x) / scale})


def typed_value(text):
    """The value of a typed number (the typed forms use ·, √, π and ⅈ)."""
    out, i = "", 0
    while i < len(text):  # 3π/4 -> 3*π/4
        out += text[i]
        if text[i].isdigit() and i + 1 < len(text) and text[i + 1] in "πⅈ√(":
            out += "*"
        i += 1
    return sym(out)


def split_polar(result):
    """r and t of "∠(r,t)", or None."""
    if not result.startswith("∠(") or not result.endswith(")"):
        return None
    inner, depth = result[2:-1], 0
    for k, c in enumerate(inner):
        depth += c in "([{"
        depth -= c in ")]}"
        if c == "," and depth == 0:
            return inner[:k], inner[k + 1:]
    return None


def run(probe, args, lines):
    out = subprocess.run([probe, "cas"] + args, input="".join(l + "\n" for l in lines),
                         capture_output=True, text=True, check=True)
    return out.stdout.splitlines()


def main():
    probe = sys.argv[1]
    failures, checked = [], 0
    for unit, angles in ANGLES.items():
        lines, values = [], []
        for r in MODULI:
            for t in angles:
                value = typed_value(r) * sympy.exp(sympy.I * typed_value(t) * UNITS[unit])
                for form in ("%s∠%s", "%s∠(%s)", "∠(%s,%s)"):
                    lines.append(form % (r, t))
                    values.append(value)
        # compToPol shows r·e^(tⅈ) in radians, r∠t in degrees and grads.
        for z in RECTANGULAR if unit != "rad" else []:
            lines.append("compToPol(%s)" % z)
            values.append(typed_value(z))
        lines.append("∠(1,0)·(-1-ⅈ)")
        values.append(-1 - sympy.I)
        for line, value, got in zip(lines, values, run(probe, ["--complex", "--angle", unit], lines)):
            checked += 1
            parts = split_polar(got)
            if parts is None:
                failures.append("%s %s: %s (not r∠t)" % (unit, line, got))
                continue
            r, t = sym(parts[0], unit), sym(parts[1], unit)
            quarter = TURN[unit] / 4
            back = complex(sympy.N(r * sympy.exp(sympy.I * t * UNITS[unit]), 30))
            want = complex(sympy.N(value, 30))
            ok = (sympy.N(r, 30) > 0 and sympy.N(-quarter, 30) <= sympy.N(t, 30) < sympy.N(3 * quarter, 30)
                  and abs(back - want) <= 1e-12 * max(1.0, abs(want)))
            if not ok:
                failures.append("%s %s: %s (value %s)" % (unit, line, got, value))
    real = ["2∠30", "2∠(30)", "∠(2,30)", "2∠0", "-3∠0"]
    want = ["ERROR:Non-Real in Calc"] * 3 + ["2", "-3"]
    for line, expected, got in zip(real, want, run(probe, ["--angle", "deg"], real)):
        checked += 1
        if got != expected:
            failures.append("real %s: %s (want %s)" % (line, got, expected))
    for f in failures:
        print("MISMATCH", f)
    print("%d checks, %d mismatches" % (checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
