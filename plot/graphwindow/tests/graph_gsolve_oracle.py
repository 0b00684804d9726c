#!/usr/bin/env python3
"""G-Solve's roots and extrema against sympy.

Forty graphs, polynomial, trigonometric (radian) and rational, each on a
random View Window (centre and xdot chosen, the window 308 columns wide):
stepping right from the left edge (engine solve 3060, then 609 until "Not
Found"), every real root sympy's nsolve (30 digits, started at the sign
changes of a fine grid) puts inside the window and more than two columns
from its edges must be among the roots found, to 1E-10 relative (absolute
at 0); the same for the maxima (3061) and minima (3062) against the roots
of the derivative, to 1E-5: the extremum search takes a candidate rounded
to 6 or 11 digits when the symmetric slope there is exactly 0, and with 15
digits a graph is that flat within a few 1E-6 of its extremum. The
intersections (3064) with a line drawn as graph 2 against the roots of the
difference, to 1E-10; the inflections (3072, through the kernel) against
sympy's solveset of the second derivative inside the window where its sign
changes, to 1E-10. The reference's points are kept in
data/graph_gsolve_oracle_answers.json (written anew with QV_ORACLE_KEEP_ANSWERS=1).

Usage: graph_gsolve_oracle.py QVPROBE
"""
import functools
import os
import random
import re
import sys

import mpmath
import sympy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from screen_cases import run_cases  # noqa: E402

sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

X = sympy.Symbol("x")
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
COUNT = max(8, int(40 * SCALE))
GRID = 2000


def graphs(rng):
    """(calculator text, sympy expression) pairs."""
    out = []
    while len(out) < COUNT:
        kind = len(out) % 3
        if kind == 0:
            roots = sorted(rng.sample(range(-25, 26), 3))
            a, b, c = (r / 10 for r in roots)
            text = "(x-(%s))(x-(%s))(x-(%s))" % (a, b, c)
            expr = (X - sympy.Rational(roots[0], 10)) * (X - sympy.Rational(roots[1], 10)) * \
                (X - sympy.Rational(roots[2], 10))
        elif kind == 1:
            k, c = rng.choice([1, 2, 3]), rng.choice([0, 1, 3, -2]) / 10
            text = "sin(%dx)-(%s)" % (k, c)
            expr = sympy.sin(k * X) - sympy.Rational(int(c * 10), 10)
        else:
            a, b = rng.choice([-15, -5, 5, 12]) / 10, rng.choice([-20, 20, 30]) / 10
            text = "(x^2-(%s))/(x^2+1)+(%s)x" % (a, b / 10)
            expr = (X ** 2 - sympy.Rational(int(a * 10), 10)) / (X ** 2 + 1) + sympy.Rational(int(b * 10), 100) * X
        out.append((text, expr))
    return out


@functools.lru_cache(maxsize=None)
def in_doubles(expr):
    return sympy.lambdify(X, expr, "math")


@functools.lru_cache(maxsize=None)
def in_mpmath(expr):
    """expr as nsolve lambdifies it (None when it is not a function of x alone)."""
    return sympy.lambdify(X, expr, ["mpmath"]) if expr.free_symbols == {X} else None


def bisect(expr, bracket):
    """sympy.nsolve(expr, X, bracket, solver="bisect", prec=30), with expr
    lambdified once (nsolve lambdifies it on every call)."""
    f = in_mpmath(expr)
    if f is None:
        raise ValueError("expected a one-dimensional and numerical function")
    with mpmath.workdps(30):
        return sympy.sympify(mpmath.findroot(f, bracket, solver="bisect"))


# The references are pure functions of their arguments, and a graph's slope
# serves its maxima and its minima: each is computed once for its arguments
# (typed: a float bound and an exact one of the same value stay apart); the
# lists they return are only read.
@functools.lru_cache(maxsize=None, typed=True)
def real_roots(expr, low, high):
    # The grid only brackets the sign changes (nsolve refines each to 30
    # digits), so it is evaluated in doubles: mpmath at its default 15
    # digits gave the same signs at ten times the cost.
    f = in_doubles(expr)
    roots, step = [], (high - low) / GRID
    previous = f(low)
    for i in range(1, GRID + 1):
        x = low + i * step
        value = f(x)
        if previous == 0 or (previous < 0) != (value < 0):
            try:
                r = bisect(expr, (x - step, x))
            except (ValueError, ZeroDivisionError):
                r = None
            if r is not None and low < r < high and all(abs(r - q) > step for q in roots):
                roots.append(r)
        previous = value
    return roots


