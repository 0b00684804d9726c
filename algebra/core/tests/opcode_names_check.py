#!/usr/bin/python3
"""Checks that the kernel names its opcodes, result-word codes and error codes
only through the generated tables (algebra/core/generated/opcode_names.h and
result_codes.h): no other source declares a kOp..., kCasErr... or
kCasResult... constant, and no opcode number is written where code builds a
node or compares a node's opcode.

Usage: opcode_names_check.py [REPOSITORY]  (exit 1 and one line per fault)
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
FOLDERS = ["algebra", "testing", "tools/qvprobe", "fuzz", "bench", "statistics", "apps", "mathobjects", "host"]
TABLES = {os.path.join("algebra", "core", "generated", n) for n in ("opcode_names.h", "result_codes.h")}

CHECKS = [
    ("declares an opcode outside the opcode table",
     re.compile(r"\bconstexpr\s+(?:std::)?uint8_t\s+kOp\w*\s*=|^\s*kOp\w+\s*=\s*\d+\s*,", re.M)),
    ("declares a result or error code outside the code table",
     re.compile(r"\bconstexpr\s+(?:std::)?u?int16_t\s+kCas(?:Err|Result)[A-Z]\w*\s*=\s*\d+\s*;")),
    ("builds a node from an opcode number",
     re.compile(r"\bCas(?:NewNode|NewUnary|ApplyUnary|NewBinary|NewBinaryConstant|NewBinaryRaw|NewConstantUnary|NewLeaf)"
                r"\(\s*[1-9]\d*\s*,")),
    ("looks for an opcode number in a tree",
     re.compile(r"\bCasTreeHasOpcode[23]?\([^();]*,\s*[1-9]\d*\s*[,)]")),
    ("compares an opcode with a number",
     re.compile(r"(?:->opcode|\bOp\([^()]*\))\s*(?:==|!=|<=|>=|<|>)\s*[1-9]\d*\b")),
]


def sources():
    for folder in FOLDERS:
        top = os.path.join(ROOT, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = [d for d in dirnames if not d.startswith("build")]
            for name in filenames:
                if name.endswith((".h", ".cpp", ".inc")):
                    path = os.path.join(dirpath, name)
                    rel = os.path.relpath(path, ROOT)
                    if rel not in TABLES:
                        yield path, rel


def main():
    faults = []
    for path, rel in sources():
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for what, rx in CHECKS:
            for m in rx.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                faults.append("%s:%d: %s: %s" % (rel, line, what, m.group(0).strip()))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
