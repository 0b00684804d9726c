#!/usr/bin/env python3
"""The wizard's distribution graphs (`qvprobe statapp dist`) against SciPy,
mpmath and Python's decimal.

Each case runs one distribution over argument and result values. The
density texts it hands to the graph window are evaluated in sympy at 20
points and compared with SciPy's densities (the chi-square text with its
constant 2.506628268 for one degree of freedom within 1E-8, those
normalised by the calculator's integral with tolerance 0.001 within 1E-3,
the others within 1E-9); the discrete distributions' points (the kernel's
values of their texts) with SciPy's probability mass functions within
1E-9, and the texts themselves in sympy likewise; the View Windows with
Python's decimal (the dots over 308 by 184 pixels).

Usage: distribution_oracle.py PROBE
"""

import decimal
import math
import os
import subprocess
import sys

import mpmath
import sympy
from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "wizard", "data", "distribution_formulas.tsv")
D = decimal.Decimal
decimal.getcontext().prec = 40
WIDTH, HEIGHT = 308, 184
FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)


def close(a, b, rel, what):
    check(abs(a - b) <= rel * max(abs(b), 1e-300), "%s: %r against %r" % (what, a, b))


def run(lines):
    out = subprocess.run([sys.argv[1], "statapp"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout
    answers, current = [], None
    for line in out.splitlines():
        if line.startswith("code="):
            current = {"code": int(line[5:]), "lines": []}
            answers.append(current)
        else:
            current["lines"].append(line)
    return answers


def number(text):
    return D(text.replace("E", "e"))


def view_of(answer):
    for line in answer["lines"]:
        if line.startswith("view "):
            return [number(w) for w in line.split()[1:]]
    return None


def formulas(answer):
    return [line[len("formula "):] for line in answer["lines"] if line.startswith("formula ")]


X = sympy.Symbol("x")


def sympy_of(text):
    """The calculator text of a density as a sympy expression of x."""
    text = text.split("|")[0]
    text = text.replace("ⅇ", "E").replace("π", "pi").replace("^", "**")
    names = {
        "E": sympy.E, "pi": sympy.pi, "x": X, "exp": sympy.exp, "factorial": sympy.factorial,
        "log": lambda v: sympy.log(v, 10), "ln": sympy.log,
        "nCrln": lambda n, k: sympy.log(sympy.binomial(n, k)),
        "piecewise": lambda c, a, b: sympy.Piecewise((a, c), (b, True)),
        "tpdf": lambda v, df: sympy.Function("tpdf")(v, df),
    }
    return sympy.sympify(text, locals=names)


def value_at(expr, x):
    expr = expr.subs(X, sympy.Float(x, 30))
    expr = expr.replace(lambda e: isinstance(e, sympy.Function) and e.func.__name__ == "tpdf",
                        lambda e: sympy.Float(stats.t.pdf(float(e.args[0]), float(e.args[1])), 17))
    return float(sympy.N(expr, 25))


def check_density(formula, pdf, points, rel, what):
    expr = sympy_of(formula)
    for x in points:
        close(value_at(expr, x), pdf(x), rel, "%s at %s" % (what, x))


def check_view(answer, xmin, xmax, xscl, ymin, ymax, yscl, what, rel=D("1e-13")):
    v = view_of(answer)
    if v is None:
        FAILURES.append("%s: no view" % what)
        return
    want = [xmin, xmax, xscl, (xmax - xmin) / WIDTH, ymin, ymax, yscl, (ymax - ymin) / HEIGHT]
    for got, exp, name in zip(v, want, ("xmin", "xmax", "xscl", "xdot", "ymin", "ymax", "yscl", "ydot")):
        check(abs(got - exp) <= rel * max(abs(exp), D(1)), "%s %s: %s against %s" % (what, name, got, exp))


def spread(lo, hi, n=20):
    return [lo + (hi - lo) * (i + 0.5) / n for i in range(n)]


def templates():
    rows = {}
    with open(DATA, encoding="utf-8") as f:
        next(f)
        for line in f:
            name, text, _ = line.rstrip("\n").split("\t")
            for code, char in (("\\xee\\x02", "ⅇ"), ("\\xe4\\x03", "ⅇ"), ("\\xee\\x04", "π"), ("\\xe4\\x02", "π")):
                text = text.replace(code, char)
            rows[name] = text
    return rows


def main():
    cases = []

    def case(line, test):
        cases.append((line, test))

    # Normal densities and their View Windows.
    for mu, sigma in ((0, 2), (1.5, 0.5), (-3, 4)):
        def test(a, mu=mu, sigma=sigma):
            check(a["code"] == 0, "NormPD code")
            [f] = formulas(a)
            check_density(f, lambda x: stats.norm.pdf(x, mu, sigma), spread(mu - 4 * sigma, mu + 4 * sigma), 1e-9,
                          "NormPD %s %s" % (mu, sigma))
            h = D(1) / (D(str(mpmath.sqrt(2 * mpmath.pi))) * D(str(sigma)))
            m, s = D(str(mu)), D(str(sigma))
            check_view(a, m - 4 * s, m + 4 * s, D(1), -h / 4, h * D("1.25"), D("0.1"), "NormPD view")
        case("dist 1 2 μ=%s σ=%s x=%s prob=0.1" % (mu, sigma, mu), test)

    # t densities on the preset View Window.
    for df in (1, 4, 29):
        def test(a, df=df):
            [f] = formulas(a)
            check_density(f, lambda x: stats.t.pdf(x, df), spread(-4, 4), 1e-9, "TPD df %d" % df)
            check_view(a, D(-4), D(4), D(1), D("-0.15"), D("0.5"), D("0.1"), "TPD view")
        case("dist 2 2 df=%d x=0.5 prob=0.1" % df, test)

    # Chi-square: the constant for df 1, the integral otherwise.
    for df in (1, 2, 4, 7):
        def test(a, df=df):
            [f] = formulas(a)
            rel = 1e-8 if df == 1 else 1e-3
            check_density(f, lambda x: stats.chi2.pdf(x, df), spread(0.2, 20), rel, "ChiPD df %d" % df)
            right = D("1.1571458") * df + D("14.735396")
            check_view(a, D(0), right, D(1), D("-0.15"), D("0.5"), D(1), "ChiPD view")
            if df == 1:
                check("(1/2.506628268)*" in f, "ChiPD df 1 constant: " + f)
            if df == 4:
                constant = float(f[len("(1/"):f.index(")")])
                exact = float(mpmath.quad(lambda t: t * mpmath.exp(-t / 2), [0, mpmath.inf]))
                check(abs(constant - exact) <= 1e-4, "ChiPD df 4 constant %r" % constant)
        case("dist 3 2 df=%d x=1 prob=0.1" % df, test)

    # F: log π for both degrees of freedom 1.0, the engine's beta otherwise.
    for n, d in (("1.0", "1.0"), ("3", "5"), ("10", "20")):
        def test(a, n=n, d=d):
            [f] = formulas(a)
            if n == "1.0" and d == "1.0":
                check("-log(π))" in f, "FPD log π: " + f)
            check_density(f, lambda x: stats.f.pdf(x, float(n), float(d)), spread(0.1, 5.9), 1e-9,
                          "FPD %s %s" % (n, d))
            check_view(a, D(0), D(5), D(1), D("-0.6"), D("2.0"), D(1), "FPD view")
        case("dist 4 2 n:df=%s d:df=%s x=1 prob=0.1" % (n, d), test)

    # Discrete point graphs against the mass functions.
    def points_of(a):
        for line in a["lines"]:
            if line.startswith("points "):
                return [tuple(float(v) for v in p.split(":")) for p in line[len("points "):].split(",") if p]
        return []

    def discrete(line, pmf, first, count, what, template=None, params=None):
        def test(a):
            pts = points_of(a)
            check(len(pts) == count, "%s: %d points" % (what, len(pts)))
            check(pts and pts[0][0] == first, "%s: first %r" % (what, pts[:1]))
            for x, y in pts:
                close(y, pmf(int(x)), 1e-9, "%s at %d" % (what, x))
            ys = [y for _, y in pts]
            top = D(repr(max(ys))) if max(ys) > 0 else D("0.5")
            v = view_of(a)
            check(v is not None and v[0] == first and v[1] == first + count - 1, "%s view x %r" % (what, v))
            check(v is not None and abs(v[5] - top * D("1.25")) <= D("1e-13"), "%s view ymax %r" % (what, v))
            if template is not None:
                text = templates()[template]
                for value in params:
                    text = text.replace("%s", value, 1)
                for x, y in pts[:20]:
                    expr = sympy_of(text.replace("#!", "factorial(%d)" % int(x)).replace("#", "(%d)" % int(x)))
                    close(float(sympy.N(expr, 25)), pmf(int(x)), 1e-9, "%s text at %d" % (what, x))
        case(line, test)

    discrete("dist 5 2 Numtrial=100 pos=0.4 x=40 prob=0.08", lambda k: stats.binom.pmf(k, 100, 0.4), 25, 32,
             "BinomialPD", "binomial", ["100", "0.4", "0.4", "100"])
    discrete("dist 6 2 λ=3.5 x=2 prob=0.18", lambda k: stats.poisson.pmf(k, 3.5), 0, 32, "PoissonPD", "poisson", ["3.5", "3.5"])
    discrete("dist 7 2 pos=0.3 x=0 prob=0", lambda k: stats.geom.pmf(k, 0.3), 0, 32, "GeoPD", "geo", ["0.3", "0.3"])
    discrete("dist 9 2 n=10 M=20 N=50 x=4 prob=0.3", lambda k: stats.hypergeom.pmf(k, 50, 20, 10), 0, 11,
             "hypergeoPD", "hypgeo", ["10", "50", "20", "20", "50", "20", "10", "50", "10"])

    # The Z and t intervals and the proportion intervals draw nothing and
    # leave the preset View Window.
    for line in ("dist 1 4", "dist 1 5", "dist 1 6", "dist 2 7"):
        def test(a, line=line):
            check(a["code"] == 0, line + " code")
            drawn = [l for l in a["lines"] if not l.startswith("view ")]
            check(drawn == [], "%s drew %r" % (line, drawn))
            check_view(a, D(-4), D(4), D(1), D("-0.15"), D("0.5"), D("0.1"), line + " view")
        case(line, test)

    # A two-tailed Z test shades both tails of the standard curve.
    def z_test(a):
        check([l for l in a["lines"] if l.startswith("shade ")] == ["shade -4E+0 -1.5E+0", "shade 1.5E+0 4E+0"],
              "OneSampleZTest shading %r" % a["lines"])
        check("label z=1.5" in a["lines"] and "label p=0.13" in a["lines"], "OneSampleZTest labels")
    case("dist 1 0 z=1.5 p=0.13 choice=0", z_test)

    answers = run([line for line, _ in cases])
    if len(answers) != len(cases):
        print("expected %d answers, got %d" % (len(cases), len(answers)))
        return 1
    for (line, test), answer in zip(cases, answers):
        try:
            test(answer)
        except Exception as e:  # a malformed answer is a failure of its case
            FAILURES.append("%s: %r" % (line, e))
    for f in FAILURES:
        print(f)
    failed = len({f.split(":")[0] for f in FAILURES})
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
