"""Where the generators find the design documents that hold the tables they
turn into source: the folder named by QV_DESIGN_DOCS, else the first of the
usual places beside the repository that exists."""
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
