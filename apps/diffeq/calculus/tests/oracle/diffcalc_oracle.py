#!/usr/bin/env python3
"""The differential calculus's texts (`qvprobe diffcalc`) against sympy and
fractions.

Derivatives: fifty functions built from a fixed seed (sums and products of
powers, sin, cos, exp, ln and square roots of x) go through `deriv`; the
texts of f' and f'' without their "y=" are evaluated at a random point by
`eval approx((TEXT)|x=A)` and must equal sympy's derivatives there within
1E-12 relative (the kernel rounds each operation to 15 digits).

Graph entries: thirty functions (polynomials, sin and e^x, half of them
with the condition "|x>0") go into the graph view's plot engine as its f,
f' and f'' entries (`trace`); the entries' values at trace points (a start
and two steps of 0.1) must equal f and sympy's derivatives there within
1E-12 relative, in radians; at a point the condition excludes all three are
undefined.

Lines: the line through two random decimal points D and E (`line`) must
have the slope (yE-yD)/(xE-xD) and the intercept yD-m*xD that fractions
give, each to the last place its text shows (the coefficients are
written in at most 11 characters); a point pair with yE "Undefined" gives
"Undefined".

Tangent page: for forty generated f (as for the derivatives) and x of D and
E between -3 and 3, the page's boxes (`tangent`) must hold f at D and E,
the rise, the run and the slope as sympy computes them from the values the
boxes above show, each to the last place shown, or "Undefined" where f is
not real there (and in every value computed from it); the equation of the
secant, substituted at x = 0 and x = 1, must give the line through f's
points at D and E, within the coefficients' 10 digits (not the line through
the rounded y values shown, whose intercept loses digits when the run is
short).
QV_ORACLE_SCALE (0 < s <= 1) draws that share of the cases.

Usage: diffcalc_oracle.py PROBE
"""

import os
import random
import re
import subprocess
import sys
from fractions import Fraction

import sympy

FUNCTIONS = 50
GRAPH_FUNCTIONS = 30
LINES = 40
X = sympy.Symbol("x")


def term(rng):
    """A calculator text and its sympy form."""
    a = rng.randint(1, 5)
    kind = rng.choice(["pow", "sin", "cos", "exp", "ln", "sqrt"])
    if kind == "pow":
        n = rng.randint(1, 5)
        return f"{a}*x^{n}", a * X**n
    if kind == "sin":
        return f"{a}*sin({a}*x)", a * sympy.sin(a * X)
    if kind == "cos":
        return f"cos(x/{a})", sympy.cos(X / a)
    if kind == "exp":
        return f"exp(x/{a})", sympy.exp(X / a)
    if kind == "ln":
        return f"ln(x+{a})", sympy.log(X + a)
    return f"√(x+{a})", sympy.sqrt(X + a)


def function(rng):
    text, expr = term(rng)
    for _ in range(rng.randint(0, 2)):
        t, e = term(rng)
        if rng.random() < 0.5:
            text, expr = f"({text})*({t})", expr * e
        else:
            text, expr = f"{text}+{t}", expr + e
    return text, expr


