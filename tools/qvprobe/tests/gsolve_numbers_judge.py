"""The numbers G-Solve shows, judged against mpmath: every G-Solve command of
Graph & Table chosen from the Analysis menu (the graph picked by the keys;
Distance between two points whose y is typed as sin(30) and cos(60)+0.5),
over a table of function families (a polynomial; cos(x) on the Initial
view; sin(x) and a function called from another graph over the Quick Trig
view, with many extrema in it; a function made by Define in Main; one with
a condition), in each angle unit, Real on a fresh calculator and Complex on
the lived-in state (its Graph & Table functions cleared first), with 7 in x
and 5 in y (which no search may use), on the portrait and the landscape
screen. Each number shown, at the first search and after every Right and
Left step, is compared with the reference the test computes from the same
function and View Window; a number off beyond the display's eight digits is
a failure, and so is a number shown where the reference finds none.

One probe run a family, unit, orientation and mode (four at a time): the
set-up is shared and each command is a case of its own (`qvprobe screen
--cases`).
Usage: gsolve_numbers_judge.py PATH_TO_QVPROBE
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

mpmath.mp.dps = 30
RIGHT, LEFT = "key 609", "key 608"
LIVED_IN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk", "lived_in_states.py")
# Taps on Main's angle-unit field from the fresh Deg: the unit's factor to radians.
UNITS = {"Deg": (0, mpmath.pi / 180), "Gra": (1, mpmath.pi / 200), "Rad": (2, mpmath.mpf(1))}
INITIAL, QUICK_TRIG = "click 3045", "click 3046"


def family(name, texts, analysed, view, define, make, xcal, skip=()):
    """texts: the graph lines typed; analysed: the index of the graph judged
    (the other is the Intersection's partner); make(k) -> (f, f', f'',
    partner) for the unit's factor k to radians, each a function of an mpf
    (f answers None outside its domain)."""
    return dict(name=name, texts=texts, analysed=analysed, view=view, define=define, make=make, xcal=xcal, skip=skip)


sin, cos, mpf = mpmath.sin, mpmath.cos, mpmath.mpf


def trig(a, shift, b):
    """a·sin(k(x - shift)) + b, its derivatives, over the unit k."""
    return lambda k: (lambda x: a * sin(k * (x - shift)) + b, lambda x: a * k * cos(k * (x - shift)),
                      lambda x: -a * k * k * sin(k * (x - shift)))


FAMILIES = [
    family("x^3-2x", ["x^3-2x", "x/2"], 0, INITIAL, False,
           lambda k: (lambda x: x**3 - 2 * x, lambda x: 3 * x**2 - 2, lambda x: 6 * x, lambda x: x / 2), "1"),
    # cos(x) = sin(x + 90 degrees); in Deg and Gra it has one extremum in view.
    family("cos(x)", ["cos(x)", "0.5"], 0, INITIAL, False,
           lambda k: trig(1, -mpmath.pi / 2 / k, 0)(k) + (lambda x: mpf("0.5"),), "0.5"),
    family("sin(x)", ["sin(x)", "0.5"], 0, QUICK_TRIG, False,
           lambda k: trig(1, 0, 0)(k) + (lambda x: mpf("0.5"),), "0.5"),
    family("y1(x)·2+0.5 of y1=cos(x)", ["cos(x)", "y1(x)*2+0.5"], 1, QUICK_TRIG, False,
           lambda k: trig(2, -mpmath.pi / 2 / k, mpf("0.5"))(k) + (lambda x: cos(k * x),), "1"),
    family("f(x-30) of Define f(x)=sin(x)", ["f(x-30)", "f(x)/2"], 0, QUICK_TRIG, True,
           lambda k: trig(1, 30, 0)(k) + (lambda x: sin(k * x) / 2,), "0"),
    # Only x > 0 is in the domain: no root, no local extremum, no inflection,
    # no y-intercept (nothing may be shown for them); fMin's infimum at 0 is
    # not reached, and is not judged.
    family("x^2|x>0", ["x^2|x>0", "2-x"], 0, INITIAL, False,
           lambda k: (lambda x: x**2 if x > 0 else None, lambda x: 2 * x if x > 0 else None,
                      lambda x: mpf(2) if x > 0 else None, lambda x: 2 - x), "1",
           skip=("fMin",)),
]


def sign_changes(g, lo, hi, n=1200):
    """The x in [lo, hi] where g changes sign (refined by bisection), from
    left; points where g is undefined are skipped."""
    xs = [lo + (hi - lo) * i / n for i in range(n + 1)]
    values = [g(x) for x in xs]
    found = []
    for i in range(n):
        a, b, ga, gb = xs[i], xs[i + 1], values[i], values[i + 1]
        if ga is None or gb is None:
            continue
        if ga == 0:
            if i > 0 and values[i - 1] is not None and values[i - 1] * gb < 0:
                found.append(a)
            continue
        if ga * gb < 0:
            for _ in range(110):
                m = (a + b) / 2
                gm = g(m)
                if gm is None:
                    break
                if (gm < 0) == (ga < 0):
                    a, ga = m, gm
                else:
                    b = m
            found.append((a + b) / 2)
    return found


def extrema(d1, lo, hi, sign):
    out = []
    for x in sign_changes(d1, lo, hi):
        before, after = d1(x - mpmath.mpf("1e-8")), d1(x + mpmath.mpf("1e-8"))
        if before is not None and after is not None and sign * before > 0 > sign * after:
            out.append(x)
    return out


def global_extrema(f, d1, lo, hi, sign):
    candidates = sign_changes(d1, lo, hi) + [lo, hi]
    values = [(x, f(x)) for x in candidates if f(x) is not None]
    best = max(sign * v for _, v in values)
    return sorted(x for x, v in values if abs(sign * v - best) <= mpmath.mpf("1e-20") * max(1, abs(best)))


def steps(points):
    """The dumps of a stepping command: the first search, up to two Right
    steps while there are points, then one Left step; the lines and the
    points expected at each dump."""
    lines, want = ["dump"], [points[0]]
    at = 0
    for _ in range(2):
        if at + 1 < len(points):
            at += 1
            lines += [RIGHT, "tick 30", "dump"]
            want.append(points[at])
    if at > 0:
        lines += [LEFT, "tick 30", "dump"]
        want.append(points[at - 1])
    return lines, want


def cases_of(fam, k, lo, hi):
    """(command name, script lines, expected readouts as (field 1, field 2)
    pairs, None for a field not compared) over the view [lo, hi]."""
    f, d1, d2, partner = fam["make"](k)
    c = mpmath.mpf(fam["xcal"])
    pick = ["key 607"] * fam["analysed"] + ["key 13", "tick 30"]
    value = ["click 1002", "tick 30"]
    bounds = ["type 1", "key 13", "type 2"] + value
    stepping = [
        ("Root", ["click 3060", "tick 20"] + pick, lambda: sign_changes(f, lo, hi)),
        ("Max", ["click 3061", "tick 20"] + pick, lambda: extrema(d1, lo, hi, 1)),
        ("Min", ["click 3062", "tick 20"] + pick, lambda: extrema(d1, lo, hi, -1)),
        ("Intersection", ["click 3064", "tick 30"],
         lambda: sign_changes(lambda x: None if f(x) is None else f(x) - partner(x), lo, hi)),
        ("x-Cal", ["click 3067", "tick 20"] + pick + ["type " + fam["xcal"]] + value,
         lambda: sign_changes(lambda x: None if f(x) is None else f(x) - c, lo, hi)),
        ("Inflection", ["click 3072", "tick 20"] + pick + ["tick 30"],
         lambda: [x for x in sign_changes(d2, lo, hi) if f(x) is not None]),
        ("fMax", ["click 3205", "tick 20"] + pick + ["tick 30"], lambda: global_extrema(f, d1, lo, hi, 1)),
        ("fMin", ["click 3206", "tick 20"] + pick + ["tick 30"], lambda: global_extrema(f, d1, lo, hi, -1)),
    ]
    once = [
        ("y-Intercept", ["click 3063", "tick 20"] + pick,
         lambda: [] if f(mpmath.mpf(0)) is None else [(mpmath.mpf(0), f(mpmath.mpf(0)))]),
        ("y-Cal", ["click 3066", "tick 20"] + pick + ["type 1"] + value, lambda: [(mpmath.mpf(1), f(mpmath.mpf(1)))]),
        ("∫dx", ["click 3069", "tick 20"] + pick + bounds, lambda: [(mpmath.quad(f, [1, 2]), None)]),
        ("π∫f(x)²dx", ["click 3074", "tick 20"] + pick + bounds,
         lambda: [(mpmath.pi * mpmath.quad(lambda x: f(x) ** 2, [1, 2]), None)]),
        # Between (1, sin(30)) and (4, cos(60)+0.5), typed in the unit: "D=".
        ("Distance", ["click 3073", "tick 10", "type 1", "key 607", "type sin(30)", "key 607", "type 4", "key 607",
                      "type cos(60)+0.5"] + value,
         lambda: [(mpmath.sqrt(9 + (mpmath.cos(60 * k) + mpmath.mpf("0.5") - mpmath.sin(30 * k)) ** 2), None)]),
    ]
    result = []
    for name, lines, xs in stepping:
        if name in fam["skip"]:
            continue
        points = xs()
        if not points:
            result.append((name, lines + ["dump"], []))
            continue
        dumps, at = steps(points)
        result.append((name, lines + dumps, [(x, f(x)) for x in at]))
    for name, lines, values in once:
        if name not in fam["skip"]:
            result.append((name, lines + ["dump"], values()))
    return result


def view_of(fam, unit, landscape):
    """The x range of the family's View Window: Initial, or Quick Trig in
    the unit; dots from the centre to the edge as the screen gives them,
    each edge rounded to 15 digits as the engine rounds."""
    half = (((528 if landscape else 320) - 11) & ~1) // 2
    dot = {"Deg": "4.5", "Gra": "5", "Rad": "0.078539816339745"}[unit] if fam["view"] == QUICK_TRIG else "0.05"
    with mpmath.workdps(15):
        edge = +(half * mpmath.mpf(dot))
    return -edge, edge


def prefix(fam, unit, landscape, complex_mode, lived_in):
    row = 305 if landscape else 513
    lines = ["launch MAIN"] + ["down 235 %d" % row, "up 235 %d" % row] * UNITS[unit][0]
    if complex_mode:
        lines += ["down 190 %d" % row, "up 190 %d" % row]
    lines += ["type 7⇒x", "key 13", "type 5⇒y", "key 13"]
    if fam["define"]:
        lines += ["type Define f(x)=sin(x)", "key 13"]
    lines += ["dump", "menu", "launch GRAPH"]
    if lived_in:
        # The lived-in editor's functions cleared (Clear All, EXE to confirm).
        lines += ["click 1914", "tick 5", "key 13", "tick 5"]
    for text in fam["texts"]:
        lines += ["type " + text, "key 13"]
    lines += ["tap 3097", "tick 30", fam["view"], "tick 30"]
    return lines


def exact_value(text):
    """A shown number, decimal or exact (the exact mode's Distance is such
    as 3·5037…^(1/2)/2121…), as an mpf; the text where it is neither."""
    t = text.replace("\u2212", "-").replace("\u1d31", "E").replace("\u1d07", "E")
    try:
        return mpmath.mpf(t)
    except ValueError:
        pass
    if not re.fullmatch(r"[0-9·/^()+\-.E]+", t):
        return text
    try:
        return mpmath.mpf(sympy.N(sympy.sympify(t.replace("·", "*").replace("^", "**")), 30))
    except (sympy.SympifyError, TypeError, ValueError):
        return text


def readouts(lines):
    """The (field 1, field 2) numbers of each graph dump (an error box as a
    string), the view's x range and the mode and unit Main's status bar
    shows."""
    shown, view, unit = [], None, None
    for line in lines:
        if line.startswith("status Alg") and unit is None:
            unit = " ".join(line.split()[-2:])
        elif line.startswith("graph kind="):
            shown.append([None, None])
        elif line.startswith("view ") and view is None and shown:
            view = tuple(mpmath.mpf(v) for v in line.split()[1:3])
        elif shown and (line.startswith("field 1 ") or line.startswith("field 2 ")) and "=" in line:
            text = line.split("=", 1)[1].replace("\u2212", "-").replace("\u1d07", "E").replace("\u1d31", "E")
            try:
                shown[-1][int(line.split()[1]) - 1] = mpmath.mpf(text)
            except (ValueError, TypeError):
                shown[-1][int(line.split()[1]) - 1] = text
        elif shown and line.startswith("text D="):
            shown[-1][0] = exact_value(line[7:])
        elif line.startswith("box "):
            shown.append(line)
    return shown, view, unit


def close(got, want):
    """Within the eight digits shown (a unit and a half of the last one)."""
    if not isinstance(got, mpmath.mpf):
        return False
    scale = abs(want) if want != 0 else mpmath.mpf(0)
    tolerance = max(mpmath.mpf("1.5e-7") * scale, mpmath.mpf("1e-9"))
    return abs(got - want) <= tolerance


def judge(probe, fam, unit, k, landscape, complex_mode, state):
    """One probe run (on the state file state when given): the failures and
    the count of numbers compared."""
    where = "%s %s %s %s%s" % (fam["name"], unit, "Cplx" if complex_mode else "Real",
                               "landscape" if landscape else "portrait", " lived-in" if state else "")
    lo, hi = view_of(fam, unit, landscape)
    cases = cases_of(fam, k, lo, hi)
    # Every case names the shared set-up, which the probe runs once.
    scripts = [prefix(fam, unit, landscape, complex_mode, state is not None) + ["--- shared"] + lines
               for _, lines, _ in cases]
    options = (["--landscape"] if landscape else []) + (["--start", state] if state else [])
    outputs = screen_cases(probe, scripts, options)
    if sum(1 for output in outputs if output) != len(cases):
        return ["%s: %d case outputs for %d cases" % (where, len(outputs), len(cases))], 0
    failures, compared = [], 0
    status = "%s %s" % ("Cplx" if complex_mode else "Real", unit)
    for (name, _, want), output in zip(cases, outputs):
        shown, view, shownStatus = readouts(output)
        label = "%s: %s" % (where, name)
        if shownStatus != status:
            failures.append("%s: Main shows %s" % (label, shownStatus))
            continue
        if not want:
            # Nothing to find: an error box, no number.
            compared += 1
            if any(not isinstance(s, str) and any(v is not None for v in s) for s in shown):
                failures.append("%s: shown %s, want nothing found" % (label, fmt(shown)))
            continue
        if view is None or any(abs(v - w) > 1e-12 * abs(w) for v, w in zip(view, (lo, hi))):
            failures.append("%s: the view %s (want %s); shown %s" % (label, view, (lo, hi), fmt(shown)))
            continue
        if len(shown) != len(want):
            failures.append("%s: shown %s, want %s" % (label, fmt(shown), fmt(want)))
            continue
        for got, pair in zip(shown, want):
            compared += sum(1 for w in pair if w is not None)
            if isinstance(got, str) or any(w is not None and not close(g, w) for g, w in zip(got, pair)):
                failures.append("%s: shown %s, want %s" % (label, fmt([got]), fmt([pair])))
    return failures, compared


def main():
    probe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        # Real on a fresh calculator, Complex on the lived-in state (stored
        # items of every kind, every application's documents).
        subprocess.run([sys.executable, LIVED_IN, "--probe", probe, "--out", work], check=True, capture_output=True)
        lived_in = os.path.join(work, "lived_in.qvz")
        runs = [(fam, unit, k, landscape, complex_mode, lived_in if complex_mode else None) for fam in FAMILIES
                for unit, (_, k) in UNITS.items() for landscape in (False, True) for complex_mode in (False, True)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda r: judge(probe, *r), runs))
    failures = [f for fs, _ in results for f in fs]
    summary = "%d numbers compared in %d runs" % (sum(c for _, c in results), len(runs))
    if failures:
        sys.exit("\n".join(failures) + "\n%d failures; %s" % (len(failures), summary))
    print("ok: " + summary)


def fmt(values):
    def one(v):
        if isinstance(v, str):
            return v
        return "(" + ", ".join("-" if w is None else mpmath.nstr(w, 10) for w in v) + ")"
    return "[" + ", ".join(one(v) for v in values) + "]"


if __name__ == "__main__":
    main()
