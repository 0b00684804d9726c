#!/usr/bin/env python3
"""The names tools/unity_keys.py takes as a source's file-local names (those
that keep two sources out of one unity batch), on a small source: what is
local counts, what other files may see or define does not; and which sources
those names keep apart: an alias declared again for the same type is no
clash, any other second definition of a name is."""
import importlib.util
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("unity_keys", os.path.join(HERE, "..", "unity_keys.py"))
unity_keys = importlib.util.module_from_spec(spec)
spec.loader.exec_module(unity_keys)

SOURCE = r'''
#include "x.h"
#define LOCAL_MACRO(a) (a)

namespace {

constexpr uint16_t kCode = 9;
const std::vector<int> kTable = {1, 2};
struct Helper { int Member(int x); };
enum Kind { kFirst, kSecond = 4 };
using Alias = int;
CasNode* Second(const CasNode* n) {
  int Inner(int);   // a declaration inside a body
  return nullptr;
}
std::string Text(uint16_t key) { return ""; }

}  // namespace

static int g_count = 0;
static bool IsReady() { return true; }

int Helper::Member(int x) { return x; }
int PublicFunction(int x) { return x; }

namespace outer {
int Visible(int x) { return x; }
}
'''

WANT = {"LOCAL_MACRO", "kCode", "kTable", "Helper", "Kind", "kFirst", "kSecond", "Alias", "Second", "Text",
        "g_count", "IsReady"}


def main():
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(SOURCE)
        path = f.name
    try:
        got, _ = unity_keys.local_names(path)
    finally:
        os.unlink(path)
    missing, extra = WANT - got, got - WANT
    if missing or extra:
        print("missing: %s\nextra: %s" % (sorted(missing), sorted(extra)))
        return 1
    print("ok: %d local names" % len(got))
    return check_clashes()


# Sources by what they make of the name Case, and the pairs that may share a
# batch (every other pair must not).
CLASH_SOURCES = {
    "alias_a.cpp": "namespace {\nusing Case = calctest::EntryCase;\n}\n",
    "alias_b.cpp": "namespace {\nusing Case = calctest :: EntryCase;\n}\n",
    "alias_other.cpp": "namespace {\nusing Case = std::pair<int, int>;\n}\n",
    "struct_a.cpp": "namespace {\nstruct Case { int a; };\n}\n",
    "struct_b.cpp": "namespace {\nstruct Case { int b; };\n}\n",
    "alias_and_function.cpp": "namespace {\nusing Case = calctest::EntryCase;\nint Case(int);\n}\n",
    "using_a.cpp": "namespace {\nusing statprobe::Case;\n}\n",
    "using_b.cpp": "using statprobe::Case;\n",
    "using_other.cpp": "namespace {\nusing fakeroots::Case;\n}\n",
}
MAY_MEET = {frozenset(("alias_a.cpp", "alias_b.cpp")), frozenset(("using_a.cpp", "using_b.cpp"))}


def check_clashes():
    scanned = {}
    with tempfile.TemporaryDirectory() as folder:
        for name, text in CLASH_SOURCES.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
            scanned[name] = unity_keys.local_names(os.path.join(folder, name))
    keys = unity_keys.alias_keys(scanned)
    wrong = []
    names = sorted(CLASH_SOURCES)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            meet = not (keys[a] & keys[b])
            if meet != (frozenset((a, b)) in MAY_MEET):
                wrong.append("%s and %s %s" % (a, b, "may share a batch" if meet else "are kept apart"))
    if wrong:
        print("\n".join(wrong))
        return 1
    print("ok: %d sources, only the aliases of one type may meet" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
