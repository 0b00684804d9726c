"""Shared by the generators in this folder: where they find the design
documents that hold the tables they turn into source (the folder named by
QV_DESIGN_DOCS, else the folder beside the repository that holds their
overview), and how they write or check their output."""
import glob
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(REPO)

# Exit status of a generator that cannot find the documents; the tests that
# check generated files are current skip on it.
MISSING = 3


def default_docs():
    named = os.environ.get("QV_DESIGN_DOCS")
    if named:
        return named if os.path.isdir(named) else None
    # The documents lie in a folder beside the repository (one or two levels
    # up) that holds their "overview.md"; the first such folder in name order.
    for up in (1, 2):
        base = REPO
        for _ in range(up):
            base = os.path.dirname(base)
        for outer in sorted(glob.glob(os.path.join(base, "*", "*", "overview.md"))):
            folder = os.path.dirname(outer)
            if not folder.startswith(REPO + os.sep):
                return folder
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
