#!/usr/bin/env python3
"""Solution curves of the Differential Equation Graph through `qvprobe diffeq`.

For a table of direction fields, a phase plane and a system, every stored
point of every curve is checked against two references:

- scipy's solve_ivp (DOP853, rtol 1e-12): every stored point lies within
  1/100 pixel of the reference curve (the distance across the curve for a
  direction field, the distance to the reference orbit for a phase plane
  or a system);
- a model of the integrator's driver in Python's decimal (15 digits, every
  operation rounded half up, the Cash-Karp tableau, the step control, the
  slope and turn tests, the window's step scale and clipping): the same
  number of stored points and the same coordinates to 1e-12 relative.

Higher-order equations pasted into the graph against sympy's solution for
their highest derivative. The arrowheads of a table of directions against mpmath's atan2 in degrees.
Both routes of the right sides (substituted, and bound together with the
independent variable) must store the same points. The counts for y' = 0
of the probe's own tests are checked on the model too.
Usage: diffeq_oracle.py PATH_TO_QVPROBE
"""
import decimal
import math
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

import mpmath
import numpy
import sympy
from scipy.integrate import solve_ivp

CTX = decimal.Context(prec=15, rounding=ROUND_HALF_UP, Emin=-9999, Emax=9999)
decimal.setcontext(CTX)
mpmath.mp.dps = 40
CLIP_EPS = Decimal("1E-10")


def ratio(p, q):
    return Decimal(p) / Decimal(q)


A = [None, ratio(1, 5), ratio(3, 10), ratio(3, 5), Decimal(1), ratio(7, 8)]
B = [[], [ratio(1, 5)], [ratio(3, 40), ratio(9, 40)], [ratio(3, 10), ratio(-9, 10), ratio(6, 5)],
     [ratio(-11, 54), ratio(5, 2), ratio(-70, 27), ratio(35, 27)],
     [ratio(1631, 55296), ratio(175, 512), ratio(575, 13824), ratio(44275, 110592), ratio(253, 4096)]]
C = [ratio(37, 378), Decimal(0), ratio(250, 621), ratio(125, 594), Decimal(0), ratio(512, 1771)]
E = [C[0] - ratio(2825, 27648), Decimal(0), C[2] - ratio(18575, 48384), C[3] - ratio(13525, 55296),
     -ratio(277, 14336), C[5] - ratio(1, 4)]
SAFETY, PGROW, PSHRNK = Decimal("0.9"), Decimal("-0.2"), Decimal("-0.25")
ERRCON, TINY = Decimal("1.89E-4"), Decimal("1E-30")


def dsin(x):
    return +Decimal(mpmath.nstr(mpmath.sin(mpmath.mpf(str(x))), 30, strip_zeros=False))


class Soft(Exception):
    """A right side that is undefined at the point (a soft end)."""


def sign(v):
    return (v > 0) - (v < 0)


def outcode(x, y, r):
    xmin, xmax, ymin, ymax = r
    return (8 if x < xmin - CLIP_EPS else 0) | (4 if x > xmax + CLIP_EPS else 0) | (
        2 if y < ymin - CLIP_EPS else 0) | (1 if y > ymax + CLIP_EPS else 0)


def visible(p, q, r):
    """The world window's clipper: whether some of pq shows."""
    pts = [list(p), list(q)]
    xmin, xmax, ymin, ymax = r
    c = [outcode(*pts[0], r), outcode(*pts[1], r)]
    for i, (bit, edge, axis) in enumerate([(8, xmin, 0), (4, xmax, 0), (2, ymin, 1), (1, ymax, 1), (0, 0, 0)]):
        if c[0] & c[1]:
            return False
        if not (c[0] | c[1]):
            return True
        if i == 4:
            return False
        k = 0 if c[0] & bit else 1 if c[1] & bit else -1
        if k < 0:
            continue
        me, other = pts[k], pts[1 - k]
        d = other[axis] - me[axis]
        if abs(d) > CLIP_EPS:
            me[1 - axis] = me[1 - axis] + (other[1 - axis] - me[1 - axis]) * (edge - me[axis]) / d
        me[axis] = edge
        c[k] = outcode(*me, r)
    return False


