"""The numbers Conics' G-Solve shows, judged against mpmath: every G-Solve
command the conics graph window enables, chosen from its Analysis menu, over
a table of conics (two parabolas, a circle, an ellipse and a hyperbola with
their axes along x and y, an ellipse turned by the x·y term, a hyperbola
turned by a quarter right angle), in each angle unit, Real on a fresh
calculator and Complex on the lived-in state (its conics cleared first),
with 7 in x and 5 in y (which no command may use), on the portrait and the
landscape screen. Points (xc, yc) are judged at the first result and after
every Right step until the results wrap round, and after a Left step; the
values (e=, r=, L=) and lines (the directrix, the axis of symmetry, the
asymptotes) once. The reference is the conic's geometry computed here from
its coefficients: a number off beyond the display's eight digits is a
failure, and so is a result the reference does not have.

One probe run a conic, unit, orientation and mode (four at a time): the
set-up is shared and each command is a case of its own (`qvprobe screen
--cases`).
Usage: conics_numbers_judge.py PATH_TO_QVPROBE
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

mpmath.mp.dps = 30
mpf = mpmath.mpf
RIGHT, LEFT = "key 609", "key 608"
LIVED_IN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk", "lived_in_states.py")
# Taps on Main's angle-unit field from the fresh Deg.
UNITS = {"Deg": 0, "Gra": 1, "Rad": 2}
# (typed equation, its A, B, C, D, E, F of A·x²+B·x·y+C·y²+D·x+E·y+F=0).
CONICS = [
    ("y=x^2-1", (1, 0, 0, 0, -1, -1)),
    ("x=2(y-1)^2+3", (0, 0, -2, 1, 4, -5)),
    ("(x-1)^2+(y-2)^2=4", (1, 0, 1, -2, -4, 1)),
    ("(x-1)^2/4+(y+2)^2/9=1", (mpf(1) / 4, 0, mpf(1) / 9, -mpf(1) / 2, mpf(4) / 9, mpf(1) / 4 + mpf(4) / 9 - 1)),
    ("x^2/4-(y-1)^2/9=1", (mpf(1) / 4, 0, -mpf(1) / 9, 0, mpf(2) / 9, -mpf(1) / 9 - 1)),
    ("x^2+x*y+2y^2=4", (1, 1, 2, 0, 0, -4)),
    ("x^2+4x*y+y^2=2", (1, 4, 1, 0, 0, -2)),
]
CAL_VALUE = "2"
POINTS = {3063: "y-Intercept", 3077: "x-Intercept", 3066: "y-Cal", 3067: "x-Cal", 3081: "Center", 3085: "Vertex",
          3086: "Focus"}
VALUES = {3078: "e", 3080: "r", 3082: "L"}
LINES = {3079: "Asymptotes", 3083: "Symmetry", 3084: "Directrix"}


def roots(a, b, c):
    """The real roots of a·t²+b·t+c=0 (a linear equation where a is 0)."""
    if a == 0:
        return [] if b == 0 else [-c / b]
    d = b * b - 4 * a * c
    # A double root (the coefficients are rounded at 30 digits).
    if abs(d) < mpf("1e-25") * max(b * b, abs(4 * a * c), 1):
        return [-b / (2 * a)]
    if d < 0:
        return []
    return [(-b - mpmath.sqrt(d)) / (2 * a), (-b + mpmath.sqrt(d)) / (2 * a)]


def line(point, direction):
    """A line through point along direction: ("y", slope, intercept) or
    ("x", c) for an upright one."""
    (x0, y0), (dx, dy) = point, direction
    if abs(dx) < mpf("1e-20"):
        return ("x", x0)
    return ("y", dy / dx, y0 - dy / dx * x0)


def features(coefficients):
    """{command: expected results}: points as (x, y) lists, values as
    numbers, lines as line() tuples."""
    A, B, C, D, E, F = (mpf(c) for c in coefficients)
    want = {
        3063: [(mpf(0), y) for y in roots(C, E, F)],
        3077: [(x, mpf(0)) for x in roots(A, D, F)],
        3066: [(mpf(CAL_VALUE), y) for y in roots(C, B * 2 + E, A * 4 + D * 2 + F)],
        3067: [(x, mpf(CAL_VALUE)) for x in roots(A, B * 2 + D, C * 4 + E * 2 + F)],
    }
    if B * B - 4 * A * C == 0:
        # A parabola along x or y: t = a·s² + b·s + c.
        upright = C == 0
        a, b, c = ((-A / E, -D / E, -F / E) if upright else (-C / D, -E / D, -F / D))
        h = -b / (2 * a)
        k = c - b * b / (4 * a)
        p = 1 / (4 * a)
        flip = (lambda s, t: (s, t)) if upright else (lambda s, t: (t, s))
        want[3085] = [flip(h, k)]
        want[3086] = [flip(h, k + p)]
        want[3084] = [("y", mpf(0), k - p) if upright else ("x", k - p)]
        want[3083] = [("x", h) if upright else ("y", mpf(0), h)]
        want[3082] = abs(1 / a)
        want[3078] = mpf(1)
        return want
    centre = tuple(mpmath.lu_solve(mpmath.matrix([[2 * A, B], [B, 2 * C]]), mpmath.matrix([-D, -E])))
    x0, y0 = centre
    f0 = A * x0 * x0 + B * x0 * y0 + C * y0 * y0 + D * x0 + E * y0 + F
    eigen, vectors = mpmath.eigsy(mpmath.matrix([[A, B / 2], [B / 2, C]]))
    axes = [(eigen[i], (vectors[0, i], vectors[1, i])) for i in range(2)]
    want[3081] = [centre]

    def along(u, t):
        return (x0 + t * u[0], y0 + t * u[1])

    if B * B - 4 * A * C < 0:
        semi = sorted(((mpmath.sqrt(-f0 / lam), u) for lam, u in axes), key=lambda s: s[0], reverse=True)
        (major, um), (minor, un) = semi
        if abs(major - minor) < mpf("1e-20"):
            want[3080] = major
            return want
        c = mpmath.sqrt(major * major - minor * minor)
        want[3086] = [along(um, c), along(um, -c)]
        want[3085] = [along(um, major), along(um, -major), along(un, minor), along(un, -minor)]
        want[3078] = c / major
        return want
    (lt, ut), (lo, uo) = axes if -f0 / axes[0][0] > 0 else axes[::-1]
    a, b = mpmath.sqrt(-f0 / lt), mpmath.sqrt(f0 / lo)
    c = mpmath.sqrt(a * a + b * b)
    want[3086] = [along(ut, c), along(ut, -c)]
    want[3085] = [along(ut, a), along(ut, -a)]
    want[3078] = c / a
    want[3079] = [line(centre, (a * ut[0] + s * b * uo[0], a * ut[1] + s * b * uo[1])) for s in (1, -1)]
    return want


def prefix(equation, unit, landscape, complex_mode, lived_in):
    row = 305 if landscape else 513
    lines = ["launch MAIN"] + ["down 235 %d" % row, "up 235 %d" % row] * UNITS[unit]
    if complex_mode:
        lines += ["down 190 %d" % row, "up 190 %d" % row]
    lines += ["type 7⇒x", "key 13", "type 5⇒y", "key 13", "dump", "menu", "launch CONICS"]
    if lived_in:
        lines += ["click 3158", "tick 5", "key 13", "tick 5"]
    return lines + ["type " + equation, "key 13", "click 3098", "tick 10"]


def enabled_commands(probe, work, equation, landscape):
    """The G-Solve commands the graph window's menu enables for the conic."""
    script = prefix(equation, "Deg", landscape, False, False) + ["dump controls"]
    run = subprocess.run([probe, "screen"] + (["--landscape"] if landscape else []), input="\n".join(script) + "\n",
                         capture_output=True, text=True, cwd=work, timeout=120)
    return {int(line.split()[1]) for line in run.stdout.splitlines()
            if line.startswith("menuitem ") and " enabled " in line and "G-Solve>" in line}


