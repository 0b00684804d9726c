#!/usr/bin/env python3
"""Every MathML text the export writes is well formed and valid: for each
object family of `qvprobe math`'s prefix forms and for generated formulas,
the three documents (`qvprobe mathml document`) and the converter's texts
for flags 1, 2 and 3 (`convert`) pass `xmllint --noout --valid --nonet`
against the MathML 2.0 and XHTML+MathML DTDs that Debian's w3c-sgml-lib
registers in the XML catalog (no network), and parse with Python's expat.
The bare texts are checked under a document type whose internal subset
includes the strict MathML rules, so element child counts are checked too.
libxml2 (the library xmllint runs on) reads each document type's DTD once
and validates the texts against it; a text it does not pass without a word
is left to xmllint, which names it. QV_ORACLE_SCALE scales the count of
generated formulas.

  mathml_validity_check.py QVPROBE
"""
import ctypes
import os
import random
import re
import subprocess
import sys
import tempfile
import xml.parsers.expat

FAMILIES = [
    "x",
    "(run 2x+1)",
    "(run a<b&c\\xEE\\x04)",
    "(row x (power 2))",
    "(row x (power 2) (power 3))",
    "(row (power 2) x)",
    "(abs (run x-1))",
    "(sqrt (run 2))",
    "(paren (row a (power 2)))",
    "(row (paren a) (paren (row (power 2))))",
    "(frac (row x (power 2)) (run 2))",
    "(root (run 8) (run 3))",
    "(root (row x (power 2) (run +1)) (run))",
    "(diff (row x (power 3)) x)",
    "(log (run 8) (run 2))",
    "(list (run 1,2,3))",
    "(grid 2 3 1 2 3 4 5 6)",
    "(matrix 2 2 1 2 3 4)",
    "(piecewise (run x<0) (run -x) (run) (run x))",
    "(system (run x+y=3) (run x-y=1) (run x,y))",
    "(sum (run k) (run 1) (run n) (run k))",
    "(product (run k) (run 1) (run 5) (run k))",
    "(integral (run x) (run 0) (run 1) (run x))",
    "(integral (run x) (run) (run) (run x))",
    "(lim (run 1/x) (run x) (run \\xEE\\x05))",
    "(lim (run) (run) (run))",
    "(dms (run 1) (run 2) (run 3))",
    "(heaviside (run x))",
    "(gamma (run 5))",
    "(delta (run x))",
    "(deltaderiv (run x) (run 2))",
    "(deltaderiv (run x) (run))",
    "(fourier (run f) (run t) (run w))",
    "(invfourier (run F) (run w) (run t))",
    "(laplace (run f) (run t) (run s))",
    "(invlaplace (run F) (run s) (run t))",
    "(nthdiff (run f) (run x) (run 2))",
]

TEXTS = ["1/2", "1.5", "mean({1,2,3})", "[[1,2][3,4]]", "signum(x)", "\\xEE\\x04r^2", "sin\\xED\\xFC(x)",
         "\\xEES(x,x,0,1)", "\\xEEQ(k,k,1,n)", "log(2,8)", "x=3", "2+3\\xEE\\x01", "not(a)", "5!", "ans+1"]

LEAVES = ["x", "y", "2", "(run 3x+1)", "(run -1)", "(run)", "(run \\xEE\\x04)", "(run a,b)"]
UNARY = ["abs", "sqrt", "paren", "list", "heaviside", "gamma", "delta"]
BINARY = ["frac", "root", "diff", "log", "deltaderiv"]
TERNARY = ["lim", "dms", "fourier", "invfourier", "laplace", "invlaplace", "nthdiff"]
QUATERNARY = ["sum", "product", "integral"]


