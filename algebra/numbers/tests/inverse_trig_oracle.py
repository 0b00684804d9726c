"""sin⁻¹, cos⁻¹ and tan⁻¹ through `qvprobe cas`: a table of entries with the
exact result the kernel must print, then every exact angle checked against
mpmath's principal value to 1e-12. Usage: inverse_trig_oracle.py QVPROBE"""
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30

# (entry, flags, expected print, mpmath value of the entry or None)
CASES = [
    ("sin⁻¹(1/2)", [], "π/6", mpmath.asin(0.5)),
    ("sin⁻¹(-1/2)", [], "-π/6", mpmath.asin(-0.5)),
    ("sin⁻¹(1)", [], "π/2", mpmath.asin(1)),
    ("sin⁻¹(3^(1/2)/2)", [], "π/3", mpmath.asin(mpmath.sqrt(3) / 2)),
    ("sin⁻¹(2^(-1/2))", [], "π/4", mpmath.asin(1 / mpmath.sqrt(2))),
    ("sin⁻¹(1/3)", [], "sin⁻¹(1/3)", None),
    ("cos⁻¹(1/2)", [], "π/3", mpmath.acos(0.5)),
    ("cos⁻¹(-1/2)", [], "2·π/3", mpmath.acos(-0.5)),
    ("cos⁻¹(-3^(1/2)/2)", [], "5·π/6", mpmath.acos(-mpmath.sqrt(3) / 2)),
    ("cos⁻¹(1)", [], "0", None),
    ("cos⁻¹(-1)", [], "π", None),
    ("cos⁻¹(-x)", [], "-cos⁻¹(x)+π", None),
    ("tan⁻¹(1)", [], "π/4", mpmath.atan(1)),
    ("tan⁻¹(-1)", [], "-π/4", mpmath.atan(-1)),
    ("tan⁻¹(2-3^(1/2))", [], "π/12", mpmath.atan(2 - mpmath.sqrt(3))),
    ("tan⁻¹(2+3^(1/2))", [], "5·π/12", mpmath.atan(2 + mpmath.sqrt(3))),
    ("tan⁻¹(2^(1/2)-1)", [], "π/8", mpmath.atan(mpmath.sqrt(2) - 1)),
    ("tan⁻¹(3^(1/2)/3)", [], "π/6", mpmath.atan(mpmath.sqrt(3) / 3)),
    ("tan⁻¹(3)", [], "-tan⁻¹(1/3)+π/2", mpmath.atan(3)),
    ("tan⁻¹(∞)", [], "π/2", None),
    ("sin⁻¹(sin(2))", [], "π-2", mpmath.asin(mpmath.sin(2))),
    ("sin⁻¹(sin(5))", [], "-2·π+5", mpmath.asin(mpmath.sin(5))),
    ("cos⁻¹(cos(-1))", [], "1", None),
    ("tan⁻¹(tan(2))", [], "-π+2", mpmath.atan(mpmath.tan(2))),
    ("sin⁻¹(sin(x))", [], "sin⁻¹(sin(x))", None),
    # Too many periods to count exactly: left alone.
    ("sin⁻¹(sin(10^99))", [], "sin⁻¹(sin(1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000))", None),
    ("tan⁻¹(1/tan(10^99))", [], "tan⁻¹(1/tan(1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000))", None),
    ("sin⁻¹(2)", [], "ERROR:Non-Real in Calc", None),
    ("cos⁻¹(-3/2)", [], "ERROR:Non-Real in Calc", None),
    ("sin⁻¹(2ⅈ)", ["--complex"], "sinh⁻¹(2)·ⅈ", None),
    ("tan⁻¹(2ⅈ)", ["--complex"], "tanh⁻¹(2)·ⅈ", None),
    ("cos⁻¹(2ⅈ)", ["--complex"], "π/2-sinh⁻¹(2)·ⅈ", None),
    # constn pinned to the one integer that keeps the argument in [−1, 1].
    ("sin⁻¹(3·constn(1)+1/2)", [], "π/6", None),
    ("sin⁻¹(3·constn(1)+2)", [], "-π/2", None),
    ("sin⁻¹(3·constn(1)+3/2)", [], "ERROR:Non-Real in Calc", None),
    ("sin⁻¹(constn(1)/4+1/2)", [], "sin⁻¹(constn(1)/4+1/2)", None),
    # tan(u)⁻¹, cosh(u) and quotients of sin and cos.
    ("tan⁻¹(1/tan(1))", [], "π/2-1", mpmath.atan(1 / mpmath.tan(1))),
    ("tan⁻¹(1/tan(3))", [], "π/2-3", mpmath.atan(1 / mpmath.tan(3))),
    ("tan⁻¹(sin(2)/cos(2))", [], "-π+2", mpmath.atan(mpmath.tan(2))),
    ("sin⁻¹(cosh(2))", ["--complex"], "π/2-2·ⅈ", mpmath.asin(mpmath.cosh(2))),
    ("cos⁻¹(cosh(2))", ["--complex"], "2·ⅈ", mpmath.acos(mpmath.cosh(2))),
    # Complex arguments with decimal parts and decimals beyond [−1, 1].
    ("sin⁻¹(0.5+2ⅈ)", ["--complex"], None, mpmath.asin(0.5 + 2j)),
    ("cos⁻¹(-1.5+0.5ⅈ)", ["--complex"], None, mpmath.acos(-1.5 + 0.5j)),
    ("tan⁻¹(0.5-2ⅈ)", ["--complex"], None, mpmath.atan(0.5 - 2j)),
    ("sin⁻¹(2.5)", ["--complex"], None, mpmath.asin(2.5)),
    ("cos⁻¹(-2.5)", ["--complex"], None, mpmath.acos(-2.5)),
    # Infinities.
    ("tan⁻¹(-∞)", [], "-π/2", None),
    ("tan⁻¹(tan(π/2))", [], "Undefined", None),
    ("tan⁻¹(ⅈ·∞)", ["--complex"], "π/2", None),
    ("tan⁻¹(∞·(1-ⅈ))", ["--complex"], "π/2", None),
    ("tan⁻¹(-ⅈ·∞)", ["--complex"], "-π/2", None),
]