def run(probe, lines):
    out = subprocess.run([probe, "diffcalc"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True, timeout=120).stdout
    return out.splitlines()


def close(got, want, rel=1e-12):
    # Near a zero of a term the relative error grows with the term's
    # condition (16·cos(4x) at x = 1.96 loses two digits to the argument's
    # rounding): a value within 1e-11 of the reference passes as well.
    return abs(got - want) <= rel * max(abs(want), 1e-300) or abs(got - want) <= 1e-11


def check_derivatives(probe, rng, count):
    cases = [function(rng) + (round(rng.uniform(0.1, 3.0), 3),) for _ in range(count)]
    texts = run(probe, ["deriv " + text for text, _, _ in cases])
    failures = 0
    lines, wanted = [], []
    for (text, expr, a), line in zip(cases, texts):
        m = re.fullmatch(r"f=y=(.*) d1=y=(.*) d2=y=(.*)", line)
        if m is None or m.group(1) != text:
            print(f"deriv {text}: {line}")
            failures += 1
            continue
        for order, derivative in ((1, m.group(2)), (2, m.group(3))):
            lines.append(f"eval approx(({derivative})|x={a})")
            wanted.append((text, order, a, sympy.diff(expr, X, order).subs(X, sympy.Rational(str(a)))))
    for (text, order, a, want), line in zip(wanted, run(probe, lines)):
        value = float(sympy.N(want, 30))
        try:
            got = float(line.removeprefix("text=").replace("E", "e").replace("\u2212", "-"))
        except ValueError:
            got = None
        if got is None or not close(got, value):
            print(f"f={text} order {order} at {a}: {line}, expected {value!r}")
            failures += 1
    return failures


def graph_function(rng):
    """A polynomial, sine or exponential text and its sympy form."""
    kind = rng.choice(["poly", "sin", "exp"])
    a = rng.randint(1, 4)
    if kind == "poly":
        n = rng.randint(2, 4)
        b = rng.randint(-5, 5)
        return f"{a}*x^{n}+{b}*x", a * X**n + b * X
    if kind == "sin":
        return f"{a}*sin({a}*x)", a * sympy.sin(a * X)
    return f"exp(x/{a})", sympy.exp(X / a)


def parse_value(word):
    if word in ("undef", "-"):
        return None
    return float(word.replace("E", "e"))


def check_graph_entries(probe, rng, count):
    cases = []
    for i in range(count):
        text, expr = graph_function(rng)
        conditioned = i % 2 == 1
        start = round(rng.uniform(0.1, 2.0), 2)
        for k in range(3):
            a = round(start + 0.1 * k, 2)
            cases.append((text + ("|x>0" if conditioned else ""), expr, a))
        if conditioned:
            cases.append((text + "|x>0", expr, -start))
    failures = 0
    for (text, expr, a), line in zip(cases, run(probe, [f"trace {a} {text}" for text, _, a in cases])):
        m = re.fullmatch(r"f=(\S+) d1=(\S+) d2=(\S+)", line)
        if m is None:
            print(f"trace {a} {text}: {line}")
            failures += 1
            continue
        got = [parse_value(w) for w in m.groups()]
        if a < 0 and text.endswith("|x>0"):
            if got != [None, None, None]:
                print(f"trace {a} {text}: {line}, expected undefined")
                failures += 1
            continue
        for order, value in enumerate(got):
            want = float(sympy.N(sympy.diff(expr, X, order).subs(X, sympy.Rational(str(a))), 30))
            if value is None or not close(value, want):
                print(f"trace {a} {text} order {order}: {line}, expected {want!r}")
                failures += 1
    return failures


def within_last_place(text, got, want):
    """got (read from text) is want rounded to the places the text shows:
    within half a unit of its last digit, and a little more for the 15-digit
    rounding of the kernel's own arithmetic."""
    mantissa = text.lstrip("-").split("E")[0]
    exponent = int(text.split("E")[1]) if "E" in text else 0
    places = len(mantissa.split(".")[1]) if "." in mantissa else 0
    unit = Fraction(10) ** (exponent - places)
    return abs(got - want) <= unit / 2 + abs(want) * Fraction(1, 10**13)


def check_lines(probe, rng, count):
    cases = []
    for _ in range(count):
        xd, xe = (Fraction(rng.randint(-500, 500), 10) for _ in range(2))
        if xd == xe:
            xe += 1
        yd, ye = (Fraction(rng.randint(-500, 500), 10) for _ in range(2))
        cases.append((xd, yd, xe, ye))
    lines = [f"line {float(xd)} {float(yd)} {float(xe)} {float(ye)}" for xd, yd, xe, ye in cases]
    lines.append("line 1 2 3 Undefined")
    out = run(probe, lines)
    failures = 0
    for (xd, yd, xe, ye), line in zip(cases, out):
        m = re.fullmatch(r"raw=(.*) line=(.*)", line)
        slope = (ye - yd) / (xe - xd)
        raw = m.group(1) if m else ""
        parts = re.fullmatch(r"(?:(?:(-?[\d.E+-]+)\*)?(x))?(?:\+\((-?[\d.E+-]+)\))?", raw)
        if parts is None:
            print(f"line {float(xd)} {float(yd)} {float(xe)} {float(ye)}: {line}")
            failures += 1
            continue
        slope_text = "0" if parts.group(2) is None else (parts.group(1) or "1")
        q_text = parts.group(3) or "0"
        got_slope, got_q = Fraction(slope_text), Fraction(q_text)
        want_q = yd - got_slope * xd if parts.group(1) is None else yd - slope * xd
        ok = (within_last_place(slope_text, got_slope, slope) if parts.group(1) else got_slope == slope)
        ok = ok and within_last_place(q_text, got_q, yd - slope * xd if parts.group(1) else want_q)
        if not ok:
            print(f"line {float(xd)} {float(yd)} {float(xe)} {float(ye)}: {line}, expected slope {float(slope)}"
                  f" intercept {float(yd - slope * xd)}")
            failures += 1
    if out[-1] != "raw=Undefined line=Undefined":
        print(f"undefined point: {out[-1]}")
        failures += 1
    return failures


TANGENTS = 40


def plain(text):
    """A box's number text with ASCII signs and exponent."""
    return text.replace("\u2212", "-").replace("\u1d31", "E")


def shown_fraction(text):
    """The exact value of a box's number text."""
    return Fraction(plain(text))


def real_value(expr, x):
    """f at the exact x, as a Fraction, or None when it is not real."""
    value = sympy.N(expr.subs(X, sympy.Rational(x.numerator, x.denominator)), 40)
    if not value.is_real or value.has(sympy.zoo, sympy.nan, sympy.oo, -sympy.oo):
        return None
    return Fraction(str(value))


def check_box(label, text, want):
    """The box shows want to its last place, or "Undefined" for None."""
    if want is None:
        return text == "Undefined"
    try:
        return within_last_place(plain(text), shown_fraction(text), want)
    except (ValueError, ZeroDivisionError):
        return False


def check_tangents(probe, rng, count):
    cases = []
    for _ in range(count):
        text, expr = function(rng)
        xd, xe = (round(rng.uniform(-3, 3), 2) for _ in range(2))
        if xd == xe:
            xe = round(xe + 0.5, 2)
        cases.append((text, expr, xd, xe))
    names = ("xd", "yd", "xe", "ye", "rise", "run", "slope", "eq")
    pattern = " ".join(f"{n}=(.*)" for n in names)
    failures = 0
    for (text, expr, xd, xe), line in zip(cases, run(probe, [f"tangent {xd} {xe} {t}" for t, _, xd, xe in cases])):
        m = re.fullmatch(pattern, line)
        if m is None:
            print(f"tangent {xd} {xe} {text}: {line}")
            failures += 1
            continue
        box = dict(zip(names, m.groups()))
        ok = box["xd"] == str(xd).removesuffix(".0") and box["xe"] == str(xe).removesuffix(".0")
        sxd, sxe = Fraction(str(xd)), Fraction(str(xe))
        yd, ye = real_value(expr, sxd), real_value(expr, sxe)
        ok = ok and check_box("yd", box["yd"], yd) and check_box("ye", box["ye"], ye)
        defined = ok and yd is not None and ye is not None
        rise = shown_fraction(box["ye"]) - shown_fraction(box["yd"]) if defined else None
        run_ = sxe - sxd
        ok = ok and check_box("rise", box["rise"], rise) and check_box("run", box["run"], run_)
        if defined:
            slope = shown_fraction(box["rise"]) / shown_fraction(box["run"])
            ok = ok and check_box("slope", box["slope"], slope)
            # The secant through f's points at D and E, at x = 0 and x = 1.
            m_exact = (ye - yd) / run_
            q_exact = yd - m_exact * sxd
            equation = plain(box["eq"].removeprefix("y=")).replace("\u00b7", "*")
            try:
                line_expr = sympy.sympify(equation, locals={"x": X})
                at = [Fraction(str(sympy.N(line_expr.subs(X, v), 30))) for v in (0, 1)]
            except (sympy.SympifyError, ValueError, TypeError):
                at = None
            tolerance = Fraction(1, 10**8) * max(1, abs(m_exact) + abs(q_exact))
            ok = ok and at is not None and abs(at[0] - q_exact) <= tolerance and abs(at[1] - m_exact - q_exact) <= tolerance
        else:
            ok = ok and box["slope"] == "Undefined" and box["eq"] == "Undefined"
        if not ok:
            print(f"tangent {xd} {xe} {text}: {line}")
            failures += 1
    return failures


def main():
    probe = sys.argv[1]
    scale = float(os.environ.get("QV_ORACLE_SCALE", "1"))
    rng = random.Random(224)
    failures = check_derivatives(probe, rng, max(1, int(FUNCTIONS * scale)))
    failures += check_lines(probe, rng, max(1, int(LINES * scale)))
    failures += check_graph_entries(probe, rng, max(1, int(GRAPH_FUNCTIONS * scale)))
    failures += check_tangents(probe, rng, max(1, int(TANGENTS * scale)))
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
