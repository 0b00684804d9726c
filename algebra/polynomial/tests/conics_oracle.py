#!/usr/bin/python3
"""completeSqr, nCr, nPr and conicsForm through `qvprobe cas`, checked for
meaning against Python and sympy:

- completeSqr of random quadratics a·x² + b·x + c (a ≠ 0, small integers and
  fractions): the result expanded equals the input, and it holds a square of
  x + h (or of x) when b ≠ 0;
- nCr and nPr of random n ≤ 298, r ≤ n: equal to math.comb and math.perm;
- conicsForm(e, 0) of random conics built from circles, ellipses,
  parabolas, hyperbolas and lines: the six coefficients are proportional to
  those of sympy's Poly(e, x, y), and the equation in the result, moved to
  one side, is proportional to e;
- conicsForm([A, …, F], 17 + n, x, y) for the forms that give parametric or
  explicit equations: every equation satisfies the conic at 10 sampled
  values of t (or x, y) to 1e-9 relative to the coefficients.

Usage: conics_oracle.py QVPROBE [COUNT]
"""
import math
import random
import re
import subprocess
import sys

import sympy

X, Y, T = sympy.symbols("x y t")


def text(e):
    return str(e).replace("**", "^")


def read(s):
    s = s.replace("·", "*").replace("^", "**").replace("π", "pi").replace("−", "-")
    s = re.sub(r"(\d)\.(?!\d)", r"\1.0", s)
    return sympy.sympify(s, locals={"x": X, "y": Y, "t": T, "pi": sympy.pi, "E": sympy.E})


def split_list(s):
    """The items of a printed list {a,b,...} at the top level."""
    if not (s.startswith("{") and s.endswith("}")):
        return None
    items, depth, cur = [], 0, ""
    for ch in s[1:-1]:
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
        if ch == "," and depth == 0:
            items.append(cur)
            cur = ""
        else:
            cur += ch
    items.append(cur)
    return items


def side_difference(eq):
    left, right = eq.split("=", 1)
    return read(left) - read(right)


def proportional(u, v):
    """u = λ·v for a non-zero constant λ (both lists of sympy numbers)."""
    pairs = [(a, b) for a, b in zip(u, v) if a != 0 or b != 0]
    if not pairs or any(a == 0 or b == 0 for a, b in pairs):
        return False
    lam = pairs[0][0] / pairs[0][1]
    return all(sympy.simplify(a - lam * b) == 0 for a, b in pairs)


def coefficients(e):
    p = sympy.Poly(sympy.expand(e), X, Y)
    return [p.coeff_monomial(m) for m in (X**2, X * Y, Y**2, X, Y, 1)]