def generate(rng, depth):
    if depth == 0 or rng.random() < 0.25:
        return rng.choice(LEAVES)
    pick = rng.random()
    sub = lambda: generate(rng, depth - 1)
    if pick < 0.2:
        items = [sub() for _ in range(rng.randint(1, 3))]
        if rng.random() < 0.6:
            items.insert(rng.randint(1, len(items)), "(power %s)" % sub())
        return "(row %s)" % " ".join(items)
    if pick < 0.35:
        return "(%s %s)" % (rng.choice(UNARY), sub())
    if pick < 0.55:
        return "(%s %s %s)" % (rng.choice(BINARY), sub(), sub())
    if pick < 0.7:
        return "(%s %s %s %s)" % (rng.choice(TERNARY), sub(), sub(), sub())
    if pick < 0.85:
        return "(%s %s %s %s %s)" % (rng.choice(QUATERNARY), sub(), sub(), sub(), sub())
    rows, columns = rng.randint(1, 2), rng.randint(1, 3)
    kind = rng.choice(["grid", "matrix"])
    return "(%s %d %d %s)" % (kind, rows, columns, " ".join(sub() for _ in range(rows * columns)))


def unescape(line):
    out, i = [], 0
    while i < len(line):
        if line[i] == "\\" and i + 1 < len(line):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[line[i + 1]])
            i += 2
        else:
            out.append(line[i])
            i += 1
    return "".join(out)


STRICT = ('<!DOCTYPE math PUBLIC "-//W3C//DTD MathML 2.0//EN" '
          '"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd" [<!ENTITY % MathMLstrict "INCLUDE">]>\n')


class Doc(ctypes.Structure):
    """The head of libxml2's xmlDoc, up to its two DTDs."""
    _fields_ = [("private", ctypes.c_void_p), ("type", ctypes.c_int), ("name", ctypes.c_char_p),
                ("children", ctypes.c_void_p), ("last", ctypes.c_void_p), ("parent", ctypes.c_void_p),
                ("next", ctypes.c_void_p), ("prev", ctypes.c_void_p), ("doc", ctypes.c_void_p),
                ("compression", ctypes.c_int), ("standalone", ctypes.c_int),
                ("intSubset", ctypes.c_void_p), ("extSubset", ctypes.c_void_p)]


class DtdsReadOnce:
    """Validity by libxml2 with each DTD read once: xmllint reads the DTD
    again for every file it validates (nearly all of its time), though the
    same three document types come back hundreds of times.

    The first valid text of a document type is read as `xmllint --valid
    --nonet` reads it (the DTD through the XML catalog, validated while
    parsed), and its DTD is kept; a later text of that type is parsed
    without reading the DTD, given the kept one and validated as a whole
    (xmlValidateDocument). Only a text libxml2 passes without any error or
    warning counts as valid here: the others (among them any text with an
    entity from the DTD, or a standalone one, or one whose internal subset
    does more than set parameter entities) go to xmllint."""

    # An XML declaration, then a public DOCTYPE whose internal subset, if
    # any, only sets parameter entities: texts with the same one share a DTD.
    DOCTYPE = re.compile(r'(<\?xml [^<>]*\?>\s*)?(<!DOCTYPE \w+ PUBLIC "[^"<>]*" "[^"<>]*"'
                         r'( \[(<!ENTITY % \w+ "[^"<>%&\]]*">)*\])?>)')
    # The parser options of xmllint --valid --nonet, without the validation.
    OPTIONS = 1 << 16 | 1 << 22 | 1 << 11  # XML_PARSE_COMPACT, XML_PARSE_BIG_LINES, XML_PARSE_NONET
    VALIDATING = 1 << 4  # XML_PARSE_DTDVALID

    def __init__(self):
        self.lib = lib = ctypes.CDLL("libxml2.so.2")
        lib.xmlReadMemory.restype = ctypes.POINTER(Doc)
        lib.xmlReadMemory.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int]
        lib.xmlFreeDoc.argtypes = [ctypes.POINTER(Doc)]
        lib.xmlNewValidCtxt.restype = ctypes.c_void_p
        lib.xmlValidateDocument.argtypes = [ctypes.c_void_p, ctypes.POINTER(Doc)]
        lib.xmlSetStructuredErrorFunc.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.messages = 0
        self.handler = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p)(self.count_message)
        lib.xmlSetStructuredErrorFunc(None, ctypes.cast(self.handler, ctypes.c_void_p))
        self.context = lib.xmlNewValidCtxt()
        self.dtds = {}  # DOCTYPE -> the first valid document of that type

    def count_message(self, data, error):
        self.messages += 1

    def valid(self, text, url):
        """Whether libxml2 finds the text valid without a word (False: xmllint must judge it)."""
        match = self.DOCTYPE.match(text)
        if match is None:
            return False
        data, doctype = text.encode("utf-8"), match.group(2)
        self.messages = 0
        first = self.dtds.get(doctype)
        if first is None:
            doc = self.lib.xmlReadMemory(data, len(data), url.encode(), None, self.OPTIONS | self.VALIDATING)
            ok = bool(doc) and bool(doc.contents.extSubset) and self.messages == 0 and \
                self.lib.xmlValidateDocument(self.context, doc) == 1 and self.messages == 0
            if ok:
                self.dtds[doctype] = doc
            elif doc:
                self.lib.xmlFreeDoc(doc)
            return ok
        doc = self.lib.xmlReadMemory(data, len(data), url.encode(), None, self.OPTIONS)
        if not doc:
            return False
        try:
            if self.messages or doc.contents.standalone == 1 or not doc.contents.intSubset:
                return False
            doc.contents.extSubset = first.contents.extSubset
            try:
                return self.lib.xmlValidateDocument(self.context, doc) == 1 and self.messages == 0
            finally:
                doc.contents.extSubset = None
        finally:
            self.lib.xmlFreeDoc(doc)


