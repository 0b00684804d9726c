"""Exact comparison of rational functions for the oracle scripts."""
import sympy
from sympy.polys.polyerrors import CoercionFailed


def same_rational_function(e, f, symbols, fallback):
    """e = f exactly, compared as elements of the field QQ(symbols): the same
    verdict as cancel or simplify of e - f giving 0, at a small part of their
    cost. fallback(e - f) == 0 where e or f is not in that field or holds a
    decimal (which the field would take as the fraction it rounds to)."""
    if not (e.has(sympy.Float) or f.has(sympy.Float)):
        field = sympy.QQ.frac_field(*symbols)
        try:
            return field.from_sympy(e) == field.from_sympy(f)
        except CoercionFailed:
            pass
    return fallback(e - f) == 0
