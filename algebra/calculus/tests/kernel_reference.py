#!/usr/bin/python3
"""The kernel against a reference table of problems by area (limits, solve,
systems, recurrences, integrals, definite integrals, sums, ODEs, transforms,
simplify): every entry of tests/data/kernel_reference.tsv runs through
`qvprobe cas --angle rad` and its printed result is judged by meaning with
sympy against the table's answer.

Each result is judged one of: right, wrong (a value that disagrees, or a
not-equal list that reads as every x), unevaluated (the command or the
equation given back), error, decimal (a decimal answer to an exact problem)
or nonreal (a form that is real only through the root of a negative number
in Real mode). The table's last column says whether an entry is "right" or
"open: ..." (the method that stops it). The check fails on any wrong answer,
on an entry marked right that is not right now, and on an open entry that
is right now (its row must then be marked right).

Kinds of answer (column "kind", answer in column "expected", sympy syntax):
  value           the result equals the answer at sample points of its symbols
                  (integers 0..6 for n); for {an=...} and {y=...} the right side
  real            a value that must also be free of roots of negative numbers
  undefined       the result is Undefined
  solutions       {x=...,...}: the same set of values as the comma list
  except          every x but the comma list: one condition x≠a and x≠b ...
  system          {x=..,y=..} or a list of them: the ';'-separated sets
  antiderivative  the derivative of the result equals the expected integrand
  ode             "v:residual": the result y(v) (constants const(k) free)
                  makes the residual in y and v vanish
  form            the printed text is one of the '|'-separated texts

Usage: kernel_reference.py QVPROBE [--times]
  --times runs every entry alone and lists the ten slowest.
"""
import collections
import os
import re
import subprocess
import sys
import time

import sympy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import printed_text  # noqa: E402

sys.path.insert(0, os.path.join(HERE, "..", "..", "polynomial", "tests"))
from probe_text import split_top  # noqa: E402

TABLE = os.path.join(HERE, "data", "kernel_reference.tsv")

# The recurrence mini-notation: A2, A1, A0 for aₙ₊₂, aₙ₊₁, aₙ as probe input.
TERMS = {"A2": r"a\xEC\xFE\xEC\xFA\xEC\xF2", "A1": r"a\xEC\xFE\xEC\xFA\xEC\xF1", "A0": r"a\xEC\xFE"}

SYMBOLS = {name: sympy.Symbol(name) for name in ("x", "y", "n", "t", "s", "a", "k")}
SAMPLES = {"x": [0.3, 0.7, 1.1], "t": [0.4, 0.9, 1.7], "s": [2.3, 3.1], "a": [1.3, 0.6], "k": [2],
           "y": [0.8]}
COMMANDS = ("lim(", "solve(", "\u222b(", "\u2211(", "\u220f(", "rSolve(", "dSolve(", "laplace(", "invLaplace(")


def calc(entry):
    return re.sub(r"A[012]", lambda m: TERMS[m.group(0)], entry)


def to_sympy(text):
    text = re.sub(r"const\((\d+)\)", r"C\1", text)
    python = printed_text.to_python(text, "pi")
    if python is None:
        return None
    scope = dict(SYMBOLS)
    scope.update({"E": sympy.E, "pi": sympy.pi, "I": sympy.I, "log": sympy.log, "ln": sympy.log,
                  "sqrt": sympy.sqrt, "C1": sympy.Symbol("C1"), "C2": sympy.Symbol("C2"),
                  "C3": sympy.Symbol("C3")})
    try:
        return sympy.sympify(python.replace("ln(", "log("), locals=scope)
    except (sympy.SympifyError, SyntaxError, TypeError):
        return None


def points(*exprs):
    """Sample assignments for the free symbols of the expressions."""
    names = sorted({str(s) for e in exprs for s in e.free_symbols})
    if "n" in names:
        rows = [{"n": v} for v in range(7)]
    else:
        rows = [{}]
    for name in names:
        if name == "n":
            continue
        values = SAMPLES.get(name, [0.55])
        rows = [dict(r, **{name: v}) for r in rows for v in values]
    return [{sympy.Symbol(k): v for k, v in r.items()} for r in rows]


