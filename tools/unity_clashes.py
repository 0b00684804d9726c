#!/usr/bin/env python3
"""unity_clashes.py BUILD SIZE [TOP]: which file-local names cost the
libraries and programs unity batches, at batches of SIZE sources.

Repeats the grouping of qv_unity_groups (cmake/qv.cmake) for every library
and program target of BUILD, from BUILD/unity_keys.cmake and the target
sources that CMake's file API reports (BUILD must have been configured with
an empty file BUILD/.cmake/api/v1/query/codemodel-v2 in place), and prints
the batch count, the least count SIZE allows, and for each clashing name
how many batches fewer the grouping makes without it, by target."""
import collections
import glob
import json
import os
import re
import sys


def main():
    build, size = sys.argv[1], int(sys.argv[2])
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    keys = {}
    with open(os.path.join(build, 'unity_keys.cmake')) as f:
        for line in f:
            m = re.match(r'set\(QVUK_(\w+) "(.*)"\)', line)
            if m:
                keys[m.group(1)] = set(m.group(2).split(';'))
    reply = os.path.join(build, '.cmake', 'api', 'v1', 'reply')
    with open(glob.glob(os.path.join(reply, 'codemodel-v2-*.json'))[0]) as f:
        index = json.load(f)
    targets = {}
    for t in index['configurations'][0]['targets']:
        with open(os.path.join(reply, t['jsonFile'])) as f:
            d = json.load(f)
        sources = d.get('sources', [])
        if d['type'] not in ('STATIC_LIBRARY', 'EXECUTABLE') or d['name'].endswith('_tests'):
            continue
        if any('/Unity/' in s['path'] for s in sources):
            targets[d['name']] = [s['path'] for s in sources
                                  if s['path'].endswith('.cpp') and not s.get('isGenerated')]

    def keys_of(rel):
        return keys.get(re.sub(r'[^A-Za-z0-9_]', '_', rel), set())

    def batches(sources, dropped=frozenset()):
        groups = []
        for s in sources:
            k = keys_of(s) - dropped
            for g in groups:
                if len(g[0]) < size and not k & g[1]:
                    g[0].append(s)
                    g[1].update(k)
                    break
            else:
                groups.append([[s], set(k)])
        return len(groups)

    total = least = 0
    cost = collections.Counter()
    where = collections.defaultdict(list)
    for name, sources in sorted(targets.items()):
        n = batches(sources)
        total += n
        least += -(-len(sources) // size)
        counts = collections.Counter(k for s in sources for k in keys_of(s))
        shared = [k for k, c in counts.items() if c > 1]
        # A name and its alias keys (Name__3) are one name.
        for base in {k.split('__')[0] for k in shared}:
            fewer = n - batches(sources, frozenset(k for k in shared if k.split('__')[0] == base))
            if fewer > 0:
                cost[base] += fewer
                where[base].append('%s:%d' % (name, fewer))
    print('batches of %d: %d (least possible %d)' % (size, total, least))
    for base, c in cost.most_common(top):
        print('%3d %-28s %s' % (c, base, ' '.join(where[base])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
