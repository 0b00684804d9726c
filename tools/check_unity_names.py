#!/usr/bin/env python3
# check_unity_names.py ROOT: the sources of one target that are compiled in
# one unity batch must not define the same file-local function name (in an
# anonymous namespace, or static): two such helpers in one translation unit
# either clash or, worse, overload each other, so that one file's call
# quietly reaches the other file's helper. Lists every source that shares a
# file-local name with an earlier source of its target and is not named in
# cmake/unity_exclusions.txt; exits 1 when there is any.
import re, os, sys, subprocess, collections
root = sys.argv[1]
os.chdir(root)
files = [f for f in subprocess.check_output(['git','ls-files','*.cpp'], text=True).split()]
skip = re.compile(r'^(struct|class|using|enum|typedef|namespace|template|#|//|\}|constexpr|extern|union)')
fdef = re.compile(r'^(?:static\s+)?(?:inline\s+)?(?:constexpr\s+)?[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*\(')
local = {}
strip = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*$')
for f in files:
    names = set()
    depth = 0          # braces open before this line
    anon = []          # depths at which anonymous namespaces were opened
    for line in open(f, errors='replace'):
        code = strip.sub('', line)
        if re.match(r'^\s*namespace\s*\{', code):
            anon.append(depth)
        elif line[:1].isalpha() and not skip.match(line):
            m = fdef.match(line)
            if m and '::' not in line.split('(')[0] and (anon or line.startswith('static ')):
                names.add(m.group(1))
        depth += code.count('{') - code.count('}')
        while anon and depth <= anon[-1]:
            anon.pop()
    local[f] = names
# target = the library folder: nearest ancestor with CMakeLists.txt
def target(f):
    d = os.path.dirname(f)
    sub = 'tests' if '/tests' in '/' + d or d.endswith('tests') else 'lib'
    while d and not os.path.exists(os.path.join(d, 'CMakeLists.txt')):
        d = os.path.dirname(d)
    return (d, sub)
groups = collections.defaultdict(list)
for f in files: groups[target(f)].append(f)
excl = set(l.split('#')[0].strip() for l in open('cmake/unity_exclusions.txt') if not l.startswith('#'))
out = []
for t, fs in groups.items():
    seen = {}
    for f in sorted(fs):
        if f in excl: continue
        dup = [n for n in local[f] if n in seen]
        if dup:
            out.append((f, dup[0], seen[dup[0]]))
        else:
            for n in local[f]: seen[n] = f
for f, n, other in out: print(f"{f}  # {n} (also in {other})")
sys.exit(1 if out else 0)
