"""trigToExp, expToTrig, tExpand, tCollect and the trigonometric identities of
simplify through `qvprobe cas`.

Usage: trig_rewrite_oracle.py QVPROBE

1. A table of entries with the exact result the kernel must print.
2. The oracle: random trigonometric and hyperbolic expressions in x and y go
   through each rewriting command and simplify; the printed result, read back
   with sympy, minus the input must vanish at 5 random complex points to
   1e-10 (mpmath), and after tExpand no sin, cos or tan of a sum or of an
   integer multiple may remain.

The hyperbolic functions are only rewritten here, never evaluated, so the
cases hold with or without the handlers of sinh, cosh and tanh. The verdicts on
the printed results are kept in data/trig_rewrite_oracle_answers.json
(QV_ORACLE_KEEP_ANSWERS=1 writes it anew).
"""
import os
import random
import re
import subprocess
import sys

import mpmath
import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402

# Share of the random cases drawn (the sanitizer run of the test suite draws fewer).
SCALE = float(os.environ.get("QV_ORACLE_SCALE", "1"))
RANDOM_COUNT = max(20, int(200 * SCALE))

mpmath.mp.dps = 30

# (entry, probe flags, expected print)
CASES = [
    # trigToExp and expToTrig (forms with ⅈ need Complex mode)
    ("trigToExp(sin(x))", ["--complex"], "(1/ⅇ^(x·ⅈ)-ⅇ^(x·ⅈ))·ⅈ/2"),
    ("trigToExp(cosh(x))", [], "(ⅇ^x+1/ⅇ^x)/2"),
    ("trigToExp(tan(x))", ["--complex"], "-(ⅇ^(2·x·ⅈ)-1)·ⅈ/(ⅇ^(2·x·ⅈ)+1)"),
    ("trigToExp(tan⁻¹(x))", ["--complex"], "ln(-(x+ⅈ)/(x-ⅈ))·ⅈ/2"),
    ("trigToExp(sin(x))", [], "ERROR:Non-Real in Calc"),
    ("expToTrig(ⅇ^(ⅈ·x))", ["--complex"], "cos(x)+sin(x)·ⅈ"),
    ("expToTrig(ⅇ^(-ⅈ·x))", ["--complex"], "cos(x)-sin(x)·ⅈ"),
    ("expToTrig(ⅇ^x)", [], "cosh(x)+sinh(x)"),
    ("expToTrig(ⅇ)", [], "cosh(1)+sinh(1)"),
    ("expToTrig({ⅇ^(ⅈ·x),ⅇ^x})", ["--complex"], "{cos(x)+sin(x)·ⅈ,cosh(x)+sinh(x)}"),
    ("trigToExp(cosh(x)=y)", [], "(ⅇ^x+1/ⅇ^x)/2=y"),
    ('trigToExp("a")', [], "ERROR:Wrong Argument Type"),
    ("trigToExp(sin(∞))", [], "Undefined"),
    # tExpand
    ("tExpand(sin(a+b))", [], "sin(b)·cos(a)+cos(b)·sin(a)"),
    ("tExpand(cos(2·x))", [], "(cos(x))^2-(sin(x))^2"),
    ("tExpand(tan(a+b))", [], "-(tan(a)+tan(b))/(tan(b)·tan(a)-1)"),
    ("tExpand(tan(3·x))", [], "((tan(x))^3-3·tan(x))/(3·(tan(x))^2-1)"),
    ("tExpand(tan(-3·x))", [], "-((tan(x))^3-3·tan(x))/(3·(tan(x))^2-1)"),
    ("tExpand(tan(40000·x))", [], "tan(40000·x)"),
    ("tExpand(tan(x/2))", [], "tan(x/2)"),
    ("tExpand(tan(x^2)·cos(x))", [], "cos(x)·tan(x^2)"),
    ("tExpand(tan(3000·x))", [], "ERROR:Overflow"),
    ("tExpand(sin(x+1+2ⅈ))", ["--complex"], None),
    # tCollect
    ("tCollect(sin(x)·cos(x))", [], "sin(2·x)/2"),
    ("tCollect(cos(x)^2)", [], "(cos(2·x)+1)/2"),
    ("tCollect(sin(x)^2)", [], "-(cos(2·x)-1)/2"),
    # The identities through simplify
    ("simplify(sin(x)·cos(x)^(-1))", [], "tan(x)"),
    ("simplify(sin(x)^2·cos(x)^(-3))", [], "(tan(x))^2/cos(x)"),
    ("simplify(sin(x)·cos(x))", [], "sin(x)·cos(x)"),
    ("simplify(sin(x)^2+cos(x)^2+1)", [], "2"),
    ("simplify(sin(x)^2+cos(y)^2)", [], "(sin(x))^2+(cos(y))^2"),
    ("simplify(sin⁻¹(x)+cos⁻¹(x))", [], "π/2"),
    ("simplify((1+sinh(x)^2)^(1/2))", [], "cosh(x)"),
    ("simplify(cosh(x)^2-sinh(x)^2)", [], "1"),
    # Nested functions: simplify does not try the exponential form, whose
    # size doubles with every level.
    ("simplify(" + "sin(" * 12 + "x" + ")" * 12 + ")", [], "sin(" * 12 + "x" + ")" * 12),
]