def close(a, b):
    try:
        va, vb = complex(sympy.N(a, 30)), complex(sympy.N(b, 30))
    except (TypeError, ValueError):
        return False
    return abs(va - vb) <= 1e-9 * max(1.0, abs(vb))


def equal(value, answer):
    return all(close(value.subs(p), answer.subs(p)) for p in points(value, answer))


def has_decimal(text):
    return re.search(r"\d\.\d|\d\.(?!\d)", text) is not None


def negative_root(expr):
    for p in points(expr):
        for node in sympy.preorder_traversal(expr):
            if isinstance(node, sympy.Pow) and not node.exp.is_integer and node.exp.is_number:
                base = complex(sympy.N(node.base.subs(p)))
                if abs(base.imag) < 1e-12 and base.real < 0:
                    return True
    return False


def right_side(text):
    """{name=v} (one solution of rSolve or dSolve) as v; any other text unchanged."""
    m = re.fullmatch(r"\{[a-z][a-z\u2080-\u208e]*=(.*)\}", text)
    return m.group(1) if m and len(split_top(m.group(1))) == 1 else text


def unevaluated(text, entry):
    if any(c in text for c in COMMANDS):
        return True
    if "\u208a" in text:  # a recurrence given back (aₙ₊₂ = ...)
        return True
    return entry.startswith("solve(") and re.search(r"=0[,}]", text) is not None


def value_set(text, name):
    if not (text.startswith("{") and text.endswith("}")):
        return None
    values = []
    for part in split_top(text[1:-1]):
        if not part.startswith(name + "="):
            return None
        v = to_sympy(part[len(name) + 1:])
        if v is None:
            return None
        values.append(v)
    return values


def same_set(have, want):
    return len(have) == len(want) and all(any(close(h, w) for h in have) for w in want) and \
        all(any(close(h, w) for w in want) for h in have)


def judge(entry, kind, expected, text):
    if text.startswith("ERROR"):
        return "error"
    if kind == "form":
        if text in expected.split("|"):
            return "right"
        # Not the simplest form: left as it was when it still means the answer.
        v, want = to_sympy(text), to_sympy(expected.split("|")[0])
        return "unevaluated" if v is not None and want is not None and equal(v, want) else "wrong"
    if kind == "undefined":
        return "right" if text == "Undefined" else ("unevaluated" if unevaluated(text, entry) else "wrong")
    if unevaluated(text, entry):
        return "unevaluated"
    if kind in ("value", "real"):
        v = to_sympy(right_side(text))
        if v is None:
            return "wrong"
        if not equal(v, sympy.sympify(expected, locals=SYMBOLS)):
            return "wrong"
        if kind == "real" and negative_root(v):
            return "nonreal"
        return "decimal" if has_decimal(text) else "right"
    if kind == "solutions":
        have = value_set(text, "x")
        want = [sympy.sympify(w, locals=SYMBOLS) for w in expected.split(",")]
        if have is None or not same_set(have, want):
            return "wrong"
        return "decimal" if has_decimal(text) else "right"
    if kind == "except":
        want = [sympy.sympify(w) for w in expected.split(",")]
        if not (text.startswith("{") and text.endswith("}")):
            return "wrong"
        members = split_top(text[1:-1])
        if len(members) != 1:
            return "wrong"  # alternatives: {x≠a, x≠b} reads as every x
        have = []
        for condition in members[0].split(" and "):
            if not condition.startswith("x\u2260"):
                return "wrong"
            have.append(to_sympy(condition[2:]))
        return "right" if None not in have and same_set(have, want) else "wrong"
    if kind == "system":
        if not (text.startswith("{") and text.endswith("}")):
            return "wrong"
        inner = text[1:-1]
        sets = [p[1:-1] for p in split_top(inner)] if inner.startswith("{") else [inner]
        have = []
        for s in sets:
            d = {}
            for part in split_top(s):
                name, _, v = part.partition("=")
                if not re.fullmatch(r"[a-z]", name):
                    return "unevaluated"  # an equation of the system given back
                d[name] = to_sympy(v)
            have.append(d)
        want = [dict((p.partition("=")[0], sympy.sympify(p.partition("=")[2])) for p in w.split(","))
                for w in expected.split(";")]
        matched = all(any(set(h) == set(w) and all(h[k] is not None and close(h[k], w[k]) for k in w)
                          for h in have) for w in want)
        return "right" if matched and len(have) == len(want) else "wrong"
    if kind == "antiderivative":
        v = to_sympy(text)
        if v is None:
            return "wrong"
        return "right" if equal(sympy.diff(v, SYMBOLS["x"]), sympy.sympify(expected, locals=SYMBOLS)) else "wrong"
    if kind == "ode":
        name, _, residual = expected.partition(":")
        v = to_sympy(right_side(text))
        if v is None:
            return "wrong"
        var = SYMBOLS[name]
        constants = {sympy.Symbol("C1"): 0.37, sympy.Symbol("C2"): -0.61, sympy.Symbol("C3"): 0.23}
        y = sympy.Function("y")
        r = sympy.sympify(residual.replace("diff(y,", "diff(y(%s)," % name).replace("*y", "*y(%s)" % name)
                          .replace("+y", "+y(%s)" % name).replace("-y", "-y(%s)" % name),
                          locals={"y": y, name: var, "exp": sympy.exp, "sin": sympy.sin, "cos": sympy.cos})
        r = r.subs(y(var), v).doit().subs(constants)
        return "right" if all(close(r.subs(p), 0) for p in points(r)) else "wrong"
    raise SystemExit("unknown kind " + kind)


