#!/usr/bin/env python3
"""Images under the transformations of `qvprobe geom`, checked with sympy.

200 random figures: a rotation or dilatation about a point, a reflection in
a segment or a translation by a vector, each defined by objects of the
figure; the images of a point, of a segment, of a circle and of an ellipse. The image
point is sympy's rotate, scale or translate of the source (a reflection:
the same exact point as sympy's reflect) within 1e-9, both mapped points lie on the image line, the image of a circle on
P and A is centred at P's image through A's image, the image of an
ellipse has the mapped centre and semi-axes, and after the image point
is dragged the source is where the inverse map puts it.
QV_ORACLE_SCALE scales the number of figures. The reference's answers are
kept in data/image_oracle_answers.json (by the figure's probe lines;
QV_ORACLE_KEEP_ANSWERS=1 writes the ones it lacks).
Usage: image_oracle.py PATH_TO_QVPROBE
"""
import math
import os
import random
import subprocess
import sys

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
TOL = 1e-9
rng = random.Random(157)
X, Y = sympy.symbols("x y")
GENERIC = sympy.Point(X, Y)
mpmath.mp.dps = 30
answers = KeptAnswers.beside(__file__)


def coord():
    return rng.randint(-800, 800) / 16


def fields(line):
    return dict(w.split("=", 1) for w in line.split()[2:] if "=" in w)


def point_of(line):
    f = fields(line)
    return mpmath.mpf(f["x"]), mpmath.mpf(f["y"])


def numbers(texts):
    return tuple(mpmath.mpf(v) for v in texts)


def mapper(kind, args):
    """The sympy map of the transformation and its inverse.

    Each is sympy's rotate, scale, reflect or translate of a generic point
    (x, y), made once per figure; a point's image is that image with the
    point's coordinates put in (as sympy's own reflect maps the points of an
    entity). Mapping every point afresh had sympy simplify the same sines
    and cosines again for each one.
    """
    if kind == "rotation":
        # About the origin, with the centre taken off before and put back
        # after, as sympy's rotate about a point does (without simplifying
        # each sum of sines and cosines, which took most of the time).
        c, angle = args
        there, back = GENERIC.rotate(angle), GENERIC.rotate(-angle)
        return (lambda p: at(there, p - c, c)), (lambda p: at(back, p - c, c))
    elif kind == "dilatation":
        c, f = args
        there, back = GENERIC.scale(f, f, c), GENERIC.scale(1 / f, 1 / f, c)
    elif kind == "reflection":
        there = back = reflection(*args)
    else:
        u, w = args
        v = w - u
        there, back = GENERIC.translate(v.x, v.y), GENERIC.translate(-v.x, -v.y)
    return (lambda p: at(there, p)), (lambda p: at(back, p))


def reflection(u, w):
    """The generic point (x, y) reflected in the line through u and w.

    Twice its foot on the line less the point, in exact rationals: the same
    point as sympy's reflect in that line, which gets there by a rotation
    through the line's angle and back and simplifies the sines and cosines
    of an arctangent on the way (nine tenths of the script's time).
    """
    d = w - u
    t = ((X - u.x) * d.x + (Y - u.y) * d.y) / (d.x ** 2 + d.y ** 2)
    return sympy.Point(2 * (u.x + t * d.x) - X, 2 * (u.y + t * d.y) - Y)


def at(image, p, shift=(0, 0)):
    """The image of the generic point with p's coordinates put in, moved by shift."""
    return sympy.Point(image.x.xreplace({X: p.x, Y: p.y}) + shift[0], image.y.xreplace({X: p.x, Y: p.y}) + shift[1])


def figure(kind):
    """The probe lines of one figure and its numbers: the points (x, y) and
    the number of the map (its centre and angle or factor, or the two ends
    of its segment or vector), the point the image is dragged to and the
    ellipse's semi-axes."""
    point = lambda: (coord(), coord())
    P, A, B = point(), point(), point()
    while A == B:
        B = point()
    to = point()
    pts = lambda n, p: "point %s %s %s" % (n, p[0], p[1])
    lines = ["clear", pts("P", P), pts("A", A), pts("B", B)]
    if kind in ("rotation", "dilatation"):
        C = point()
        if kind == "rotation":
            number = rng.randint(-6283, 6283) / 1000
        else:
            number = rng.choice([-1, 1]) * rng.randint(1, 40) / 8
        lines += [pts("C", C), "%s T C %r" % (kind, number)]
        args = (C, number)
    else:
        U, W = point(), point()
        while U == W:
            W = point()
        word = "segment" if kind == "reflection" else "vector"
        lines += [pts("U", U), pts("W", W), "%s S U W" % word, "%s T S" % kind]
        args = (U, W)
    # An ellipse by value about A with its axes along x and y.
    r1, r2 = rng.randint(8, 80) / 8, rng.randint(8, 80) / 8
    lines += ["ellipse E 0 %r %r %r %r %r %r" % (A[0], A[1], A[0] + r1, A[1], A[0], A[1] + r2)]
    lines += ["segment L A B", "circle K P A", "image Q T P", "image L2 T L", "image K2 T K", "image E2 T E", "solve",
              "print Q", "print L2", "print K2", "print E2", "drag Q %r %r" % to, "print P"]
    return lines, args, (P, A, B, to, r1, r2)