def random_conic(rng):
    r = lambda lo, hi: rng.randint(lo, hi)  # noqa: E731
    nz = lambda: rng.choice([-3, -2, -1, 1, 2, 3])  # noqa: E731
    h, k = r(-3, 3), r(-3, 3)
    kind = rng.randrange(6)
    if kind == 0:
        return (X - h) ** 2 + (Y - k) ** 2 - r(1, 9)
    if kind == 1:
        return r(1, 4) * (X - h) ** 2 + r(5, 9) * (Y - k) ** 2 - r(1, 9)
    if kind == 2:
        return Y - nz() * (X - h) ** 2 - k
    if kind == 3:
        return X - nz() * (Y - k) ** 2 - h
    if kind == 4:
        return r(1, 4) * (X - h) ** 2 - r(1, 4) * (Y - k) ** 2 - nz()
    return nz() * X + nz() * Y + r(-5, 5)


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    rng = random.Random(41)
    cases = []
    for _ in range(count):
        a = rng.choice([-3, -2, -1, 1, 2, 3, sympy.Rational(1, 2)])
        b, c = rng.randint(-6, 6), rng.randint(-6, 6)
        cases.append(("sqr", a * X**2 + b * X + c))
    for _ in range(count):
        n = rng.randint(0, 298)
        cases.append(("ncr", (n, rng.randint(0, n))))
        cases.append(("npr", (n, rng.randint(0, min(n, 40)))))
    for _ in range(count):
        cases.append(("conic", sympy.expand(random_conic(rng))))
    numeric = [
        ([1, 0, 1, 0, 0, -4], 24), ([1, 0, 1, -2, 4, -4], 24), ([4, 0, 9, 0, 0, -36], 26), ([1, 0, 0, 0, -1, 0], 21),
        ([0, 0, 1, -1, 0, 0], 19), ([1, 0, -4, 0, 0, -4], 28), ([-1, 0, 4, 0, 0, -4], 29), ([0, 1, 0, 0, 0, -1], 30),
        ([5, 6, 5, 0, 0, -8], 27), ([1, 2, 1, 1, -1, 0], 23), ([1, 0, -1, 0, 0, 0], 34), ([1, 2, 1, 0, 0, 0], 33),
        ([0, 0, 0, 2, -1, 3], 31), ([0, 0, 0, 1, 0, -4], 32), ([2, 0, 0, 0, 0, -8], 34), ([0, 1, 0, 2, 3, 6], 34),
    ]
    for coeffs, k in numeric:
        cases.append(("numeric", (coeffs, k)))
    lines = []
    for op, arg in cases:
        if op == "sqr":
            lines.append(f"completeSqr({text(arg)},x)")
        elif op == "ncr":
            lines.append(f"nCr({arg[0]},{arg[1]})")
        elif op == "npr":
            lines.append(f"nPr({arg[0]},{arg[1]})")
        elif op == "conic":
            lines.append(f"conicsForm({text(arg)},0)")
        else:
            lines.append("conicsForm({" + ",".join(map(str, arg[0])) + "}," + str(arg[1]) + ")")
    out = subprocess.run([probe, "cas", "--angle", "rad"], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, timeout=600).stdout.splitlines()
    bad = 0
    for (op, arg), line, got in zip(cases, lines, out):
        try:
            if op == "sqr":
                g = read(got)
                ok = sympy.expand(g - arg) == 0 and ("^2" in got)
            elif op in ("ncr", "npr"):
                want = math.comb(*arg) if op == "ncr" else math.perm(*arg)
                ok = int(got) == want
            elif op == "conic":
                items = split_list(got)
                want = coefficients(arg)
                have = [read(s) for s in items[:6]]
                form = int(items[6])
                if form == 0:
                    ok = all(v == 0 for v in have)
                else:
                    eq = sympy.expand(side_difference(items[7]))
                    ok = proportional(have, want) and proportional(coefficients(eq * sympy.denom(sympy.together(eq))),
                                                                   want)
            else:
                coeffs, _ = arg
                conic = sum(c * m for c, m in zip(coeffs, (X**2, X * Y, Y**2, X, Y, 1)))
                items = split_list(got)
                eqs = {}
                for item in items:
                    left, right = item.split("=", 1)
                    eqs.setdefault(left.strip(), []).append(read(right))
                scale = max(abs(c) for c in coeffs)
                ok = bool(eqs)
                if "x" in eqs and "y" in eqs and any(e.has(T) for v in eqs.values() for e in v):
                    for i in range(10):
                        tv = 0.3 + 0.55 * i
                        xv, yv = eqs["x"][0].subs(T, tv), eqs["y"][0].subs(T, tv)
                        ok = ok and abs(float(conic.subs({X: xv, Y: yv}))) < 1e-9 * scale * (1 + float(xv**2 + yv**2))
                else:
                    for v, exprs in eqs.items():
                        for e in exprs:
                            for i in range(10):
                                s = sympy.Rational(i * 7 - 30, 10)
                                point = {X: e.subs(Y, s), Y: s} if v == "x" else {X: s, Y: e.subs(X, s)}
                                val = conic.subs(point)
                                ok = ok and abs(float(val)) < 1e-9 * scale * (1 + float(point[X] ** 2 + point[Y] ** 2))
        except Exception as exc:  # noqa: BLE001 - any unreadable line is a failure
            ok = False
            got = f"{got} ({exc})"
        if not ok:
            bad += 1
            print(f"{line}: got {got}")
    if len(out) != len(lines):
        print(f"{len(out)} lines for {len(lines)} entries")
        bad += 1
    print(f"{len(cases) - bad}/{len(cases)} agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
