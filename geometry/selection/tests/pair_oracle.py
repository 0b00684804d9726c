#!/usr/bin/env python3
"""Two-object measurements and transformation images of random figures
through `qvprobe geodoc`, checked against mpmath (30 digits) and sympy:
point-line and point-circle distances, line-circle gaps and the acute angle
of two lines (atan2, degrees) must lie within half a unit of their 7th
digit; the rotation angle and dilation factor read back from a point and its
image; images under random rotations, dilations, reflections and general
affine maps must equal the sympy.Matrix product to 1E-12, also after the
source point was moved.
Usage: pair_oracle.py PATH_TO_QVPROBE
"""
import random
import subprocess
import sys

import mpmath
import sympy

mpmath.mp.dps = 30
COUNT = 200
rng = random.Random(205)
KINDS = ("point-line", "point-circle", "line-circle", "angle", "rotate", "dilate", "reflect", "map")


def num(text):
    return mpmath.mpf(text)


def coord():
    return mpmath.mpf("%.4f" % rng.uniform(-6, 6))


def fmt(x):
    return mpmath.nstr(x, 17, strip_zeros=False) if isinstance(x, mpmath.mpf) else str(x)


def seven_digits_close(text, exact):
    got = num(text)
    if exact == 0:
        return abs(got) < mpmath.mpf("1e-10")
    unit = mpmath.mpf(10) ** (mpmath.floor(mpmath.log10(abs(exact))) - 6)
    return abs(got - exact) <= unit / 2 * (1 + mpmath.mpf("1e-9"))


def near(a, b):
    return abs(a - b) <= mpmath.mpf("1e-12") * max(1, abs(b))


def line_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    return abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / mpmath.sqrt((bx - ax) ** 2 + (by - ay) ** 2)


def far_point(avoid, test):
    while True:
        p = (coord(), coord())
        if all(mpmath.sqrt((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) > 0.6 for q in avoid) and test(p):
            return p


DUMP = ["nice 0 1", "dump"]
DUMP_MARK = "value=1E+0"


def dumps(out):
    """The object lines of each dump (after its mark), one list a dump."""
    found, current = [], None
    for w in out:
        if w == DUMP_MARK:
            current = []
            found.append(current)
        elif current is not None and w.startswith("object "):
            current.append(w.split())
        else:
            current = None
    return found


class Case:
    """The probe lines of one case and the check of its answers."""

    def __init__(self, kind):
        self.kind = kind
        self.lines = ["clear"]
        self.check = None


def measurement_case(kind):
    c = Case(kind)
    a = (coord(), coord())
    b = far_point([a], lambda p: True)
    if kind == "point-line":
        p = far_point([a, b], lambda q: line_distance(q, a, b) > 0.6)
        c.lines += ["line %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])),
                    "point %s %s" % (fmt(p[0]), fmt(p[1])), "select #4 #3", "value 2070"]
        c.exact = lambda objs: line_distance(objs[3], objs[0], objs[1])
    elif kind == "point-circle":
        r = mpmath.sqrt((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2)
        p = far_point([a, b], lambda q: abs(mpmath.sqrt((q[0] - a[0]) ** 2 + (q[1] - a[1]) ** 2) - r) > 0.6)
        c.lines += ["circle %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])),
                    "point %s %s" % (fmt(p[0]), fmt(p[1])), "select #4 #3", "value 2070"]
        c.exact = lambda objs: abs(mpmath.sqrt((objs[3][0] - objs[0][0]) ** 2 + (objs[3][1] - objs[0][1]) ** 2)
                                   - mpmath.sqrt((objs[1][0] - objs[0][0]) ** 2 + (objs[1][1] - objs[0][1]) ** 2))
    elif kind == "line-circle":
        r = mpmath.sqrt((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2)
        off = lambda q: abs(mpmath.sqrt((q[0] - a[0]) ** 2 + (q[1] - a[1]) ** 2) - r) > 0.6
        p = far_point([a, b], off)
        q = far_point([a, b, p], off)
        c.lines += ["circle %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])),
                    "line %s %s %s %s" % (fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1])), "select #6 #3",
                    "value 2070"]
        c.exact = lambda objs: abs(line_distance(objs[0], objs[3], objs[4])
                                   - mpmath.sqrt((objs[1][0] - objs[0][0]) ** 2 + (objs[1][1] - objs[0][1]) ** 2))
    else:  # angle
        p = far_point([a, b], lambda q: line_distance(q, a, b) > 0.6)
        q = far_point([a, b, p], lambda t: line_distance(t, a, b) > 0.6)
        c.lines += ["line %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])),
                    "line %s %s %s %s" % (fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1])), "select #3 #6",
                    "value 2057", "value 2077"]

        def angle(objs):
            t1 = mpmath.atan2(objs[1][1] - objs[0][1], objs[1][0] - objs[0][0])
            t2 = mpmath.atan2(objs[4][1] - objs[3][1], objs[4][0] - objs[3][0])
            d = abs(mpmath.degrees(t1 - t2)) % 180
            return min(d, 180 - d)
        c.exact = angle
    c.lines += DUMP
    return c


def run_measurement(c, answer):
    found = dumps(answer)
    if len(found) != 1:
        return False
    objs = [[num(v) for v in o[4:6]] for o in found[0]]
    texts = [w[len("text="):] for w in answer if w.startswith("text=")]
    exact = c.exact(objs)
    if c.kind == "angle":
        return seven_digits_close(texts[0], exact) and seven_digits_close(texts[1], 180 - exact)
    return seven_digits_close(texts[0], exact)