def main():
    exe = sys.argv[1]
    rng = random.Random(168)
    count = max(25, int(100 * float(os.environ.get("QV_ORACLE_SCALE", "1"))))
    formulas = ["form " + f for f in FAMILIES] + ["text " + t for t in TEXTS]
    formulas += ["form " + generate(rng, 3) for _ in range(count)]
    lines, labels = [], []
    for formula in formulas:
        for form in ("mml", "xml", "xhtml"):
            lines.append("document %s %s" % (form, formula))
            labels.append((formula, "document " + form, False))
        for flags in (1, 2, 3):
            lines.append("convert %d 0 %s" % (flags, formula))
            labels.append((formula, "convert %d" % flags, True))
    result = subprocess.run([exe, "mathml"], input="".join(l + "\n" for l in lines), capture_output=True,
                            text=True)
    out = result.stdout.splitlines()
    if result.returncode != 0 or len(out) != len(lines):
        print("qvprobe mathml: %d lines for %d (exit %d)\n%s" % (len(out), len(lines), result.returncode,
                                                              result.stderr[-2000:]))
        return 1
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        # The labels of each file; a text that comes out the same for several
        # formulas or forms is written (and validated) once.
        paths, files = {}, {}
        for n, (label, line) in enumerate(zip(labels, out)):
            if line == "false" or line.startswith("error"):
                print("%s %s: %s" % (label[1], label[0], line))
                failed = 1
                continue
            text = unescape(line)
            try:
                xml.parsers.expat.ParserCreate().Parse(text.encode("utf-8"), True)
            except xml.parsers.expat.ExpatError as e:
                print("expat: %s %s: %s\n%s" % (label[1], label[0], e, text))
                failed = 1
            if any(ord(c) > 127 for c in text):
                print("not ASCII: %s %s" % (label[1], label[0]))
                failed = 1
            bare = label[2] or label[1] == "document mml"
            content = STRICT + text if bare else text
            if content not in files:
                files[content] = os.path.join(folder, "%d.xml" % n)
                with open(files[content], "w", encoding="utf-8") as f:
                    f.write(content)
            paths.setdefault(files[content], []).append(label)
        try:
            dtds = DtdsReadOnce()
        except (OSError, AttributeError):
            dtds = None
        texts = {path: content for content, path in files.items()}
        names = [p for p in sorted(paths) if dtds is None or not dtds.valid(texts[p], p)]
        for start in range(0, len(names), 200):
            batch = names[start:start + 200]
            check = subprocess.run(["xmllint", "--noout", "--valid", "--nonet"] + batch, capture_output=True,
                                   text=True)
            if check.returncode != 0:
                bad = sorted({p for p in batch if p in check.stderr})
                for p in bad:
                    for label in paths[p]:
                        print("invalid: %s %s" % (label[1], label[0]))
                print(check.stderr[:4000])
                failed = 1
    print("%d formulas, %d texts checked" % (len(formulas), len(lines)))
    return failed


if __name__ == "__main__":
    sys.exit(main())
