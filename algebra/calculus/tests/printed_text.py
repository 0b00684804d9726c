"""Printed kernel results read back as Python expression text, shared by the
reference checks of this folder."""
import re

# The inverse functions print with the mark U+207B U+00B9 or the
# calculator's own character U+EDFC after the name.
INVERSES = ("sinh", "cosh", "tanh", "sin", "cos", "tan")
MARKS = ("\u207b\u00b9", "\uedfc")


def to_python(text, pi_name):
    """The printed result in Python syntax over the names asin ... atanh,
    sqrt, E (e), I (i) and pi_name (pi); None when it holds something else
    (an error, Undefined, an unevaluated command)."""
    for inverse in INVERSES:
        for mark in MARKS:
            text = text.replace(inverse + mark, "a" + inverse)
    text = text.replace("\u2147", "E").replace("\u03c0", pi_name).replace("\u2148", "I").replace("\u00b7", "*")
    text = text.replace("^", "**").replace("\u221a", "sqrt")
    text = re.sub(r"(\d(?:\.\d*)?)\u1d07(-?\d+)", r"\1e\2", text)
    if re.search(r"[^-+*/().0-9a-zA-Z ]", text):
        return None
    return text