class Model:
    """The driver, step control and trial step, in 15-digit decimals."""

    def __init__(self, rhs, n, xc, yc, rect, width, height):
        self.rhs, self.n, self.xc, self.yc, self.rect = rhs, n, xc, yc, rect
        xmin, xmax, ymin, ymax = rect
        sx, sy = Decimal(width) / (xmax - xmin), Decimal(height) / (ymax - ymin)
        self.eps = ((Decimal(1) / sx) ** 2 + (Decimal(1) / sy) ** 2).sqrt() / 10
        self.width = width
        self.status = 0

    def derivatives(self, x, y):
        out = [Decimal(0)] * self.n
        try:
            vals = self.rhs(x, y)
        except (Soft, ZeroDivisionError, decimal.InvalidOperation, decimal.DivisionByZero):
            self.status = 14
            return out
        for i, v in enumerate(vals):
            out[i + 1] = v
        return out

    def cash_karp(self, h, y, dydx):
        n, k = self.n, [dydx] + [None] * 5
        for s in range(1, 6):
            if self.status != 0:
                k[s] = [Decimal(0)] * n
                continue
            yt = [Decimal(0)] * n
            for i in range(1, n):
                acc = Decimal(0)
                for j in range(s):
                    acc = acc + B[s][j] * k[j][i]
                yt[i] = y[i] + h * acc
            k[s] = self.derivatives(self.x + A[s] * h, yt)
        slope, yout, yerr = [Decimal(0)] * n, [Decimal(0)] * n, [Decimal(0)] * n
        largest, smallest = [Decimal(0)] * n, [Decimal(0)] * n
        for i in range(1, n):
            s = C[0] * k[0][i]
            s = s + C[2] * k[2][i]
            s = s + C[3] * k[3][i]
            s = s + C[5] * k[5][i]
            slope[i] = s
            largest[i] = max(max(k[0][i], k[2][i]), max(k[3][i], k[5][i]))
            smallest[i] = min(min(k[0][i], k[2][i]), min(k[3][i], k[5][i]))
            yout[i] = y[i] + h * s
        for i in range(1, n):
            if sign(largest[i]) != sign(smallest[i]) and (abs(largest[i]) > 1 or abs(smallest[i]) > 1):
                return 1, yout, slope, yerr
        for i in range(1, n):
            e = Decimal(0)
            for s in (0, 2, 3, 4, 5):
                e = e + E[s] * k[s][i]
            yerr[i] = h * e
        return 0, yout, slope, yerr

    def turn(self, prev, cur):
        return any(abs(prev[i] - cur[i]) > abs(1 + prev[i] * cur[i]) for i in range(1, self.n))

    def adaptive(self, htry, yscal, y, dydx):
        """(result, hdid, hnext, y)."""
        h, failures = htry, 0
        if self.status != 0:
            return 1, None, None, y
        while True:
            r, yout, slope, yerr = self.cash_karp(h, y, dydx)
            if r == 0 and not self.turn(self.last_slope, slope):
                if self.status != 0:
                    return 1, None, None, y
                errmax = Decimal(0)
                for i in range(1, self.n):
                    errmax = max(errmax, abs(yerr[i] / yscal[i]))
                errmax = errmax / self.eps
                if errmax <= 1:
                    break
            else:
                failures += 1
                if failures > 15:
                    return 1, None, None, y
                errmax = Decimal(2)
            htemp = SAFETY * h * errmax ** PSHRNK
            h = max(htemp, h / 10) if h >= 0 else min(htemp, h / 10)
            if self.x + h / 10 == self.x:
                return -1, None, None, y
            if self.status != 0:
                return 1, None, None, y
        hnext = SAFETY * h * errmax ** PGROW if errmax > ERRCON else h * 5
        self.x = self.x + h
        y = [self.x] + yout[1:]
        self.last_slope = slope
        return 0, h, hnext, y

    def integrate(self, start, x1, x2, h1, max_points, max_steps, curve):
        h = abs(h1)
        if x1 > x2:
            h = -h
        y = list(start)
        steps = points = outside = accel = 0
        visible_run, first, shrink = 1, True, 0
        xc, yc = self.xc, self.yc
        p = (y[xc], y[yc])
        while max_steps > 0:
            if points >= max_points or self.status != 0:
                break
            dydx = self.derivatives(self.x, y)
            if first:
                self.last_slope = dydx
            first = False
            yscal = [Decimal(0)] + [abs(y[i]) + abs(h * dydx[i]) + TINY for i in range(1, self.n)]
            q = (y[xc], y[yc])
            if visible(p, q, self.rect):
                visible_run += 1
                outside = 0
                if len(curve) < max_points:
                    curve.append(q)
            else:
                points -= 1
                outside += 1
                if visible_run % 4 == 0:
                    visible_run = 1
            p = q
            final = False
            nxt = self.x + h
            if (nxt - x2) * (nxt - x1) > 0:
                h = x2 - self.x
                final = True
            r, hdid, hnext, y = self.adaptive(h, yscal, y, dydx)
            if final or r != 0:
                return
            if hdid == h:
                shrink = 0
            else:
                shrink += 1
                if shrink > 15:
                    return
            if (self.x - x2) * (x2 - x1) >= 0:
                end = (y[xc], y[yc])
                if visible(p, end, self.rect) and len(curve) < max_points:
                    curve.append(end)
                return
            if abs(hnext) > self.h_max:
                hnext = -self.h_max if x1 > x2 else self.h_max
            if outside > 30:
                accel += 1
                if accel > 100:
                    return
                hnext = hnext + hnext * accel / 100
                outside = 0
            points += 1
            h = hnext
            steps += 1
            if steps >= max_steps:
                return

    def curve(self, start, low, high, direction, xview_width):
        x0 = start[0]
        if high < low:
            low, high = high, low
        if low >= x0 and direction in (0, 2):
            direction = 1
        if high <= x0 and direction in (0, 1):
            direction = 2
        span = high - low
        if span < self.eps:
            span = xview_width
        h1 = span / Decimal(18 * self.width)
        self.h_max = span * 5 / Decimal(9 * self.width)
        max_points, max_steps = 3 * self.width, 9 * self.width
        curve = [(start[self.xc], start[self.yc])]
        self.x, self.status = x0, 0
        if direction == 1:
            self.integrate(start, x0, high, h1, max_points, max_steps, curve)
        elif direction == 2:
            self.integrate(start, x0, low, -h1, max_points, max_steps, curve)
        else:
            max_steps //= 2
            self.integrate(start, x0, low, -h1, max_points, max_steps, curve)
            curve.reverse()
            self.status, self.x = 0, x0
            self.integrate(start, x0, high, h1, max_points, max_steps, curve)
        return curve


