#!/usr/bin/env python3
"""The geometry computations of `qvprobe geom` against references.

Random 15-digit inputs (Python's decimal): feet, reflections, the three
intersections with both choices and the angles against sympy's geometry and
mpmath's atan2, common tangents by their defining values, all to 1e-9
absolute; random transforms against sympy 3x3 matrices (composition order,
T composed with its inverse, the image of a line as the line times the
inverse); and equation texts against a model of the term writer with the
number layer's 4-digit display rounding. QV_ORACLE_SCALE scales the counts.
The reference's answers are kept in data/geometry_oracle_answers.json (by
input; QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks).
Usage: geometry_oracle.py PATH_TO_QVPROBE
"""
import os
import random
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext

import mpmath
import sympy

from geom_oracle_common import Checks, fields, run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402
import display_rounding  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
mpmath.mp.dps = 40
getcontext().prec = 40
rng = random.Random(150)


def count(n):
    return max(10, int(n * SCALE))


def num15(low=-10, high=10):
    """A random number with 15 significant digits, as text."""
    x = Decimal(rng.uniform(low, high))
    if x == 0:
        return "0"
    return "%s" % x.quantize(Decimal(1).scaleb(x.adjusted() - 14), rounding=ROUND_HALF_UP)


def nums(text):
    return [mpmath.mpf(v) for v in text.split(",")]


def unit_line(a, b, c):
    """sympy numbers of a line scaled to a unit normal, each the exact
    coefficient times (a² + b²)^(-1/2) left unevaluated: they are only
    evaluated (to 15 digits), and sympy's sqrt of the exact rational looks
    for square factors of its numerator and denominator, which took a third
    of the script's time."""
    a, b, c = (sympy.Rational(v) for v in (a, b, c))
    inverse = sympy.Pow(sympy.Pow(a * a + b * b, sympy.S.Half, evaluate=False), -1, evaluate=False)
    return tuple(sympy.Mul(v, inverse, evaluate=False) for v in (a, b, c))


def close(got, want, tol=TOL):
    return all(abs(g - w) <= tol for g, w in zip(got, want))


def shown(values):
    return [mpmath.nstr(v, 15) for v in values]


check = Checks()
answers = KeptAnswers.beside(__file__)


def kept_values(key, reference):
    """The values (sympy numbers) that `reference` works out for the input
    `key`, kept as 30-digit texts, as mpmath numbers."""
    return [mpmath.mpf(v) for v in answers.get(key, lambda: [str(sympy.N(w, 30)) for w in reference()])]


def unit_text(a, b, c):
    """The 15-digit texts of the line a·x + b·y + c = 0 scaled to a unit normal."""
    return answers.get("unit %s %s %s" % (a, b, c), lambda: [str(sympy.N(v, 15)) for v in unit_line(a, b, c)])


def chosen_meets(meet, along):
    """The points where two sympy shapes meet (`meet` works them out) when
    there are two: the one farther along `along` (a function of the point),
    then the other, as [x1, y1, x2, y2]; none otherwise."""
    points = meet()
    if len(points) != 2 or not all(isinstance(m, sympy.Point) for m in points):
        return []
    chosen = [max(points, key=lambda m: choice * sympy.N(along(m))) for choice in (1, -1)]
    return [v for m in chosen for v in (m.x, m.y)]


def point_cases(probe):
    lines, expect = [], []
    for _ in range(count(300)):
        px, py = num15(), num15()
        a, b, c = num15(), num15(), num15()
        if abs(float(a)) + abs(float(b)) < 0.1:
            continue
        unit = unit_text(a, b, c)
        args = "%s %s %s" % (px, py, " ".join(unit))

        def reference():
            la, lb, lc = (sympy.Rational(v) for v in unit)
            line = sympy.Line(sympy.Point(0, -lc / lb) if lb != 0 else sympy.Point(-lc / la, 0),
                              slope=-la / lb if lb != 0 else sympy.oo)
            p = sympy.Point(sympy.Rational(px), sympy.Rational(py))
            foot = line.projection(p)
            # The mirror image, 2·foot − p (sympy's own reflect simplifies for seconds).
            return [foot.x, foot.y, 2 * foot.x - p.x, 2 * foot.y - p.y]
        foot_x, foot_y, mirror_x, mirror_y = kept_values("foot " + args, reference)
        lines.append("foot " + args)
        expect.append(("foot " + args, "point", [foot_x, foot_y]))
        lines.append("reflectpoint " + args)
        expect.append(("reflectpoint " + args, "point", [mirror_x, mirror_y]))
        # The angle of (px, py) in [0, 2π).
        theta = mpmath.atan2(mpmath.mpf(py), mpmath.mpf(px))
        if theta < 0:
            theta += 2 * mpmath.pi
        lines.append("angle %s %s" % (px, py))
        expect.append(("angle %s %s" % (px, py), "value", [theta]))
    out = run(probe, lines)
    for (what, key, want), got in zip(expect, out):
        f = fields(got)
        check(key in f and close(nums(f[key]), want), "%s: %s, expected %s" % (what, got, shown(want)))