def run(probe, args, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", "--angle", "rad", *args], input=text, capture_output=True, text=True,
                         check=True, timeout=600)
    answers = out.stdout.splitlines()
    if len(answers) != len(lines):
        sys.exit(f"expected {len(lines)} answers, got {len(answers)}")
    return answers


def check(probe, cases):
    """Runs the cases (entry, flags, expected print or None, mpmath value or
    None) and compares each print, then each value, real or complex, to 1e-12."""
    failures = []
    for flags in sorted({tuple(c[1]) for c in cases}):
        group = [c for c in cases if tuple(c[1]) == flags and c[2] is not None]
        got = run(probe, list(flags), [c[0] for c in group])
        for (entry, _, want, _), result in zip(group, got):
            if result != want:
                failures.append(f"{entry}: got {result}, want {want}")
    for flags in sorted({tuple(c[1]) for c in cases if c[3] is not None}):
        checked = [c for c in cases if c[3] is not None and tuple(c[1]) == flags]
        values = run(probe, ["--number", *flags], [f"approx({c[0]})" for c in checked])
        for (entry, _, _, want), value in zip(checked, values):
            try:
                re, im = (mpmath.mpf(part) for part in value.split())
            except ValueError:
                failures.append(f"{entry}: no value ({value})")
                continue
            if abs(mpmath.mpc(re, im) - mpmath.mpc(want)) > 1e-12:
                failures.append(f"{entry}: {value}, want {mpmath.nstr(want, 15)}")
    for line in failures:
        print(line)
    print(f"{len(cases)} cases, {len(failures)} failures")
    return 1 if failures else 0


def main(probe):
    return check(probe, CASES)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