def transform_case(kind):
    c = Case(kind)
    a = (coord(), coord())
    centre = far_point([a], lambda p: True)
    c.lines += ["point %s %s" % (fmt(a[0]), fmt(a[1])), "point %s %s" % (fmt(centre[0]), fmt(centre[1]))]
    x, y = sympy.symbols("x y")
    if kind == "rotate":
        theta = mpmath.mpf("%.6f" % rng.uniform(-3, 3))
        c.lines += ["select #1", "transform rotate #2 %s" % fmt(theta), "select #1 #3", "value 2075"]
        c.read_back = mpmath.degrees(theta)
        c.matrix = lambda objs: (sympy.Matrix([[sympy.cos(theta), -sympy.sin(theta)],
                                               [sympy.sin(theta), sympy.cos(theta)]]),
                                 objs[1])
    elif kind == "dilate":
        factor = mpmath.mpf("%.4f" % rng.choice([-1, 1]) * 1) * mpmath.mpf("%.4f" % rng.uniform(0.2, 3))
        c.lines += ["select #1", "transform dilate #2 %s" % fmt(factor), "select #1 #3", "value 2065"]
        c.read_back = factor
        c.matrix = lambda objs: (sympy.Matrix([[factor, 0], [0, factor]]), objs[1])
    elif kind == "reflect":
        q = far_point([a, centre], lambda p: line_distance(a, centre, p) > 0.6)
        c.lines = ["clear", "point %s %s" % (fmt(a[0]), fmt(a[1])),
                   "line %s %s %s %s" % (fmt(centre[0]), fmt(centre[1]), fmt(q[0]), fmt(q[1])),
                   "select #1", "transform reflect #4"]
        c.read_back = None

        def reflection(objs):
            (px, py), (qx, qy) = objs[1], objs[2]
            dx, dy = sympy.Float(str(qx - px), 30), sympy.Float(str(qy - py), 30)
            n = dx * dx + dy * dy
            m = sympy.Matrix([[dx * dx - dy * dy, 2 * dx * dy], [2 * dx * dy, dy * dy - dx * dx]]) / n
            return m, objs[1]
        c.matrix = reflection
    else:  # map
        while True:
            m = [mpmath.mpf("%.3f" % rng.uniform(-2, 2)) for _ in range(4)]
            if abs(m[0] * m[3] - m[1] * m[2]) > 0.2:
                break
        t = [mpmath.mpf("%.3f" % rng.uniform(-2, 2)) for _ in range(2)]
        c.lines += ["select #1", "transform map %s %s %s %s %s %s" % tuple(fmt(v) for v in (m[0], m[1], t[0], m[2], m[3], t[1]))]
        c.read_back = None
        c.matrix = lambda objs: ("affine", m, t)
    # Then the source moves, and the image with it.
    step = (mpmath.mpf("%.3f" % rng.uniform(-1, 1)), mpmath.mpf("%.3f" % rng.uniform(-1, 1)))
    c.lines += DUMP + ["select #1", "move %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(a[0] + step[0]), fmt(a[1] + step[1]))]
    c.lines += DUMP
    return c


def image_of(c, objs, source):
    spec = c.matrix(objs)
    s = sympy.Matrix([sympy.Float(str(source[0]), 30), sympy.Float(str(source[1]), 30)])
    if spec[0] == "affine":
        _, m, t = spec
        mm = sympy.Matrix([[sympy.Float(str(v), 30) for v in m[:2]], [sympy.Float(str(v), 30) for v in m[2:]]])
        out = mm * s + sympy.Matrix([sympy.Float(str(t[0]), 30), sympy.Float(str(t[1]), 30)])
    else:
        mm, centre = spec
        ctr = sympy.Matrix([sympy.Float(str(centre[0]), 30), sympy.Float(str(centre[1]), 30)])
        out = mm * (s - ctr) + ctr
    return [mpmath.mpf(str(sympy.N(v, 30))) for v in out]


def run_transform(c, answer):
    found = dumps(answer)
    if len(found) != 2:
        return False
    for objs in found:
        points = [[num(v) for v in o[4:6]] for o in objs]
        image = [o for o in objs if o[1].endswith("'")]
        if len(image) != 1:
            return False
        want = image_of(c, points, points[0])
        got = [num(v) for v in image[0][4:6]]
        if not (near(got[0], want[0]) and near(got[1], want[1])):
            return False
    if c.read_back is not None:
        texts = [w[len("text="):] for w in answer if w.startswith("text=")]
        if not texts or not seven_digits_close(texts[0], c.read_back):
            return False
    return True


def main(probe):
    cases = []
    for i in range(COUNT):
        kind = KINDS[i % len(KINDS)]
        cases.append(measurement_case(kind) if i % len(KINDS) < 4 else transform_case(kind))
    # One run: each case opens with a line whose answer marks its start
    # (an empty range, "valid=0").
    script = []
    for c in cases:
        script += ["valid 5 5"] + c.lines
    out = subprocess.run([probe, "geodoc"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         timeout=120).stdout.splitlines()
    answers = []
    for w in out:
        if w == "valid=0":
            answers.append([])
        elif answers:
            answers[-1].append(w)
    if len(answers) != len(cases):
        print("expected %d cases, got %d" % (len(cases), len(answers)))
        return 1
    failures = 0
    for c, answer in zip(cases, answers):
        if any(w.startswith("error:") for w in answer):
            ok = False
        else:
            ok = run_measurement(c, answer) if c.kind in KINDS[:4] else run_transform(c, answer)
        if not ok:
            failures += 1
            if failures <= 5:
                print("mismatch", c.kind, c.lines, answer)
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