def intersection_cases(probe):
    lines, expect = [], []
    for _ in range(count(300)):
        # Two lines through random points.
        l1 = [num15() for _ in range(3)]
        l2 = [num15() for _ in range(3)]
        s1, s2 = unit_text(*l1), unit_text(*l2)
        t1 = [sympy.Rational(v) for v in s1]
        t2 = [sympy.Rational(v) for v in s2]
        det = t1[0] * t2[1] - t1[1] * t2[0]
        if abs(det) > 0.01:
            # The exact solution of the two line equations by Cramer's rule
            # (the same rationals as sympy's solve, in a thousandth of the time).
            text = "intersectlines " + " ".join(s1 + s2)
            lines.append(text)
            expect.append((text, "point", kept_values(text, lambda: [(t1[1] * t2[2] - t2[1] * t1[2]) / det,
                                                                     (t2[0] * t1[2] - t1[0] * t2[2]) / det]), None))
        # A circle against the first line, both choices.
        cx, cy, r = num15(), num15(), num15(0.5, 15)

        def circle_line():
            C = sympy.Point(sympy.Rational(cx), sympy.Rational(cy))
            line = sympy.Line(sympy.Point(0, -t1[2] / t1[1]), slope=-t1[0] / t1[1])
            tangent = sympy.Point(-t1[1], t1[0])
            foot = line.projection(C)
            return chosen_meets(lambda: sympy.Circle(C, sympy.Rational(r)).intersection(line),
                                lambda m: (m.x - foot.x) * tangent.x + (m.y - foot.y) * tangent.y)
        text = "intersectcircleline %s %s %s %s %s %s" % (cx, cy, r, s1[0], s1[1], s1[2])
        meet = kept_values(text, circle_line)
        if meet:
            for choice, want in ((1, meet[:2]), (-1, meet[2:])):
                lines.append("%s %d" % (text, choice))
                expect.append(("%s %d" % (text, choice), "point", want, "status=0"))
        # Two circles, both choices: +1 on the left of C1 -> C2.
        dx, dy, r2 = num15(-5, 5), num15(-5, 5), num15(0.5, 15)

        def circles():
            C1, C2 = (sympy.Point(sympy.Rational(x), sympy.Rational(y)) for x, y in ((cx, cy), (dx, dy)))
            K1, K2 = sympy.Circle(C1, sympy.Rational(r)), sympy.Circle(C2, sympy.Rational(r2))
            left = (C1.y - C2.y, C2.x - C1.x)
            return chosen_meets(lambda: K1.intersection(K2), lambda m: (m.x - C1.x) * left[0] + (m.y - C1.y) * left[1])
        text = "intersectcircles %s %s %s %s %s %s" % (cx, cy, r, dx, dy, r2)
        meet = kept_values(text, circles)
        if meet:
            for choice, want in ((1, meet[:2]), (-1, meet[2:])):
                lines.append("%s %d" % (text, choice))
                expect.append(("%s %d" % (text, choice), "point", want, "status=0"))
        # Common tangents: the value d1 at P1 and d2 at P2, a unit normal.
        d1, d2 = num15(0.1, 3), num15(0.1, 3)
        if (float(dx) - float(cx)) ** 2 + (float(dy) - float(cy)) ** 2 > (float(d1) - float(d2)) ** 2 + 0.1:
            for choice in (1, -1):
                text = "commontangent %s %s %s %s %s %s %d" % (cx, cy, d1, dx, dy, d2, choice)
                lines.append(text)
                expect.append((text, "tangent", [cx, cy, d1, dx, dy, d2], "status=0"))
    out = run(probe, lines)
    for (what, key, want, status), got in zip(expect, out):
        f = fields(got)
        if status is not None and status not in got:
            check(False, "%s: %s, expected %s" % (what, got, status))
            continue
        if key == "tangent":
            a, b, c = nums(f["line"])
            x1, y1, v1, x2, y2, v2 = (mpmath.mpf(v) for v in want)
            ok = abs(a * a + b * b - 1) <= TOL and abs(a * x1 + b * y1 + c - v1) <= TOL and \
                abs(a * x2 + b * y2 + c - v2) <= TOL
            check(ok, "%s: %s is not tangent" % (what, got))
        else:
            check(key in f and close(nums(f[key]), want), "%s: %s, expected %s" % (what, got, shown(want)))


