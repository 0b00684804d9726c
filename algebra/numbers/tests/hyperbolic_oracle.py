"""sinh, cosh, tanh and their inverses through `qvprobe cas`: a table of
entries with the exact result the kernel must print, then every value that
has one checked against mpmath's principal value to 1e-12 (complex ones in
Complex mode). Usage: hyperbolic_oracle.py QVPROBE"""
import sys

import mpmath

from inverse_trig_oracle import check

mpmath.mp.dps = 30
C = ["--complex"]

# (entry, flags, expected print, mpmath value of the entry or None)
CASES = [
    # Values at 0 and at the infinities.
    ("sinh(0)", [], "0", None),
    ("cosh(0)", [], "1", None),
    ("tanh(0)", [], "0", None),
    ("sinh⁻¹(0)", [], "0", None),
    ("cosh⁻¹(1)", [], "0", None),
    ("tanh⁻¹(0)", [], "0", None),
    ("tanh(∞)", [], "1", None),
    ("tanh(-∞)", [], "-1", None),
    ("sinh(-∞)", [], "-∞", None),
    ("cosh(-∞)", [], "∞", None),
    ("sinh⁻¹(-∞)", [], "-∞", None),
    ("sinh⁻¹(tan(π/2))", [], "Undefined", None),
    ("sinh⁻¹(2ⅈ)", C, "sin⁻¹(2)·ⅈ", None),
    ("tanh⁻¹(1)", [], "∞", None),
    ("tanh⁻¹(-1)", [], "-∞", None),
    ("tanh⁻¹(0.99999999999999)", ["--decimal"], "∞", None),
    # The real domain.
    ("cosh⁻¹(1/2)", [], "ERROR:Non-Real in Calc", None),
    ("tanh⁻¹(2)", [], "ERROR:Non-Real in Calc", None),
    ("cosh⁻¹(-∞)", [], "ERROR:Non-Real in Calc", None),
    ("cosh⁻¹(0)", C, "π·ⅈ/2", mpmath.acosh(0)),
    ("cosh⁻¹(-1)", C, "π·ⅈ", mpmath.acosh(-1)),
    ("cosh⁻¹(-∞)", C, "∞", None),
    ("tanh⁻¹(∞)", C, "-π·ⅈ/2", None),
    # Symmetry, compositions and undoing.
    ("sinh(-x)", [], "-sinh(x)", None),
    ("cosh(-x)", [], "cosh(x)", None),
    ("tanh(-x)", [], "-tanh(x)", None),
    ("cosh⁻¹(-x)", [], "cosh⁻¹(-x)", None),
    ("sinh(sinh⁻¹(x))", [], "x", None),
    ("sinh(cosh⁻¹(2))", [], "3^(1/2)", mpmath.sqrt(3)),
    ("cosh(sinh⁻¹(x))", [], "(x^2+1)^(1/2)", None),
    ("tanh(sinh⁻¹(1))", [], "2^(1/2)/2", mpmath.tanh(mpmath.asinh(1))),
    ("cosh⁻¹(cosh(2))", [], "2", None),
    ("sinh⁻¹(sinh(1))", [], "1", None),
    ("sinh(1/2)", [], "sinh(1/2)", mpmath.sinh(0.5)),
    ("cosh⁻¹(cos(-5))", C, "(2·π-5)·ⅈ", mpmath.acosh(mpmath.cos(5))),
    ("cosh⁻¹(cos(10^99))", [], "cosh⁻¹(cos(1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000))", None),
    # Imaginary and complex arguments.
    ("sinh(2ⅈ)", C, "sin(2)·ⅈ", mpmath.sinh(2j)),
    ("cosh(3ⅈ)", C, "cos(3)", mpmath.cosh(3j)),
    ("tanh(ⅈ)", C, "tan(1)·ⅈ", mpmath.tanh(1j)),
    ("tanh⁻¹(ⅈ)", C, "π·ⅈ/4", mpmath.atanh(1j)),
    ("sinh⁻¹(sinh(1+3ⅈ))", C, "-1+(π-3)·ⅈ", mpmath.asinh(mpmath.sinh(1 + 3j))),
    ("sinh(1.5+2ⅈ)", C, None, mpmath.sinh(1.5 + 2j)),
    ("cosh(1.5-2ⅈ)", C, None, mpmath.cosh(1.5 - 2j)),
    ("tanh(0.5+ⅈ)", C, None, mpmath.tanh(0.5 + 1j)),
    ("sinh⁻¹(0.5+2ⅈ)", C, None, mpmath.asinh(0.5 + 2j)),
    ("cosh⁻¹(0.5+2ⅈ)", C, None, mpmath.acosh(0.5 + 2j)),
    ("tanh⁻¹(0.5+2ⅈ)", C, None, mpmath.atanh(0.5 + 2j)),
    ("cosh⁻¹(0.5)", C, None, mpmath.acosh(0.5)),
    ("tanh⁻¹(2.5)", C, None, mpmath.atanh(2.5)),
    # Decimals.
    ("sinh(1.5)", [], None, mpmath.sinh(1.5)),
    ("cosh⁻¹(3.5)", [], None, mpmath.acosh(3.5)),
    ("tanh⁻¹(-0.25)", [], None, mpmath.atanh(-0.25)),
    # Relations.
    ("sinh(x≠1)", [], "sinh(x)≠sinh(1)", None),
    ("cosh(x≠1)", [], "ERROR:Wrong Argument Type", None),
]


if __name__ == "__main__":
    sys.exit(check(sys.argv[1], CASES))
