"""The --check of a generator whose output takes seconds to make again (sympy
working out series, derivatives and limits, zlib packing pictures), with
its verdict kept in data/NAME_answers.json beside the generators.

A committed file is current when this generator, unchanged, made exactly it
before. The key names the file's digest and a digest of what making it
depends on: the generator's source and the modules it imports from this
folder, its arguments and the versions of Python and of the packages it
uses; the kept value holds the digests of the repository files the
generator read while making it. A run whose key the file holds and whose
read files are unchanged regenerates nothing; any change misses, regenerates
and compares as table_io.emit does. QV_ORACLE_KEEP_ANSWERS=1 keeps the
verdicts of the files found current."""
import hashlib
import os
import platform
import sys

import table_io

sys.path.insert(0, os.path.join(table_io.REPO, "testing"))
from kept_answers import KeptAnswers  # noqa: E402

REPO = os.path.realpath(table_io.REPO)


def versions(*names):
    """The versions of the named packages; "absent" for one not loaded."""
    return {name: getattr(sys.modules.get(name), "__version__", "absent") for name in names}


def relative(path):
    return os.path.relpath(os.path.realpath(path), REPO)


def file_digest(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except OSError:
        return "missing"


def made_from(package_versions):
    """A digest of the generator's source, the modules it imported from its
    folder, its arguments and the package versions."""
    generator = os.path.realpath(sys.argv[0])
    folder = os.path.dirname(generator)
    sources = {generator}
    for module in list(sys.modules.values()):
        path = getattr(module, "__file__", None)
        if path and os.path.dirname(os.path.realpath(path)) == folder:
            sources.add(os.path.realpath(path))
    lines = ["%s %s" % (relative(p), file_digest(p)) for p in sorted(sources)]
    lines.append("arguments %r" % sys.argv[1:])
    lines.append("python %s" % platform.python_version())
    lines += ["%s %s" % item for item in sorted(package_versions.items())]
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


# The files that the output being made opens (None: none is being made).
opened = None


def audit(event, args):
    if event == "open" and opened is not None and isinstance(args[0], (str, bytes)):
        opened.add(os.path.realpath(os.fsdecode(args[0])))


def check(outputs, package_versions):
    """Compares each (path, generate) of outputs with the committed file as
    table_io.emit does, unless the kept verdicts say it is current; answers
    the exit status."""
    global opened
    kept = KeptAnswers.beside(sys.argv[0])
    source = made_from(package_versions)
    sys.addaudithook(audit)
    status = 0
    for path, generate in outputs:
        table = relative(path)
        key = "%s %s %s" % (table, file_digest(path), source)
        read = kept.answers.get(key)
        if read is not None and all(file_digest(os.path.join(REPO, p)) == d for p, d in read.items()):
            continue
        opened = set()
        failed = table_io.emit(generate(), path, True)
        files, opened = opened, None
        if failed:
            status = 1
            continue
        read = {}
        for p in sorted(files):
            if p.startswith(REPO + os.sep) and "__pycache__" not in p and p != os.path.realpath(path):
                read[relative(p)] = file_digest(p)
        # Only the newest verdict on a file is worth keeping.
        for old in [k for k in kept.answers if k.startswith(table + " ")]:
            del kept.answers[old]
        kept.get(key, lambda: read)
    kept.close()
    return status


# The packages whose versions the sympy generators' verdicts depend on.
SYMPY = ("sympy", "mpmath", "gmpy2")


def run(generate, default_out, packages=SYMPY):
    """table_io.run with the kept verdicts answering --check."""
    return table_io.run(generate, default_out, lambda out: check([(out, generate)], versions(*packages)))