BUILDERS = [
    ("rotation", 1), ("scaling", 2), ("translation", 2), ("fromaffine", 6), ("rotationabout", 3),
    ("dilationabout", 3), ("reflectioninline", 3), ("boxtobox", 8), ("uniformscaling", 1),
]


def sympy_matrix(name, a):
    R = [sympy.Rational(v) for v in a]
    M = sympy.Matrix
    if name == "rotation":
        c, s = sympy.cos(R[0]), sympy.sin(R[0])
        return M([[c, -s, 0], [s, c, 0], [0, 0, 1]])
    if name == "scaling":
        return M([[R[0], 0, 0], [0, R[1], 0], [0, 0, 1]])
    if name == "uniformscaling":
        return M([[R[0], 0, 0], [0, R[0], 0], [0, 0, 1]])
    if name == "translation":
        return M([[1, 0, R[0]], [0, 1, R[1]], [0, 0, 1]])
    if name == "fromaffine":
        return M([[R[0], R[1], R[4]], [R[2], R[3], R[5]], [0, 0, 1]])
    tr = lambda x, y: M([[1, 0, x], [0, 1, y], [0, 0, 1]])
    if name == "rotationabout":
        c, s = sympy.cos(R[0]), sympy.sin(R[0])
        return tr(R[1], R[2]) * M([[c, -s, 0], [s, c, 0], [0, 0, 1]]) * tr(-R[1], -R[2])
    if name == "dilationabout":
        return tr(R[1], R[2]) * M([[R[0], 0, 0], [0, R[0], 0], [0, 0, 1]]) * tr(-R[1], -R[2])
    if name == "reflectioninline":
        a, b, c = R
        return M([[1 - 2 * a * a, -2 * a * b, -2 * a * c], [-2 * a * b, 1 - 2 * b * b, -2 * b * c], [0, 0, 1]])
    if name == "boxtobox":
        ax, ay, bx, by, cx, cy, dx, dy = R
        sx, sy = (dx - cx) / (bx - ax), (dy - cy) / (by - ay)
        return tr(cx, cy) * M([[sx, 0, 0], [0, sy, 0], [0, 0, 1]]) * tr(-ax, -ay)
    raise ValueError(name)


def builder_args(name, n):
    if name == "reflectioninline":
        return unit_text(num15(), num15(), num15())
    if name in ("scaling", "uniformscaling", "dilationabout"):
        return [num15(0.5, 4) if rng.random() < 0.5 else num15(-4, -0.5)] + [num15() for _ in range(n - 1)]
    return [num15() for _ in range(n)]


def matrix_of(line):
    """The entries of a printed affine matrix, row by row, with its last row (0, 0, 1)."""
    return nums(fields(line)["matrix"])[:6] + [mpmath.mpf(0), mpmath.mpf(0), mpmath.mpf(1)]


def transform_reference(name_a, args_a, name_b, args_b, line):
    """The entries of A and of A·B, then the image of the line (a, b, c):
    the row times (A·B)⁻¹, scaled to a unit normal. The exact products are
    evaluated once, to 50 digits: evaluating the entries again for each
    comparison, and inverting A·B exactly (sympy simplifying every product
    of sines and cosines on the way), took nearly all of the test's time."""
    A, B = sympy_matrix(name_a, args_a), sympy_matrix(name_b, args_b)
    An, Cn = A.evalf(50), (A * B).evalf(50)
    row = sympy.Matrix([[sympy.Rational(v) for v in line]]) * Cn.inv()
    n = sympy.sqrt(row[0] ** 2 + row[1] ** 2)
    return list(An) + list(Cn) + [row[0] / n, row[1] / n, row[2] / n]


