#!/usr/bin/env python3
"""Runs `qvprobe stat` and compares its numbers with reference values.

Oracle scripts import this module:

    import statprobe
    results = statprobe.run(probe, ["normalcdf 0 1 1 0"], mode=1)
    statprobe.check(results[0]["p"], reference, statprobe.rel(1e-13))

Comparisons (each takes the probe's number text and a reference that
Decimal accepts: a Decimal, a Fraction, an int, a str or an mpmath mpf):
  exact15      the reference rounded to 15 significant digits, halves away
               from zero, equals the probe's value exactly
  rel(tol)     |value - reference| <= tol * |reference| (abs tol at 0)
  ulps15(n)    |value - reference| <= n units of the reference's 15th digit

`python3 statprobe.py --selfcheck PROBE` checks the comparisons and the
runner on calls every build has.
"""

import decimal
import fractions
import subprocess
import sys

CONTEXT = decimal.Context(prec=60, Emin=-99999, Emax=99999)


def split_fields(line):
    """Splits an output line at blanks outside brackets and quotes."""
    fields, word, depth, quoted = [], "", 0, False
    for c in line:
        if quoted:
            word += c
            quoted = c != '"'
            continue
        if c == " " and depth == 0:
            if word:
                fields.append(word)
            word = ""
            continue
        if c == '"':
            quoted = True
        elif c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        word += c
    if word:
        fields.append(word)
    return fields


def parse_line(line):
    """One output line as a dict: 'code' (int) and each NAME=VALUE, or 'error'."""
    if line.startswith("error="):
        return {"error": line[len("error="):]}
    result = {}
    for field in split_fields(line):
        name, _, value = field.partition("=")
        result[name] = int(value) if name == "code" else value
    return result


def run(probe, lines, mode=None):
    """Runs the probe on the lines; one parsed result per output line."""
    args = [probe, "stat"] + (["--mode", str(mode)] if mode is not None else [])
    done = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    results = [parse_line(line) for line in done.stdout.splitlines()]
    if len(results) != len(lines):
        raise AssertionError("%d lines gave %d results" % (len(lines), len(results)))
    return results


def to_decimal(text):
    """The probe's number text as a Decimal (inf and -inf as infinities); None otherwise."""
    if text == "inf":
        return decimal.Decimal("Infinity")
    if text == "-inf":
        return decimal.Decimal("-Infinity")
    try:
        return decimal.Decimal(text)
    except decimal.InvalidOperation:
        return None


def reference_decimal(reference):
    if isinstance(reference, fractions.Fraction):
        return CONTEXT.divide(decimal.Decimal(reference.numerator), decimal.Decimal(reference.denominator))
    if isinstance(reference, decimal.Decimal):
        return reference
    return decimal.Decimal(str(reference))


def round15(reference):
    """The reference rounded to 15 significant digits, halves away from zero."""
    r = reference_decimal(reference)
    if r == 0 or not r.is_finite():
        return r
    context = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emin=-99999, Emax=99999)
    return context.plus(r)


def exact15(value, reference):
    v = to_decimal(value)
    return v is not None and v == round15(reference)


def rel(tol):
    def compare(value, reference):
        v, r = to_decimal(value), reference_decimal(reference)
        if v is None:
            return False
        if not r.is_finite() or not v.is_finite():
            return v == r
        bound = decimal.Decimal(str(tol)) * (abs(r) if r != 0 else 1)
        return CONTEXT.abs(CONTEXT.subtract(v, r)) <= bound
    return compare


def ulps15(n):
    def compare(value, reference):
        v, r = to_decimal(value), reference_decimal(reference)
        if v is None:
            return False
        if not r.is_finite() or not v.is_finite() or r == 0:
            return v == r
        unit = decimal.Decimal(1).scaleb(r.adjusted() - 14)
        return CONTEXT.abs(CONTEXT.subtract(v, r)) <= n * unit
    return compare


def check(value, reference, compare, what=""):
    """Raises AssertionError with both values when the comparison fails."""
    if not compare(value, reference):
        raise AssertionError("%s: probe %s, reference %s" % (what, value, reference_decimal(reference)))


def selfcheck(probe):
    assert exact15("3.33333333333333E-1", fractions.Fraction(1, 3))
    assert exact15("6.66666666666667E-1", fractions.Fraction(2, 3))
    assert exact15("-1.00000000000001E+0", decimal.Decimal("-1.000000000000005"))  # half away from zero
    assert not exact15("3.33333333333334E-1", fractions.Fraction(1, 3))
    assert rel(1e-13)("1.0000000000001E+0", 1) and not rel(1e-14)("1.0000000000001E+0", 1)
    assert ulps15(1)("1.00000000000001E+0", 1) and not ulps15(1)("1.00000000000002E+0", 1)
    assert rel(1e-13)("-inf", decimal.Decimal("-Infinity"))
    # Storage codes to calculator codes: the runner end to end.
    table = {0: 0, 48: 65, 50: 47, 52: 47, 53: 47, 71: 47, 73: 47, 51: 32, 96: 32, 63: 35, 70: 35, 79: 35,
             64: 111, 65: 38, 67: 91, 68: 104, 69: 59, 72: 67, 98: 8, 99: 16, 112: 6, 7: 4, 255: 4}
    results = run(probe, ["mcserrortocalcerror %d" % code for code in table])
    for (code, expected), result in zip(table.items(), results):
        assert result == {"code": expected}, (code, result)
    shown = run(probe, ['let v {1,(2,3),"a b"}', "show v"])
    assert shown[1] == {"code": 0, "value": '{1E+0,(2E+0,3E+0),"a b"}'}, shown
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--selfcheck":
        sys.exit(selfcheck(sys.argv[2]))
    sys.stderr.write("usage: statprobe.py --selfcheck PROBE\n")
    sys.exit(2)
