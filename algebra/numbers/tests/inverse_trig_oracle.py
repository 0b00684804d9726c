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
    ("sin⁻¹(2)", [], "ERROR:Non-Real in Calc", None),
    ("cos⁻¹(-3/2)", [], "ERROR:Non-Real in Calc", None),
    ("sin⁻¹(2ⅈ)", ["--complex"], "sinh⁻¹(2)·ⅈ", None),
    ("tan⁻¹(2ⅈ)", ["--complex"], "tanh⁻¹(2)·ⅈ", None),
]


def run(probe, args, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", "--angle", "rad", *args], input=text, capture_output=True, text=True,
                         check=True, timeout=600)
    answers = out.stdout.splitlines()
    if len(answers) != len(lines):
        sys.exit(f"expected {len(lines)} answers, got {len(answers)}")
    return answers


def main(probe):
    failures = []
    for flags in ([], ["--complex"]):
        group = [c for c in CASES if c[1] == flags]
        got = run(probe, flags, [c[0] for c in group])
        for (entry, _, want, _), result in zip(group, got):
            if result != want:
                failures.append(f"{entry}: got {result}, want {want}")
    checked = [c for c in CASES if c[3] is not None]
    values = run(probe, ["--number"], [f"approx({c[0]})" for c in checked])
    for (entry, _, _, want), value in zip(checked, values):
        try:
            re, im = (mpmath.mpf(part) for part in value.split())
        except ValueError:
            failures.append(f"{entry}: no value ({value})")
            continue
        if abs(re - want) > 1e-12 or im != 0:
            failures.append(f"{entry}: {value}, want {mpmath.nstr(want, 15)}")
    for line in failures:
        print(line)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
