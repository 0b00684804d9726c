#!/usr/bin/env python3
"""The names tools/unity_keys.py takes as a source's file-local names (those
that keep two sources out of one unity batch), on a small source: what is
local counts, what other files may see or define does not."""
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
        got = unity_keys.local_names(path)
    finally:
        os.unlink(path)
    missing, extra = WANT - got, got - WANT
    if missing or extra:
        print("missing: %s\nextra: %s" % (sorted(missing), sorted(extra)))
        return 1
    print("ok: %d local names" % len(got))
    return 0


if __name__ == "__main__":
    sys.exit(main())