def window_bounds(window):
    centre, dot = window
    return centre - 154 * dot, centre + 154 * dot


def steps_script(window, text, command, second=None):
    """Stepping right from the left edge with the command: the lines that
    draw the graph (shared by the commands on one graph; none with a second
    graph) and the steps."""
    dot = window[1]
    xmin, xmax = window_bounds(window)
    lines = ["key 13", "setup 2 1"]
    for name, value in (("xdot", dot), ("xmin", xmin), ("xmax", xmax)):
        lines += ["type %r\u21d2%s" % (round(value, 10), name), "key 13"]
    lines += ["graphfn 1 3123 0x633F " + text]
    if second is not None:
        lines += ["graphfn 2 3123 0xF986 " + second]
    lines += ["signal 2301 204"]
    steps = ["engine solve %d 1" % command, "dump"] + ["engine solve %d 1 609" % command, "dump"] * 12
    return ([], lines + steps) if second is not None else (lines, steps)


def steps_found(output):
    """The points of the steps that found one (code 0)."""
    found, last, code = [], None, None
    for line in output:
        if line.startswith("code="):
            code = line
        if line.startswith("point ") and code == "code=0":
            x = sympy.Float(line.split()[1], 30)
            if last is None or x != last:
                found.append(x)
            last = x
    return found


@functools.lru_cache(maxsize=None, typed=True)
def inflections(second, low, high):
    """Real zeros of the second derivative inside (low, high) where it changes sign."""
    points = sympy.solveset(second, X, sympy.Interval.open(low, high))
    if not isinstance(points, sympy.FiniteSet):
        return []
    out = []
    for r in points:
        r = sympy.N(r, 30)
        h = sympy.Float("1E-6", 30) * max(1, abs(r))
        below, above = sympy.N(second.subs(X, r - h), 30), sympy.N(second.subs(X, r + h), 30)
        if (below < 0 < above) or (above < 0 < below):
            out.append(r)
    return out


def matched(want, found, tolerance):
    # Absolute at 0 (nsolve leaves a residue of 1E-33 there).
    scale = abs(want) if abs(want) > 1e-20 else 1
    return any(abs(g - want) <= tolerance * scale for g in found)


# The fixed table on the initial View Window ([-7.7, 7.7], 308 columns):
# each result to one x step, the results that snap exactly (-1, 0, 1) equal.
STEP = sympy.Rational(154, 10) / 308
TABLE = [("x^2-1", X ** 2 - 1), ("sin(x)", sympy.sin(X)), ("x^3-x", X ** 3 - X), ("exp(x)-2", sympy.exp(X) - 2),
         ("1/x", 1 / X), ("abs(x)-1", sympy.Abs(X) - 1)]
PAIRS = [("x^2-1", "x+1", X ** 2 - 1 - (X + 1)), ("sin(x)", "0.5", sympy.sin(X) - sympy.Rational(1, 2)),
         ("abs(x)-1", "x/2", sympy.Abs(X) - 1 - X / 2), ("exp(x)-2", "x^3-x", sympy.exp(X) - 2 - X ** 3 + X)]
BOUNDS = [(-1, 2), (sympy.Rational(1, 2), 3)]


@functools.lru_cache(maxsize=None, typed=True)
def solutions(expr, low, high):
    """sympy's real solutions inside (low, high), as 30-digit numbers."""
    points = sympy.solveset(expr, X, sympy.Interval.open(low, high))
    if points is sympy.S.EmptySet:
        return []
    if not isinstance(points, sympy.FiniteSet):
        return [r for r in real_roots(expr, float(low), float(high)) if abs(sympy.N(expr.subs(X, r), 30)) < 1e-20]
    return sorted(sympy.N(r, 30) for r in points)


def extrema(expr, sign, low, high):
    """The x of the maxima (sign -1) or minima (1): where the slope changes
    sign that way (the corner of |x| included)."""
    out = []
    real = sympy.Symbol("x", real=True)  # |x| has the slope sign(x)
    slope = sympy.diff(expr.subs(X, real), real).subs(real, X)
    for r in solutions(slope, low, high):
        h = sympy.Float("1E-6", 30)
        left, right = sympy.N(slope.subs(X, r - h), 30), sympy.N(slope.subs(X, r + h), 30)
        if sign * left < 0 < sign * right:
            out.append(sympy.N(r, 30))
    return out