def figure_reference(kind, args, P, A, B, to, r1, r2):
    """What the checks of a figure compare with, from sympy's map and its
    inverse: the images of A (the ellipse's centre), of P and of B, the
    semi-axes of the image ellipse (from the images of A's axis ends), the
    radius of the image circle, and where the inverse map puts the dragged
    image; numbers to 30 digits as texts, the semi-axes as floats."""
    exact = lambda p: sympy.Point(sympy.Rational(p[0]), sympy.Rational(p[1]))
    P, A, B = exact(P), exact(A), exact(B)
    if kind == "rotation":
        args = (exact(args[0]), sympy.Rational(args[1]).limit_denominator(1000))
    elif kind == "dilatation":
        args = (exact(args[0]), sympy.Rational(args[1]))
    else:
        args = (exact(args[0]), exact(args[1]))
    forward, backward = mapper(kind, args)
    texts = lambda p: [str(sympy.N(p.x, 30)), str(sympy.N(p.y, 30))]
    image_a, image_p = forward(A), forward(P)
    ends = [forward(A + sympy.Point(sympy.Rational(r1), 0)), forward(A + sympy.Point(0, sympy.Rational(r2)))]
    return {"A": texts(image_a), "P": texts(image_p), "B": texts(forward(B)),
            "axes": sorted(float(e.distance(image_a)) for e in ends),
            "radius": str(sympy.N(image_a.distance(image_p), 30)),
            "back": texts(backward(exact(to)))}


def scale(p):
    """The size that scales the tolerance at the point p: 1 or |x| + |y|,
    whichever is larger."""
    return max(1.0, abs(float(p[0])) + abs(float(p[1])))


def gap(p, q):
    """The distance of p and q as a float, from their coordinates'
    differences to 30 digits."""
    return math.hypot(float(p[0] - q[0]), float(p[1] - q[1]))


def on_line(f, p):
    a, b, c = (mpmath.mpf(f[k]) for k in "abc")
    return abs(float(a * p[0] + b * p[1] + c)) <= TOL * scale(p)


def shown(p):
    return "(%s, %s)" % (mpmath.nstr(p[0], 15), mpmath.nstr(p[1], 15))


def main():
    probe = sys.argv[1]
    kinds = ["rotation", "dilatation", "reflection", "translation"]
    failures, checks = [], 0
    count = max(8, int(200 * SCALE))
    cases = [figure(kinds[i % 4]) + (kinds[i % 4],) for i in range(count)]
    script = []
    for lines, _, _, _ in cases:
        script += lines
    out = subprocess.run([probe, "geom"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    by_label = [l for l in out if l.startswith(("Q ", "L2 ", "K2 ", "E2 ", "P "))]
    # Each figure prints P, Q, L2, K2 and E2 when made, then Q, L2, K2, E2
    # and P again.
    for i, (lines, args, (P, A, B, to, r1, r2), kind) in enumerate(cases):
        block = by_label[10 * i:10 * i + 10]
        kept = answers.get("; ".join(lines), lambda: figure_reference(kind, args, P, A, B, to, r1, r2))
        image_a, want, image_b, back = (numbers(kept[k]) for k in ("A", "P", "B", "back"))
        q, l2, k2, p_back = point_of(block[5]), fields(block[6]), fields(block[7]), point_of(block[9])
        e2 = fields(block[8])
        # The image ellipse: its centre is A's image and its semi-axes those
        # of the mapped axis ends.
        checks += 1
        want_axes = kept["axes"]
        got_c = [mpmath.mpf(x) for x in e2["centre"].split(",")]
        got_ends = [[mpmath.mpf(x) for x in e2[k].split(",")] for k in ("end1", "end2")]
        got_axes = sorted(float(mpmath.sqrt((e[0] - got_c[0]) ** 2 + (e[1] - got_c[1]) ** 2)) for e in got_ends)
        size = max(scale(image_a), want_axes[1])
        if gap(got_c, image_a) > TOL * size or any(abs(g - w) > TOL * size for g, w in zip(got_axes, want_axes)):
            failures.append("figure %d (%s): E2 is %s, want centre %s semi-axes %s" % (i, kind, block[8], shown(image_a),
                                                                                     want_axes))
        checks += 5
        centre = mpmath.mpf(k2["cx"]), mpmath.mpf(k2["cy"])
        radius = mpmath.mpf(kept["radius"])
        if gap(centre, want) > TOL * scale(want) or \
                abs(float(mpmath.mpf(k2["r"]) - radius)) > TOL * max(1.0, float(radius)):
            failures.append("figure %d (%s): K2 is %s, want centre %s radius %s" % (i, kind, block[7], shown(want),
                                                                                  mpmath.nstr(radius, 15)))
        if gap(want, q) > TOL * scale(want):
            failures.append("figure %d (%s): Q is %s, want %s" % (i, kind, shown(q), shown(want)))
        for end, image in ((A, image_a), (B, image_b)):
            if not on_line(l2, image):
                failures.append("figure %d (%s): the image of %s is not on %s" % (i, kind, end, block[6]))
        if gap(back, p_back) > TOL * scale(back):
            failures.append("figure %d (%s): dragged back P is %s, want %s" % (i, kind, shown(p_back), shown(back)))
    answers.close()
    for f in failures[:20]:
        print(f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("ok: %d checks" % checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
