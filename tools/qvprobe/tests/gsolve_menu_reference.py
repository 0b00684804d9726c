"""Every G-Solve command chosen from the graph window's Analysis menu, against
sympy: the first result and, for the commands that step, the next one after
the right key; in both orientations, on a fresh calculator and with numbers
stored in x and y (7 and 5, from Main), which no search may use. The first
search of every command runs from the left end of the View Window the dump
shows (the fMax of x^4-5x^2+4 at its left end first, the inflection of
x^3-2x at 0).
Usage: gsolve_menu_reference.py PATH_TO_QVPROBE
"""
import os
import sys
import tempfile

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

X = sympy.Symbol("x", real=True)
CUBIC = X**3 - 2 * X
QUARTIC = X**4 - 5 * X**2 + 4
STORED = ["launch MAIN", "type 7⇒x", "key 13", "type 5⇒y", "key 13", "menu"]


def graphs(*texts):
    lines = ["launch GRAPH"]
    for text in texts:
        lines += ["type " + text, "key 13"]
    return lines + ["tap 3097"]


def real_roots(expression, low, high):
    return sorted(float(r) for r in sympy.real_roots(sympy.Poly(expression, X)) if low <= r <= high)


def extrema(expression, low, high, sign):
    """The local maxima (sign 1) or minima (-1) inside the view, from left."""
    d1 = sympy.diff(expression, X)
    d2 = sympy.diff(expression, X, 2)
    return [(r, float(expression.subs(X, r))) for r in real_roots(d1, low, high) if sign * d2.subs(X, r) < 0]


def global_extrema(expression, low, high, sign):
    """fMax (sign 1) or fMin (-1): the points of the largest or smallest value
    over the closed range, from left."""
    candidates = real_roots(sympy.diff(expression, X), low, high) + [low, high]
    values = [(c, float(expression.subs(X, c))) for c in candidates]
    best = max(sign * v for _, v in values)
    return sorted({c: v for c, v in values if abs(sign * v - best) < 1e-9 * max(1, abs(best))}.items())


def points(expression, xs):
    return [(x, float(expression.subs(X, x))) for x in xs]


def integral(expression, low, high):
    return float(sympy.integrate(expression, (X, low, high)))


# (name, graphs, command lines, expected(xmin, xmax) -> the field values
# shown after each dump, as a list of (field 1, field 2) pairs; None where a
# field is not compared).
CASES = [
    ("Root", [CUBIC], ["click 3060", "tick 20", "dump", "key 609", "tick 5", "dump"],
     lambda lo, hi: points(CUBIC, real_roots(CUBIC, lo, hi)[:2])),
    ("Max", [CUBIC], ["click 3061", "tick 20", "dump"], lambda lo, hi: extrema(CUBIC, lo, hi, 1)[:1]),
    ("Min", [CUBIC], ["click 3062", "tick 20", "dump"], lambda lo, hi: extrema(CUBIC, lo, hi, -1)[:1]),
    ("y-Intercept", [CUBIC], ["click 3063", "tick 20", "dump"], lambda lo, hi: points(CUBIC, [0])),
    ("Intersection", [CUBIC, X], ["click 3064", "tick 20", "dump", "key 609", "tick 5", "dump"],
     lambda lo, hi: points(CUBIC, real_roots(CUBIC - X, lo, hi)[:2])),
    ("y-Cal", [CUBIC], ["click 3066", "tick 5", "type 1", "click 1002", "tick 20", "dump"],
     lambda lo, hi: points(CUBIC, [1])),
    ("x-Cal", [CUBIC], ["click 3067", "tick 5", "type 1", "click 1002", "tick 20", "dump", "key 609", "tick 5", "dump"],
     lambda lo, hi: [(x, 1.0) for x in real_roots(CUBIC - 1, lo, hi)[:2]]),
    ("Integral", [CUBIC], ["click 3069", "tick 5", "type 0", "key 13", "type 1", "click 1002", "tick 20", "dump"],
     lambda lo, hi: [(integral(CUBIC, 0, 1), None)]),
    ("Inflection", [CUBIC], ["click 3072", "tick 40", "dump", "key 609", "tick 20", "dump"],
     lambda lo, hi: points(CUBIC, real_roots(sympy.diff(CUBIC, X, 2), lo, hi)) * 2),
    ("Solid", [CUBIC], ["click 3074", "tick 5", "type 0", "key 13", "type 1", "click 1002", "tick 20", "dump"],
     lambda lo, hi: [(float(sympy.pi * sympy.integrate(CUBIC**2, (X, 0, 1))), None)]),
    ("fMax", [QUARTIC], ["click 3205", "tick 40", "dump", "key 609", "tick 20", "dump"],
     lambda lo, hi: global_extrema(QUARTIC, lo, hi, 1)[:2]),
    ("fMin", [QUARTIC], ["click 3206", "tick 40", "dump", "key 609", "tick 20", "dump"],
     lambda lo, hi: global_extrema(QUARTIC, lo, hi, -1)[:2]),
    ("Integral Root", [CUBIC], ["click 3213", "tick 20", "key 13", "key 609", "tick 5", "key 13", "tick 20", "dump"],
     lambda lo, hi: [(integral(CUBIC, *real_roots(CUBIC, lo, hi)[:2]), None)]),
    ("Integral Intersection", [CUBIC, X],
     ["click 3216", "tick 20", "key 13", "key 609", "tick 5", "key 13", "tick 20", "dump"],
     lambda lo, hi: [(integral(CUBIC - X, *real_roots(CUBIC - X, lo, hi)[:2]), None)]),
]


def typed(expression):
    return str(expression).replace("**", "^").replace("*", "")


def shown(lines):
    """The (field 1, field 2) numbers of each graph dump, and the view's x range."""
    readouts, view = [], None
    for line in lines:
        if line.startswith("graph kind="):
            readouts.append([None, None])
        elif line.startswith("view ") and view is None:
            view = tuple(float(v) for v in line.split()[1:3])
        elif readouts and (line.startswith("field 1 ") or line.startswith("field 2 ")) and "=" in line:
            text = line.split("=", 1)[1]
            try:
                readouts[-1][int(line.split()[1]) - 1] = float(text)
            except ValueError:
                pass
        elif line.startswith("box "):
            readouts.append(line)
    return readouts, view


def close(got, want):
    return got is not None and abs(got - want) <= 1e-7 * max(1.0, abs(want))


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, functions, commands, expected in CASES:
            for prefix, label in (([], "fresh"), (STORED, "7⇒x 5⇒y")):
                for options in ((), ("--landscape",)):
                    script = prefix + graphs(*[typed(f) for f in functions]) + commands
                    lines = screen(qvprobe, script, work, options=options)
                    readouts, view = shown(lines)
                    where = "%s (%s, %s)" % (name, label, "landscape" if options else "portrait")
                    if view is None:
                        failures.append("%s: no graph dump: %s" % (where, [l for l in lines if l.startswith("box")]))
                        continue
                    want = expected(*view)
                    if len(readouts) != len(want):
                        failures.append("%s: %s, want %s" % (where, readouts, want))
                        continue
                    for got, pair in zip(readouts, want):
                        if isinstance(got, str) or any(w is not None and not close(g, w) for g, w in zip(got, pair)):
                            failures.append("%s: shown %s, want %s" % (where, got, pair))
    if failures:
        sys.exit("\n".join(failures))
    print("ok: %d G-Solve commands by their menu" % len(CASES))


if __name__ == "__main__":
    main()