def case_lines(command, results):
    lines = ["click %d" % command, "tick 10"]
    if command in (3066, 3067):
        lines += ["type " + CAL_VALUE, "click 1002", "tick 10"]
    lines.append("dump")
    if command in POINTS and len(results) > 1:
        lines += [RIGHT, "tick 5", "dump"] * len(results) + [LEFT, "tick 5", "dump"]
    return lines


def number(text):
    t = text.replace("\u2212", "-").replace("\u1d31", "E").replace("\u1d07", "E")
    try:
        return mpf(t)
    except ValueError:
        return None


def shown_lines(text):
    """The line texts of "y=…,y=…" as line() tuples (None where one does not
    read as a line)."""
    result = []
    for part in text.split(","):
        name, _, expr = part.partition("=")
        expr = (expr.replace("·", "*").replace("^", "**").replace("\u2212", "-").replace("√", "sqrt")
                .replace("π", "pi").replace("\u1d07", "E").replace("\u1d31", "E"))
        try:
            tree = sympy.sympify(expr, locals={"x": sympy.Symbol("x")})
            at = [mpf(sympy.N(tree.subs(sympy.Symbol("x"), v), 30)) for v in (0, 1)]
        except (sympy.SympifyError, TypeError, ValueError):
            return None
        result.append(("x", at[0]) if name == "x" else ("y", at[1] - at[0], at[0]) if name == "y" else None)
    return result