@functools.lru_cache(maxsize=None, typed=True)
def exact(value):
    return sympy.nsimplify(value)


FLOAT_SREPR = re.compile(r"Float\('([^']*)', precision=(\d+)\)")


def from_srepr(text):
    """sympy.sympify(text) for an srepr string, a Float's without the parser."""
    match = FLOAT_SREPR.fullmatch(text)
    return sympy.Float(match[1], precision=int(match[2])) if match else sympy.sympify(text)


def kept_points(answers, key, compute):
    """The reference's points under key: kept as sympy.srepr strings, which
    give back the 30-digit numbers bit for bit."""
    return [from_srepr(p) for p in answers.get(key, lambda: [sympy.srepr(p) for p in compute()])]


def table_scripts():
    """The probe scripts of the fixed table, in the order check_table reads
    their outputs."""
    scripts = []
    for text, expr in TABLE:
        for command in (3060, 3061, 3062) if expr.has(sympy.Abs) else (3060, 3061, 3062, 3072):
            scripts.append(steps_script((0, 0.05), text, command))
    for first, second, _ in PAIRS:
        scripts.append(steps_script((0, 0.05), first, 3064, second))
    for text, _ in TABLE:
        for a, b in BOUNDS:
            if a < 0 < b and text == "1/x":
                continue  # across the pole
            scripts.append((["key 13", "setup 2 1", "graphfn 1 3123 0x633F " + text, "signal 2301 204"],
                            ["engine integral 3069 1 %s %s" % (sympy.N(a, 12), sympy.N(b, 12)), "dump",
                             "engine integral 3074 1 %s %s" % (sympy.N(a, 12), sympy.N(b, 12)), "dump"]))
    return scripts


def check_table(outputs, answers):
    """(checked, failures) of the fixed table from the outputs of its scripts."""
    outputs = iter(outputs)
    failures, checked = [], 0
    low, high = sympy.Rational(-77, 10) + 2 * STEP, sympy.Rational(77, 10) - 2 * STEP

    def compare(label, wanted, found):
        nonlocal checked
        for w in wanted:
            checked += 1
            # The cheap tests first: nsimplify only for a float integer in [-1, 1].
            exact_w = abs(w) <= 1 and float(w).is_integer() and w == sympy.Integer(sympy.nsimplify(w))
            if exact_w and not any(g == w for g in found):
                failures.append("%s: %s not exactly among %s" % (label, w, found))
            elif not any(abs(g - w) <= STEP for g in found):
                failures.append("%s: %s not among %s" % (label, sympy.N(w, 15), found))
        for g in found:
            # Nothing found where sympy has no result (the pole of 1/x).
            if low < g < high and not any(abs(g - w) <= STEP for w in wanted):
                checked += 1
                failures.append("%s: %s found, sympy has %s" % (label, g, wanted))

    def wanted(label, compute):
        return kept_points(answers, "%s on (%s, %s)" % (label, low, high), compute)

    for text, expr in TABLE:
        compare(text + " Root", wanted(text + " Root", lambda: solutions(expr, low, high)),
                steps_found(next(outputs)))
        compare(text + " Max", wanted(text + " Max", lambda: extrema(expr, -1, low, high)),
                steps_found(next(outputs)))
        compare(text + " Min", wanted(text + " Min", lambda: extrema(expr, 1, low, high)),
                steps_found(next(outputs)))
        if not expr.has(sympy.Abs):
            compare(text + " Inflection",
                    wanted(text + " Inflection", lambda: inflections(sympy.diff(expr, X, 2), low, high)),
                    steps_found(next(outputs)))
    for first, second, difference in PAIRS:
        label = first + " with " + second
        compare(label, wanted(label, lambda: solutions(difference, low, high)), steps_found(next(outputs)))
    # ∫dx and π∫f(x)²dx between typed bounds against mpmath.quad.
    for text, expr in TABLE:
        f = sympy.lambdify(X, expr, "mpmath")
        for a, b in BOUNDS:
            if a < 0 < b and text == "1/x":
                continue  # across the pole
            out = next(outputs)
            areas = [l.split()[1] for l in out if l.startswith("area ")]
            solids = [l.split("=", 1)[1] for l in out if l.startswith("field 1 ") and "=" in l]

            def quads():
                with mpmath.workdps(30):
                    want = mpmath.quad(f, [a, 0, b] if a < 0 < b else [a, b])
                    want_solid = mpmath.pi * mpmath.quad(lambda t: f(t) ** 2, [a, 0, b] if a < 0 < b else [a, b])
                    return [sympy.Float(want), sympy.Float(want_solid)]

            areas_wanted = kept_points(answers, "%s dx, pi f^2 dx on [%s, %s]" % (text, a, b), quads)
            with mpmath.workdps(30):
                want, want_solid = (mpmath.mpf(w) for w in areas_wanted)
            for label, got, w, digits in (("dx", areas[0] if areas else None, want, 1e-9),
                                          ("pi f^2 dx", solids[-1] if solids else None, want_solid, 1e-8)):
                checked += 1
                if got is None or abs(mpmath.mpf(got) - w) > digits * max(1, abs(w)):
                    failures.append("%s %s on [%s, %s]: %s, mpmath %s" % (text, label, a, b, got,
                                                                          mpmath.nstr(w, 15)))
    return checked, failures