RECT = (Decimal("-7.7"), Decimal("7.7"), Decimal("-4.6"), Decimal("4.6"))
WIDTH, HEIGHT = 308, 185
SX, SY = WIDTH / 15.4, HEIGHT / 9.2

# name, kind, equations (probe text), decimal right sides, float right sides, start, axes, invariant.
FIELDS = [
    ("x*y", ["x*y"], lambda x, y: [x * y[1]], lambda x, y: [x * y[0]], ("0", "1")),
    ("y-x", ["y-x"], lambda x, y: [y[1] - x], lambda x, y: [y[0] - x], ("0", "0.5")),
    ("-x/y", ["-x/y"], lambda x, y: [-x / y[1]], lambda x, y: [-x / y[0]], ("0", "2")),
    ("sin(x)*y", ["sin(x)*y"], lambda x, y: [dsin(x) * y[1]], lambda x, y: [math.sin(x) * y[0]], ("0", "1")),
    ("x^2-y", ["x^2-y"], lambda x, y: [x * x - y[1]], lambda x, y: [x * x - y[0]], ("0", "1")),
]


def run(probe, lines):
    out = subprocess.run([probe, "diffeq"], input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True, check=True).stdout.splitlines()
    return out


def probe_points(probe, setup, routes=("substitute",)):
    """{route: [(x, y), ...]} of condition 0."""
    result = {}
    for route in routes:
        out = run(probe, ["route " + route] + setup + ["view -7.7 7.7 -4.6 4.6 %d %d" % (WIDTH, HEIGHT), "curves",
                                                      "points 0"])
        assert not any(l.startswith("error") for l in out), out
        result[route] = [(Decimal(l.split()[1]), Decimal(l.split()[2])) for l in out if l.startswith("pt ")]
    return result


