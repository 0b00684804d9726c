"""Shared by the generators in this folder: where they find the design
documents that hold the tables they turn into source (the folder named by
QV_DESIGN_DOCS, else the first of the usual places beside the repository that
exists), and how they write or check their output."""
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(REPO)
_CANDIDATES = ("../shared/spec", "../../shared/spec")

# Exit status of a generator that cannot find the documents; the tests that
# check generated files are current skip on it.
MISSING = 3


def default_docs():
    named = os.environ.get("QV_DESIGN_DOCS")
    if named:
        return named if os.path.isdir(named) else None
    for rel in _CANDIDATES:
        path = os.path.normpath(os.path.join(REPO, rel))
        if os.path.isdir(path):
            return path
    return None


def require(docs):
    """Returns docs, or ends the generator with MISSING when there are none."""
    if not docs:
        print("design documents not found; pass --docs or set QV_DESIGN_DOCS", file=sys.stderr)
        sys.exit(MISSING)
    return docs


def emit(text, out, check):
    """Writes a generated file through a temporary file, or with check only
    compares it with what is there; returns the generator's exit status."""
    if check:
        try:
            with open(out, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print("%s is not current: run %s" % (out, os.path.basename(sys.argv[0])))
            return 1
        return 0
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)
    return 0