def read_table():
    with open(TABLE, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f][1:]


def run_probe(probe, options, entries):
    args = [probe, "cas"]
    for option in options.split(","):
        args += ["--angle", "rad"] if option == "rad" else ["--" + option]
    out = subprocess.run(args, input="".join(calc(e) + "\n" for e in entries).encode("utf-8"),
                         stdout=subprocess.PIPE, check=True, timeout=900).stdout.decode("utf-8").splitlines()
    if len(out) != len(entries):
        raise SystemExit("expected %d result lines, got %d" % (len(entries), len(out)))
    return out


def main():
    probe = sys.argv[1]
    rows = read_table()
    if "--times" in sys.argv[2:]:
        timed = []
        for area, options, entry, *_ in rows:
            start = time.monotonic()
            text = run_probe(probe, options, [entry])[0]
            timed.append((time.monotonic() - start, area, entry, text))
        for seconds, area, entry, text in sorted(timed, reverse=True)[:10]:
            print("%6.2f s  %-18s %s -> %s" % (seconds, area, entry, text))
        return 0
    by_options = collections.defaultdict(list)
    for i, row in enumerate(rows):
        by_options[row[1]].append(i)
    printed = [None] * len(rows)
    for options, indices in by_options.items():
        for i, text in zip(indices, run_probe(probe, options, [rows[i][2] for i in indices])):
            printed[i] = text
    per_area = collections.OrderedDict()
    problems = []
    for (area, _options, entry, kind, expected, state), text in zip(rows, printed):
        verdict = judge(entry, kind, expected, text)
        count = per_area.setdefault(area, collections.Counter())
        count[verdict] += 1
        count["all"] += 1
        if verdict == "wrong":
            problems.append("wrong: %s gives %s, expected %s" % (entry, text, expected))
        elif state == "right" and verdict != "right":
            problems.append("no longer right (%s): %s gives %s" % (verdict, entry, text))
        elif state != "right" and verdict == "right":
            problems.append("now right, mark it right in the table: %s gives %s" % (entry, text))
    total = collections.Counter()
    for area, count in per_area.items():
        total.update(count)
        others = ", ".join("%d %s" % (count[v], v) for v in ("wrong", "unevaluated", "error", "decimal", "nonreal")
                           if count[v])
        print("%-18s %3d of %3d right%s" % (area, count["right"], count["all"], "; " + others if others else ""))
    print("%-18s %3d of %3d right" % ("all", total["right"], total["all"]))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