def rel_close(a, b):
    return abs(a - b) <= Decimal("1E-12") * max(Decimal(1), abs(b))


def compare_model(name, got, want, failures):
    if len(got) != len(want):
        failures.append("%s: %d points, the decimal model %d" % (name, len(got), len(want)))
        return
    for i, (g, w) in enumerate(zip(got, want)):
        if not (rel_close(g[0], w[0]) and rel_close(g[1], w[1])):
            failures.append("%s: point %d is %s, the decimal model %s" % (name, i, g, w))
            return


def field_reference_distance(f, x0, y0, pts):
    """The largest distance in pixels across the reference curve y(x)."""
    worst = 0.0
    for direction in (-1, 1):
        side = sorted({float(p[0]) for p in pts if (float(p[0]) - x0) * direction > 0}, key=lambda v: abs(v - x0))
        if not side:
            continue
        sol = solve_ivp(lambda t, y: f(t, y), (x0, side[-1]), [y0], method="DOP853", rtol=1e-12, atol=1e-14,
                        dense_output=True)
        for p in pts:
            x, y = float(p[0]), float(p[1])
            if (x - x0) * direction <= 0:
                continue
            yr = sol.sol(x)[0]
            slope = f(x, [yr])[0]
            d = abs(y - yr) * SY / math.sqrt(1 + (slope * SY / SX) ** 2)
            worst = max(worst, d)
    return worst


def orbit_reference_distance(f, t_range, y0, pts):
    """The largest distance in pixels from a stored point to the reference orbit."""
    sols = []
    for end in t_range:
        if end != 0:
            sols.append(solve_ivp(lambda t, y: f(t, y), (0.0, end), y0, method="DOP853", rtol=1e-12, atol=1e-14,
                                  t_eval=numpy.linspace(0.0, end, 40001)))
    orbit = numpy.concatenate([s.y for s in sols], axis=1)
    ox, oy = orbit[0] * SX, orbit[1] * SY
    worst = 0.0
    for p in pts:
        px, py = float(p[0]) * SX, float(p[1]) * SY
        d = numpy.hypot(ox - px, oy - py)
        k = int(numpy.argmin(d))
        # The distance to the polyline around the nearest sample.
        best = d[k]
        for j in (k - 1, k + 1):
            if 0 <= j < len(ox):
                ax, ay, bx, by = ox[k], oy[k], ox[j], oy[j]
                seg = (bx - ax) ** 2 + (by - ay) ** 2
                if seg > 0:
                    u = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / seg))
                    best = min(best, math.hypot(ax + u * (bx - ax) - px, ay + u * (by - ay) - py))
        worst = max(worst, best)
    return worst