# The regression: tan of a 20-term sum builds 2^20 symmetric products; the
# kernel's memory ends it in error 4.
TWENTY = "tExpand(tan(" + "+".join(f"a{k}" if k < 10 else f"b{k - 10}" for k in range(20)) + "))"

NAMES = {"sin⁻¹": "asin", "cos⁻¹": "acos", "tan⁻¹": "atan", "sinh⁻¹": "asinh", "cosh⁻¹": "acosh",
         "tanh⁻¹": "atanh", "ln": "log"}


def to_sympy(text):
    t = text.replace("\u2212", "-").replace("·", "*").replace("ⅈ", "I").replace("π", "pi").replace("ⅇ", "E")
    t = t.replace("^", "**").replace("√", "sqrt").replace("\uedfc", "⁻¹")
    t = re.sub(r"(\d)I", r"\1*I", t)
    for name in sorted(NAMES, key=len, reverse=True):
        t = t.replace(name + "(", NAMES[name] + "(")
    while "|" in t:  # |u| as Abs(u): the bars pair up from the inside out
        i = t.index("|")
        j = t.index("|", i + 1)
        t = t[:i] + "Abs(" + t[i + 1:j] + ")" + t[j + 1:]
    names = {"E": sympy.E, "I": sympy.I, "pi": sympy.pi}
    for v in ("x", "y", "a", "b"):
        names[v] = sympy.Symbol(v)
    return sympy.sympify(t, locals=names)


def run(probe, flags, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", "--angle", "rad", *flags], input=text, capture_output=True, text=True,
                         check=True, timeout=900).stdout.splitlines()
    if len(out) != len(lines):
        sys.exit(f"expected {len(lines)} answers, got {len(out)}")
    return out


# Random expressions: sums, products and small powers of sin, cos, tan,
# sinh, cosh, tanh and e^ of integer multiples and sums of x and y.
FUNCTIONS = ["sin", "cos", "tan", "sinh", "cosh", "tanh"]


def argument(rng):
    a = rng.choice([1, 1, 2, 3, -1, -2])
    b = rng.choice([0, 0, 1, -1, 2])
    def term(k, v):
        return v if k == 1 else f"-{v}" if k == -1 else f"{k}·{v}"
    if b == 0:
        return term(a, "x")
    return f"{term(a, 'x')}+{term(b, 'y')}".replace("+-", "-")


def factor(rng, functions):
    f = rng.choice(functions)
    base = f"{f}({argument(rng)})"
    p = rng.choice([1, 1, 1, 2, 3])
    return base if p == 1 else f"{base}^{p}"


def expression(rng, functions):
    shape = rng.randrange(4)
    if shape == 0:
        return factor(rng, functions)
    if shape == 1:
        return f"{factor(rng, functions)}·{factor(rng, functions)}"
    if shape == 2:
        return f"{factor(rng, functions)}+{rng.randint(1, 3)}·{factor(rng, functions)}"
    return f"{factor(rng, functions)}·{factor(rng, functions)}-{factor(rng, functions)}"


def exponential(rng):
    k = rng.choice([1, 2, -1, 3])
    return f"ⅇ^({k}·ⅈ·x)" if rng.random() < 0.6 else f"ⅇ^({argument(rng)})"


def sample_points(rng):
    return [{"x": mpmath.mpc(rng.uniform(-1, 1), rng.uniform(-0.7, 0.7)),
             "y": mpmath.mpc(rng.uniform(-1, 1), rng.uniform(-0.7, 0.7))} for _ in range(5)]


COMPILED = {}


def value(expr, point):
    """expr at the point, through mpmath; each expression is compiled once
    for all its points."""
    if expr not in COMPILED:
        COMPILED[expr] = sympy.lambdify((sympy.Symbol("x"), sympy.Symbol("y")), expr, modules="mpmath")
    return mpmath.mpc(COMPILED[expr](point["x"], point["y"]))


def expanded_argument_left(expr):
    """A sin, cos or tan whose argument is a sum or an integer multiple."""
    for node in sympy.preorder_traversal(expr):
        if isinstance(node, (sympy.sin, sympy.cos, sympy.tan)):
            a = node.args[0]
            if isinstance(a, sympy.Add):
                return True
            if isinstance(a, sympy.Mul):
                c, _ = a.as_coeff_Mul()
                if c.is_Integer and abs(c) != 1:
                    return True
    return False