def transform_cases(probe):
    lines, expect = [], []
    for i in range(count(200)):
        name_a, na = rng.choice(BUILDERS)
        name_b, nb = rng.choice(BUILDERS)
        args_a, args_b = builder_args(name_a, na), builder_args(name_b, nb)
        if name_a == "fromaffine" and abs(float(args_a[0]) * float(args_a[3]) - float(args_a[1]) * float(args_a[2])) < 0.1:
            continue
        if name_b == "fromaffine" and abs(float(args_b[0]) * float(args_b[3]) - float(args_b[1]) * float(args_b[2])) < 0.1:
            continue
        lines += ["transform A%d %s %s" % (i, name_a, " ".join(args_a)),
                  "transform B%d %s %s" % (i, name_b, " ".join(args_b)),
                  "transform C%d compose A%d B%d" % (i, i, i),
                  "transform I%d inverse C%d" % (i, i),
                  "transform E%d compose C%d I%d" % (i, i, i)]
        lt = unit_text(num15(), num15(), num15())
        lines.append("applyline C%d %s" % (i, " ".join(lt)))
        expect.append((i, name_a, args_a, name_b, args_b, lt))
    out = run(probe, lines)
    for k, (i, name_a, args_a, name_b, args_b, lt) in enumerate(expect):
        block = out[6 * k:6 * k + 6]
        if any(l.startswith("error") for l in block):
            check(False, "transform %d: %s" % (i, block))
            continue
        want = kept_values("transform %s %s; %s %s; line %s" % (name_a, " ".join(args_a), name_b, " ".join(args_b),
                                                                 " ".join(lt)),
                           lambda: transform_reference(name_a, args_a, name_b, args_b, lt))
        An, Cn, image = want[:9], want[9:18], want[18:]
        got_a, got_c, got_e = matrix_of(block[0]), matrix_of(block[2]), matrix_of(block[4])
        check(close(got_a, An), "transform %d: A %s, expected %s" % (i, block[0], shown(An)))
        scale = max(1, max(abs(v) for v in Cn))
        check(close(got_c, Cn, TOL * scale), "transform %d: A∘B %s, expected %s" % (i, block[2], shown(Cn)))
        check(close(got_e, [1, 0, 0, 0, 1, 0, 0, 0, 1], 1e-8 * scale), "transform %d: T∘T⁻¹ %s" % (i, block[4]))
        got = nums(fields(block[5])["line"])
        check(close(got, image, TOL * scale), "transform %d: line image %s, expected %s" % (i, block[5], shown(image)))


# ---- equation texts -----------------------------------------------------------------

DOT = "\u00b7"


def display_round(x, n=4):
    """The number layer's display rounding (testing/display_rounding.py)."""
    return display_rounding.display_round(x, n)


def text(x):
    """The positional normal text of a rounded value (|x| in [0.01, 1e9])."""
    if abs(x) < Decimal("1E-10"):
        return "0"
    s = format(x.normalize(), "f")
    return s


def magnitude(x):
    r = display_round(x)
    return text(abs(r)), r < 0


def model_term(c, variable, first, out):
    t, neg = magnitude(c)
    if t == "0":
        return first, out
    if first:
        out += "-" if neg else ""
        first = False
    else:
        out += "-" if neg else "+"
    if variable == ".":
        return first, out + t
    if abs(abs(c) - 1) >= Decimal("1E-10"):
        out += t + DOT
    return first, out + variable


def coefficient():
    kind = rng.random()
    if kind < 0.2:
        return Decimal(rng.choice([0, 1, -1, 2, -3]))
    if kind < 0.6:
        return Decimal(rng.randint(-100000, 100000)) / 100
    return Decimal(rng.randint(-99999999, 99999999)) / Decimal(10) ** rng.randint(3, 6)


def text_cases(probe):
    lines, expect = [], []
    for _ in range(count(200)):
        terms = [(coefficient(), v) for v in rng.sample(["x^2", "y^2", "x", "y", "."], 4)]
        terms = [(c, v) for c, v in terms if c == 0 or abs(c) >= Decimal("0.01")]
        if not terms:
            continue
        first, out = True, ""
        for c, v in terms:
            first, out = model_term(c, v, first, out)
        lines.append("appendequationterm " + " ".join("%s %s" % (c, v) for c, v in terms))
        expect.append("text=" + out)
        a, b, c = coefficient(), coefficient(), coefficient()
        if all(v == 0 or abs(v) >= Decimal("0.01") for v in (a, b, c)):
            general, wrote = "", False
            for value, var, plus in ((a, "x", False), (b, "y", None), (c, None, True)):
                t, neg = magnitude(value)
                if t == "0":
                    continue
                sign = "-" if neg else ("+" if (plus or (plus is None and wrote)) else "")
                general += sign + t + ((DOT + var) if var else "")
                wrote = wrote or var == "x"
            lines.append("formatline %s %s %s 0" % (a, b, c))
            expect.append("text=" + general + "=0")
    out = run(probe, lines)
    for line, got, want in zip(lines, out, expect):
        check(got == want, "%s: %s, expected %s" % (line, got, want))


def main():
    probe = sys.argv[1]
    # Each table draws from its own seed, so that a smaller QV_ORACLE_SCALE
    # draws the first cases of the full run (and finds their kept answers).
    for seed, cases in enumerate((point_cases, intersection_cases, transform_cases, text_cases)):
        rng.seed(150 + seed)
        cases(probe)
    answers.close()
    return check.report()


if __name__ == "__main__":
    sys.exit(main())