def readouts(lines):
    """Each dump's shown (xc, yc) point, first field and message text, the
    unit and mode Main showed, and any error box."""
    shown, unit = [], None
    for line in lines:
        if line.startswith("status Alg") and unit is None:
            unit = " ".join(line.split()[-2:])
        elif line.startswith("graph kind="):
            shown.append({})
        elif shown and line.startswith("field ") and "=" in line:
            name, _, value = line.split(" ", 2)[2].partition("=")
            shown[-1][name] = value
        elif shown and line.startswith("text "):
            shown[-1]["text"] = line[5:]
        elif line.startswith("box "):
            shown.append({"box": line[4:]})
    return shown, unit


def close(got, want):
    """Within the eight digits shown (a unit and a half of the last one)."""
    if got is None:
        return False
    tolerance = max(mpf("1.5e-7") * abs(want), mpf("1e-9"))
    return abs(got - want) <= tolerance


def same_line(got, want):
    if got is None or got[0] != want[0]:
        return False
    return all(close(g, w) for g, w in zip(got[1:], want[1:]))


def judge_case(command, want, shown):
    """The failure text of one command's dumps, or None."""
    if command in POINTS:
        if not want:
            return None if all("xc" not in s for s in shown) else "shown %s, want nothing found" % shown
        points = [(number(s.get("xc", "")), number(s.get("yc", ""))) for s in shown]
        n = len(want)
        first = points[:n]
        left = set()
        for got in first:
            match = [i for i, w in enumerate(want) if close(got[0], w[0]) and close(got[1], w[1])]
            if not match:
                return "shown %s, not one of %s" % (fmt(got), [fmt(w) for w in want])
            left.add(match[0])
        if len(left) != n:
            return "shown %s, want each of %s" % ([fmt(p) for p in first], [fmt(w) for w in want])
        if n > 1 and (points[n] != points[0] or points[n + 1] != points[n - 1]):
            return "Right then Left show %s after %s" % ([fmt(p) for p in points[n:]], [fmt(p) for p in first])
        return None
    if command in VALUES:
        got = number(shown[0].get(VALUES[command], "")) if shown else None
        return None if close(got, want) else "shown %s, want %s" % (shown, mpmath.nstr(want, 10))
    text = shown[0].get("text", "") if shown else ""
    got = shown_lines(text)
    if got is None or len(got) != len(want):
        return "shown %r, want %s" % (text, want)
    for w in want:
        if not any(same_line(g, w) for g in got):
            return "shown %r, want %s" % (text, [tuple(mpmath.nstr(v, 10) if not isinstance(v, str) else v
                                                      for v in t) for t in want])
    return None


def judge(probe, equation, coefficients, commands, unit, landscape, complex_mode, state):
    where = "%s %s %s %s" % (equation, unit, "Cplx" if complex_mode else "Real", "landscape" if landscape else "portrait")
    want = features(coefficients)
    cases = sorted(commands)
    missing = sorted(c for c in want if c not in commands and not (c in POINTS and not want[c]))
    failures = ["%s: command %d not enabled" % (where, c) for c in missing]
    failures += ["%s: command %d enabled without a reference" % (where, c) for c in cases if c not in want]
    cases = [c for c in cases if c in want]
    # Every case names the shared set-up, which the probe runs once.
    scripts = [prefix(equation, unit, landscape, complex_mode, state is not None) + ["--- shared"] +
               case_lines(c, want[c]) for c in cases]
    options = (["--landscape"] if landscape else []) + (["--start", state] if state else [])
    outputs = screen_cases(probe, scripts, options)
    status = "%s %s" % ("Cplx" if complex_mode else "Real", unit)
    compared = 0
    for c, output in zip(cases, outputs):
        shown, shown_status = readouts(output)
        label = "%s: %d" % (where, c)
        if shown_status != status:
            failures.append("%s: Main shows %s" % (label, shown_status))
            continue
        compared += 1
        failure = judge_case(c, want[c], shown)
        if failure:
            failures.append("%s: %s" % (label, failure))
    return failures, compared


def fmt(point):
    return "(" + ", ".join("-" if v is None else mpmath.nstr(v, 10) for v in point) + ")"


def main():
    probe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([sys.executable, LIVED_IN, "--probe", probe, "--out", work], check=True, capture_output=True)
        lived_in = os.path.join(work, "lived_in.qvz")
        enabled = {(eq, landscape): enabled_commands(probe, work, eq, landscape)
                   for eq, _ in CONICS for landscape in (False, True)}
        runs = [(eq, co, enabled[(eq, landscape)], unit, landscape, complex_mode, lived_in if complex_mode else None)
                for eq, co in CONICS for unit in UNITS for landscape in (False, True) for complex_mode in (False, True)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda r: judge(probe, *r), runs))
    failures = [f for fs, _ in results for f in fs]
    summary = "%d commands judged in %d runs" % (sum(c for _, c in results), len(runs))
    if failures:
        sys.exit("\n".join(failures) + "\n%d failures; %s" % (len(failures), summary))
    print("ok: " + summary)


if __name__ == "__main__":
    main()