COMMANDS = (3060, 3061, 3062, 3064, 3072)
# The order of a graph's scripts: the four on the graph alone next to each
# other (they share its drawing), the intersection with the line last.
RUN_ORDER = (3060, 3061, 3062, 3072, 3064)


def random_cases():
    """(text, expr, window, line text, line) of each random graph, drawn from
    the seeded generator."""
    rng = random.Random(120)
    cases = []
    for text, expr in graphs(rng):
        window = (rng.choice([-1.5, -0.5, 0, 0.7, 1.2]), rng.choice([0.01, 0.015, 0.02]))
        slope, offset = rng.choice([-0.5, 0.25, 0.6]), rng.choice([-0.2, 0, 0.3])
        line_text, line = "(%s)x+(%s)" % (slope, offset), exact(slope) * X + exact(offset)
        cases.append((text, expr, window, line_text, line))
    return cases


def main():
    probe = sys.argv[1]
    table = table_scripts()
    cases = random_cases()
    # Every probe script of the test, run by one probe.
    scripts = table + [steps_script(window, text, command, line_text if command == 3064 else None)
                       for text, _, window, line_text, _ in cases for command in RUN_ORDER]
    outputs = run_cases(probe, scripts)
    answers = KeptAnswers.beside(__file__)
    checked_table, failures_table = check_table(outputs[:len(table)], answers)
    outputs = iter(outputs[len(table):])
    failures, checked, tally = failures_table, checked_table, {"table": checked_table}
    for text, expr, window, line_text, line in cases:
        xmin, xmax = window_bounds(window)
        graph_outputs = {command: next(outputs) for command in RUN_ORDER}
        for command in COMMANDS:
            found = steps_found(graph_outputs[command])
            margin = 2 * window[1]
            low, high = xmin + margin, xmax - margin

            def reference():
                if command == 3060:
                    return real_roots(expr, low, high)
                if command == 3064:
                    return real_roots(expr - line, low, high)
                second = sympy.diff(expr, X, 2)
                if command == 3072:
                    return inflections(second, low, high)
                sign = -1 if command == 3061 else 1
                return [r for r in real_roots(sympy.diff(expr, X), low, high) if sign * second.subs(X, r) > 0]

            graph = text + " with " + line_text if command == 3064 else text
            wanted = kept_points(answers, "%d %s on (%r, %r)" % (command, graph, low, high), reference)
            for w in wanted:
                checked += 1
                tally[command] = tally.get(command, 0) + 1
                if not matched(w, found, 1e-5 if command in (3061, 3062) else 1e-10):
                    failures.append("%s %d on [%s, %s]: %s not among %s" % (text, command, xmin, xmax,
                                                                          sympy.N(w, 15), found))
    answers.close()
    for f in failures[:20]:
        print(f)
    print("%d checked (%s), %d failures" % (checked, ", ".join("%s: %d" % kv for kv in sorted(tally.items(), key=str)),
                                            len(failures)))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
