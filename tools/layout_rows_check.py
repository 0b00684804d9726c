#!/usr/bin/env python3
"""Checks that docs/layout.md names every folder that holds sources.

layout_rows_check.py SOURCE_DIR

A folder holds sources when it has a C++, C, Python or shell file, a CMake
module or a screen script of its own. It is named when a row of the layout's
folder table has it in its first column (`algebra/core/`), or when the row
of the nearest folder above it that has a row of its own names it by its
path from there (`algebra/core/`'s row names `runtime/` and
`entries/expressions/`). Three kinds of folder are covered by the layout's own rules: tests
(`tests/` and what lies in it: every library keeps its tests there), the
tables a library carries (a `data/` folder without C++ sources) and what the
generators write from them (`generated/`); `build*/` folders are not the
repository's.
Prints each folder that is named nowhere and fails when there is one.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".c", ".py", ".sh", ".cmake", ".screen")
COVERED_BY_RULE = ("tests", "generated", "__pycache__")
TABLE_FOLDER = "data"


def table_rows(layout_text):
    """(first column's folders, the whole row's text) for each row of the
    folder table."""
    rows = []
    for line in layout_text.split("\n"):
        if not line.startswith("| `"):
            continue
        cells = line.split(" | ")
        names = re.findall(r"`([^`]+/)`", cells[0])
        rows.append((names, line))
    return rows


def source_folders(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build")
                         and d not in COVERED_BY_RULE)
        if rel == ".":
            continue
        if os.path.basename(folder) == TABLE_FOLDER and not any(f.endswith((".cpp", ".h")) for f in files):
            continue
        if any(f.endswith(SOURCE_SUFFIXES) for f in files):
            yield rel.replace(os.sep, "/") + "/"


def unnamed_folders(root):
    with open(os.path.join(root, "docs", "layout.md"), encoding="utf-8") as f:
        rows = table_rows(f.read())
    own = {}
    for names, text in rows:
        for name in names:
            own.setdefault(name, []).append(text)
    missing = []
    for folder in source_folders(root):
        if folder in own:
            continue
        parts = folder.split("/")[:-1]
        named = False
        for cut in range(len(parts) - 1, 0, -1):
            above = "/".join(parts[:cut]) + "/"
            if above in own:
                rest = "/".join(parts[cut:]) + "/"
                named = any("`%s`" % rest in text or "`%s`" % folder in text for text in own[above])
                break
        if not named:
            missing.append(folder)
    return missing


def main():
    missing = unnamed_folders(sys.argv[1] if len(sys.argv) > 1 else ".")
    for folder in missing:
        print("docs/layout.md names no row or room for %s" % folder)
    print("%d folders holding sources named nowhere" % len(missing))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
