"""The statistics wizards (the list editor's and the Spreadsheet's) run their
own calculation in landscape as in portrait, and a discrete inverse
distribution's rounding rows show their whole "prob-0.1" label.

- Inv. Distribution's Inverse Normal CD (centre tail, prob 0.7) gives the
  two bounds of the standard normal's central 0.7, in the Statistics
  application and beside a sheet, in both orientations.
- Inverse Poisson CD (0.7, λ 3.2) and Inverse Geo CD (0.5, 0.15) give the
  least x whose cumulative probability reaches prob, and below the
  separator the x of prob - 0.1; the label "prob-0.1" is drawn whole (its
  text ends inside its prompt, not cut at the prompt's edge).
- A line a user runs in Main keeps the refusal in landscape: the same
  command typed there answers "Change to vertical view".
References: Python's statistics.NormalDist and the distributions' sums.
"""
import math
import os
import sys
import tempfile
from statistics import NormalDist

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402

ORIENTATIONS = (("portrait", []), ("landscape", ["--landscape"]))
# The wizard's calculation drop-down opened from its arrow; Down N times
# from Inverse Normal CD chooses the Nth distribution after it.
CHOOSE = ["click 3211", "tick 2", "down 292 132", "up 292 132"]


def poisson_inverse(p, lam):
    k, total = 0, math.exp(-lam)
    while total < p:
        k += 1
        total += math.exp(-lam) * lam ** k / math.factorial(k)
    return k


def geometric_inverse(p, q):
    k = 1
    while 1 - (1 - q) ** k < p:
        k += 1
    return k


def inverse_normal_case(app):
    script = ["launch " + app, "click 3211", "tick 2", "tap 502", "tick 2", "settext 2 0.7", "tap 502", "tick 2", "dump"]
    bound = NormalDist().inv_cdf(0.85)
    return script, {"x₁InvN": bound, "x₂InvN": -bound}


def discrete_case(downs, p, second, inverse):
    script = (["launch STAT"] + CHOOSE + ["key 607"] * downs +
              ["key 13", "tap 502", "settext 1 %s" % p, "settext 2 %s" % second, "tap 502", "dump",
               "dump controls Z", "snapshot s.png"])
    return script, {"xInv": inverse(p, second), "*xInv": inverse(round(p - 0.1, 10), second)}


CASES = [
    ("Statistics Inverse Normal CD",) + inverse_normal_case("STAT"),
    ("Spreadsheet Inverse Normal CD",) + inverse_normal_case("SHEET"),
    ("Inverse Poisson CD",) + discrete_case(5, 0.7, 3.2, poisson_inverse),
    ("Inverse Geo CD",) + discrete_case(6, 0.5, 0.15, geometric_inverse),
]


def rows_of(lines):
    rows = {}
    for line in lines:
        parts = line.split(" ")
        if parts[0] == "row" and len(parts) >= 4:
            rows[parts[2]] = parts[3]
    return rows


def label_cut(work, lines):
    """Why the "prob-0.1" label is not drawn whole, or None."""
    prompts = [p for p in (line.split(" ") for line in lines) if p[0] == "control" and p[2] == "prompt" and p[-1] == "prob-0.1"]
    if not prompts:
        return "no prob-0.1 label listed"
    left, top, right, bottom = (int(v) for v in prompts[0][3:7])
    _, _, pixels = read_png(os.path.join(work, "s.png"))
    inked = [x for y in range(top, bottom + 1) for x in range(left, right + 1) if sum(pixels[y][x]) < 384]
    if not inked:
        return "the label draws nothing"
    if max(inked) >= right - 1:
        return "its text runs to the prompt's right edge (%d of %d..%d): cut" % (max(inked), left, right)
    return None


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, options in ORIENTATIONS:
            for what, script, expected in CASES:
                lines = screen(qvprobe, script, work, options=options)
                rows = rows_of(lines)
                for label, want in expected.items():
                    got = rows.get(label)
                    try:
                        good = got is not None and abs(float(got) - want) <= 1e-6 * max(1, abs(want))
                    except ValueError:
                        good = False
                    if not good:
                        failures.append("%s %s: %s is %s, not %s\n%s" % (name, what, label, got, want, "\n".join(lines)))
                if "prob-0.1" in rows:
                    why = label_cut(work, lines)
                    if why:
                        failures.append("%s %s: prob-0.1 %s" % (name, what, why))
                elif "*xInv" in expected:
                    failures.append("%s %s: no prob-0.1 row" % (name, what))
        lines = screen(qvprobe, ["launch MAIN", "type InvPoissonCD 0.7,3.2", "key 13", "dump"], work,
                       options=["--landscape"])
        if "box ERROR!: Change to vertical view" not in lines:
            failures.append("Main in landscape ran the command:\n" + "\n".join(lines))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