def oracle_entries(rng):
    """The random (command, body) entries, run in Complex mode."""
    commands = ["tExpand", "tCollect", "trigToExp", "expToTrig", "simplify"]
    entries = []
    for k in range(RANDOM_COUNT):
        command = commands[k % len(commands)]
        if command == "expToTrig":
            body = f"{exponential(rng)}·{factor(rng, ['sin', 'cos'])}" if rng.random() < 0.5 else exponential(rng)
        elif command == "tExpand" or command == "tCollect":
            body = expression(rng, FUNCTIONS[:3])
        else:
            body = expression(rng, FUNCTIONS)
        entries.append((command, body))
    return entries


def oracle(entries, answers, kept):
    """The answers to the random entries keep their values at random points;
    the verdict on each is kept under the entry and its answer."""
    failures = []
    for (command, body), shown in zip(entries, answers):
        key = f"oracle {command}({body}) -> {shown}"
        failures += kept.get(key, lambda: oracle_failures(command, body, shown, random.Random(key)))
    return failures


def oracle_failures(command, body, shown, rng):
    """The failures of one random entry's answer, at points drawn from rng."""
    line = f"{command}({body})"
    try:
        got = to_sympy(shown)
        want = to_sympy(body)
    except Exception as e:  # a form sympy cannot read is a failure too
        return [f"{line}: unreadable {shown!r} ({e})"]
    failures = []
    for point in sample_points(rng):
        try:
            w = value(want, point)
        except (ZeroDivisionError, ValueError):
            continue
        if abs(w) > 1e8:  # too close to a pole for a fair comparison
            continue
        try:
            g = value(got, point)
        except (ZeroDivisionError, ValueError):
            failures.append(f"{line}: {shown} has a pole at {point}")
            break
        if abs(g - w) > mpmath.mpf("1e-10") * max(1, abs(w)):
            failures.append(f"{line}: {shown} = {g}, want {w} at {point}")
            break
    if command == "tExpand" and expanded_argument_left(got):
        failures.append(f"{line}: {shown} keeps a function of a sum or multiple")
    return failures


def same_value(entry, shown):
    """The failures of a table entry's rewritten form that must keep the
    entry's value at a point drawn from the entry."""
    inner = entry[entry.index("(") + 1:-1]
    rng = random.Random(entry)
    try:
        g_expr = to_sympy(shown)
        w_expr = to_sympy(inner)
        subs = {s: mpmath.mpf(rng.uniform(0.1, 0.9)) for s in (w_expr.free_symbols | g_expr.free_symbols)}
        g = mpmath.mpc(sympy.N(g_expr.subs(subs), 30))
        w = mpmath.mpc(sympy.N(w_expr.subs(subs), 30))
    except Exception as e:
        return [f"{entry}: unreadable {shown!r} ({e})"]
    if abs(g - w) > mpmath.mpf("1e-10") * max(1, abs(w)):
        return [f"{entry}: {shown} = {g}, want {w}"]
    return []


def main(probe):
    failures = []
    kept = KeptAnswers.beside(__file__)
    oracle_rng = random.Random(37)
    entries = oracle_entries(oracle_rng)
    # One probe run per mode: Real mode takes its fixed rows and, last, the
    # tan of a 20-term sum; Complex mode its fixed rows and the random entries.
    extra = {"": [TWENTY], "--complex": [f"{c}({b})" for c, b in entries]}
    answers = {}
    for flags in ([], ["--complex"]):
        group = [c for c in CASES if c[1] == flags]
        got = run(probe, flags, [c[0] for c in group] + extra["".join(flags)])
        answers["".join(flags)] = got[len(group):]
        for (entry, _, want), shown in zip(group, got):
            if want is not None and shown != want:
                failures.append(f"{entry}: {shown}, want {want}")
                continue
            if want is None and (shown.startswith("ERROR") or shown == entry):
                failures.append(f"{entry}: {shown}, want a rewritten form")
                continue
            if shown.startswith("ERROR") or "=" in shown or "{" in shown or "Undefined" in shown:
                continue
            # The rewritten form keeps the value of the entry.
            failures += kept.get(f"table {entry} -> {shown}", lambda: same_value(entry, shown))
    shown = answers[""][0]
    if shown != "ERROR:Insufficient Memory":
        failures.append(f"tExpand of tan of a 20-term sum: {shown}, want ERROR:Insufficient Memory")
    failures += oracle(entries, answers["--complex"], kept)
    kept.close()
    for f in failures[:40]:
        print(f)
    print(f"{len(CASES)} cases and {RANDOM_COUNT} random expressions, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