def main():
    probe = sys.argv[1]
    failures = []

    # y' = 0: the counts of the probe's tests, on the model.
    for width, height, start, direction, want in [(308, 185, ("0", "1"), 0, 559), (200, 120, ("1", "-2"), 1, 160),
                                                  (200, 120, ("7.7", "-2"), 0, 363),
                                                  (200, 120, ("0", "5"), 0, 1)]:
        m = Model(lambda x, y: [Decimal(0)], 2, 0, 1, RECT, width, height)
        got = len(m.curve([Decimal(start[0]), Decimal(start[1])], RECT[0], RECT[1], direction, Decimal("15.4")))
        if got != want:
            failures.append("model y'=0 W=%d from %s: %d points, expected %d" % (width, start, got, want))

    for name, eqs, drhs, frhs, start in FIELDS:
        setup = ["eq 0 " + eqs[0], "ic %s %s" % start]
        pts = probe_points(probe, setup, routes=("substitute", "bind"))
        if pts["substitute"] != pts["bind"]:
            failures.append("%s: the bound route stores other points than the substituted one" % name)
        got = pts["substitute"]
        model = Model(drhs, 2, 0, 1, RECT, WIDTH, HEIGHT).curve([Decimal(start[0]), Decimal(start[1])], RECT[0],
                                                                RECT[1], 0, Decimal("15.4"))
        compare_model(name, got, model, failures)
        if name == "-x/y":
            # The reference is the circle x^2 + y^2 = 4 (scipy cannot pass its vertical ends).
            worst = max(abs(math.hypot(float(x), float(y)) - 2.0) * max(SX, SY) for x, y in got)
        else:
            worst = field_reference_distance(frhs, float(start[0]), float(start[1]), got)
        if worst > 0.01:
            failures.append("%s: a stored point lies %.4g pixels from scipy's curve" % (name, worst))
        print("%s: %d points, the model %d, at most %.3g pixels from scipy" % (name, len(got), len(model), worst))
        if len(got) < 10:
            failures.append("%s: only %d points" % (name, len(got)))

    # The phase plane x' = y, y' = -x and the system y1' = y2, y2' = -y1 over t (x) in [-7.7, 7.7].
    for name, setup in [("plane", ["kind 2", "eq 0 y", "eq 1 -x", "ic 1 0"]),
                        ("system", ["kind 0", "eq 0 y2", "eq 1 -y1", "axes 3 4", "ic 1 0"])]:
        got = probe_points(probe, setup)["substitute"]
        model = Model(lambda t, y: [y[2], -y[1]], 3, 1, 2, RECT, WIDTH, HEIGHT).curve(
            [Decimal(0), Decimal(1), Decimal(0)], RECT[0], RECT[1], 0, Decimal("15.4"))
        compare_model(name, got, model, failures)
        worst = orbit_reference_distance(lambda t, y: [y[1], -y[0]], (-7.7, 7.7), [1.0, 0.0], got)
        print("%s: %d points, the model %d, at most %.3g pixels from scipy" % (name, len(got), len(model), worst))
        if worst > 0.01:
            failures.append("%s: a stored point lies %.4g pixels from scipy's orbit" % (name, worst))

    # Arrowheads: the glyph of a segment's direction, from the angle in
    # degrees truncated towards zero, made non-negative, (a + 22) // 45.
    vectors = [("1", "0.42"), ("1", "0.43"), ("1", "-0.1"), ("0", "1"), ("-1", "0"), ("0", "-1"), ("-3", "2.5"),
               ("2", "-7"), ("-0.01", "-5"), ("5", "4.9"), ("-1", "1E-9"), ("1E-7", "3")]
    got = run(probe, ["arrow %s %s" % v for v in vectors])
    for (dx, dy), line in zip(vectors, got):
        a = int(mpmath.degrees(mpmath.atan2(mpmath.mpf(dy), mpmath.mpf(dx))))
        want = "glyph=%d" % (((a + 360 if a < 0 else a) + 22) // 45)
        if line != want:
            failures.append("arrow %s %s: %s, expected %s" % (dx, dy, line, want))

    # Pasted equations of higher order: the first-order system's last right
    # side is the highest derivative solved from the equation (sympy), the
    # others the next variables.
    xs = sympy.Symbol("x")
    ys = sympy.symbols("y1:6")
    top = sympy.Symbol("top")
    for text, order, original in [("y''=-y", 2, lambda d: sympy.Eq(d[2], -d[0])),
                                  ("y" + "'" * 3 + "+y'=0", 3, lambda d: sympy.Eq(d[3] + d[1], 0)),
                                  ("y''+x*y'-y=sin(x)", 2, lambda d: sympy.Eq(d[2] + xs * d[1] - d[0], sympy.sin(xs))),
                                  ("y''=-2*y+x", 2, lambda d: sympy.Eq(d[2], -2 * d[0] + xs))]:
        line = run(probe, ["paste " + text])[0]
        eqs = [w.split("=", 1)[1] for w in line.split() if w.startswith("eq")]
        if "kind=0" not in line or len(eqs) != order:
            failures.append("paste %s: %s" % (text, line))
            continue
        names = {"x": xs, "sin": sympy.sin}
        names.update({"y%d" % (i + 1): ys[i] for i in range(5)})
        parsed = [sympy.sympify(e.replace("\u00b7", "*"), locals=names) for e in eqs]
        ok = all(sympy.simplify(parsed[i] - ys[i + 1]) == 0 for i in range(order - 1))
        solved = sympy.solve(original([ys[i] for i in range(order)] + [top]), top)
        ok = ok and len(solved) == 1 and sympy.simplify(parsed[-1] - solved[0]) == 0
        if not ok:
            failures.append("paste %s: %s is not the reduction sympy finds" % (text, eqs))

    for f in failures:
        print("FAIL", f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
