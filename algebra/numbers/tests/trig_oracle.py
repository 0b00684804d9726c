"""sin, cos and tan of k·π/d against mpmath, through `qvprobe cas`: for every
denominator of the exact-value table and k from -24 to 24 the result must be
exact (no decimal in it) and its decimal value must agree with mpmath to
1e-12; at the poles of tan the result is the unsigned infinity, which prints
as Undefined. Usage: trig_oracle.py QVPROBE"""
import subprocess
import sys

import mpmath

mpmath.mp.dps = 30


def run(probe, args, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", *args], input=text, capture_output=True, text=True, check=True, timeout=600)
    answers = out.stdout.splitlines()
    if len(answers) != len(lines):
        sys.exit(f"expected {len(lines)} answers, got {len(answers)}")
    return answers


def main(probe):
    cases = []
    for d in (1, 2, 3, 4, 5, 6, 8, 10, 12):
        for k in range(-24, 25):
            for name in ("sin", "cos", "tan"):
                cases.append((name, k, d))
    entries = [f"{name}({k}π/{d})" for name, k, d in cases]
    exact = run(probe, ["--angle", "rad"], entries)
    failures = []
    to_value = []
    for (name, k, d), entry, result in zip(cases, entries, exact):
        pole = name == "tan" and mpmath.mpf(2 * k) / d % 2 == 1
        if pole:
            if result != "Undefined":
                failures.append(f"{entry}: got {result}, want the unsigned infinity")
            continue
        if "." in result or "ᴱ" in result or result.startswith(("ERROR", name)):
            failures.append(f"{entry}: not exact: {result}")
            continue
        to_value.append(((name, k, d), entry, result))
    values = run(probe, ["--angle", "rad", "--number"], [f"approx({r})" for _, _, r in to_value])
    for ((name, k, d), entry, result), value in zip(to_value, values):
        want = getattr(mpmath, name)(k * mpmath.pi / d)
        try:
            re, im = (mpmath.mpf(part) for part in value.split())
        except ValueError:
            failures.append(f"{entry} = {result}: no value ({value})")
            continue
        if abs(re - want) > 1e-12 or im != 0:
            failures.append(f"{entry} = {result}: {value}, want {mpmath.nstr(want, 15)}")
    for line in failures[:20]:
        print(line)
    print(f"{len(cases)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
