#!/usr/bin/env python3
"""Checks that every source of a build compiles on its own.

The build compiles most sources in unity batches, where a neighbour in the
batch can supply a declaration or an include that a source lacks: such a
source builds in the batch and fails wherever it is compiled alone (a build
without batches, an editor's indexer, a batch that changes when a file is
added). This check takes each batch's compile command from the build's
compile_commands.json, and compiles each source the batch includes alone
with the same options and -fsyntax-only (no code is generated: under a
second a source). The library and program sources are checked; the
tests' own sources, which run only in the test executables, are not (a third
of the check's time for files no user builds). Each source is compiled
without the precompiled standard headers the build forces into every
source (`-include .../cmake_pch.hxx`): a source that uses <vector> without
including it compiles with them and nowhere else. So the sources the build
compiles alone are checked too, and so is the first source of each batch,
which the batch's own compile sees with the precompiled headers.

Parsing the standard headers again for every source is most of the check's
time, so the check first lists each source's includes (the preprocessor
alone, a tenth of a compile) and finds which of the forced headers the
source includes itself, directly or through other headers. Sources that
include the same ones, with the same options, share a precompiled header
of exactly those: each sees the declarations it would see alone, without
parsing them again. A source that shares its set with fewer than
GROUP_LEAST others takes the largest of those precompiled headers (with its
options) whose headers it all includes: it parses only the rest itself,
and still sees nothing it would not see alone. A source whose includes
cannot be listed, or for which no such header was built, is compiled
without any precompiled header. Every source that fails is named with the
compiler's first errors, and the check exits 1.

    compile_alone_check.py BUILD_DIR [-j JOBS]
"""

import argparse
import functools
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^#include "(.+)"\s*$')
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def batch_sources(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return [m.group(1) for m in map(INCLUDE.match, f) if m]


# The fewest sources that share a precompiled header of their own: below
# it, building the header costs more than it saves.
GROUP_LEAST = 3


@functools.lru_cache(maxsize=None)
def pch_headers(path):
    """The names in a precompiled header's `#include <...>` lines (every
    target of the build shares one or two such headers: each is read once)."""
    try:
        with open(path, encoding="utf-8") as f:
            return tuple(re.findall(r"^#include <([^>]+)>", f.read(), re.M))
    except OSError:
        return ()


def forced_headers(command):
    """The standard headers the build's precompiled header forces in, or
    none."""
    args = shlex.split(command)
    for i, a in enumerate(args[:-1]):
        if a == "-include" and args[i + 1].endswith("cmake_pch.hxx"):
            return pch_headers(args[i + 1])
    return ()


def alone_command(command, source):
    """The compile command, for one source, checked without output and
    without the precompiled headers the build forces in."""
    args = shlex.split(command)
    out = []
    skip = False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            skip = True
            continue
        if a in ("-MD", "-MMD", "-Winvalid-pch"):
            continue
        out.append(a)
    # The compiled file went with -c.
    return out + ["-fsyntax-only", source]


def checked(source):
    """A library or program source (the tests' own are not checked)."""
    return "tests" not in os.path.relpath(source, ROOT).split(os.sep)


def jobs_list(build_dir):
    build_root = os.path.abspath(build_dir) + os.sep
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    seen = set()
    work = []
    for e in entries:
        unity = e["file"]
        if "/Unity/unity_" in unity:
            sources = batch_sources(unity)
        elif "cmake_pch.hxx" in e["command"] and unity.endswith(".cpp"):
            sources = [unity]
        else:
            continue
        for source in sources:
            if source in seen or not checked(source) or source.startswith(build_root):
                continue
            seen.add(source)
            work.append((source, e["directory"], alone_command(e["command"], source),
                         forced_headers(e["command"])))
    return work


def included_forced(item):
    """Which of the forced headers the source includes itself (from the
    preprocessor's list of its includes), or None when that list fails."""
    source, directory, args, forced = item
    listing = args[:-2] + ["-M", source]
    r = subprocess.run(listing, cwd=directory, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True, errors="replace")
    if r.returncode != 0:
        return None
    names = set()
    for path in r.stdout.replace("\\\n", " ").split():
        parts = path.split(os.sep)
        # A standard header: .../c++/<version>/<name>.
        if len(parts) >= 3 and parts[-3] == "c++":
            names.add(parts[-1])
    return tuple(h for h in forced if h in names)


def share_headers(work, pool, scratch):
    """The work with each source that shares its set of included forced
    headers (and its options) with enough others given a precompiled header
    of exactly that set."""
    sets = list(pool.map(included_forced, work))
    groups = {}
    for i, (item, headers) in enumerate(zip(work, sets)):
        if headers:
            key = (tuple(a for a in item[2][:-2] if not a.startswith("-I")), headers)
            groups.setdefault(key, []).append(i)
    shared = [(key, members) for key, members in groups.items() if len(members) >= GROUP_LEAST]

    def build(numbered):
        n, (key, members) = numbered
        options, headers = key
        directory = work[members[0]][1]
        header = os.path.join(scratch, f"shared_{n}.hxx")
        with open(header, "w", encoding="utf-8") as f:
            f.write("#pragma GCC system_header\n")
            f.writelines(f"#include <{h}>\n" for h in headers)
        compile_header = [a for a in options if a != "-fsyntax-only"] + [
            "-x", "c++-header", header, "-o", header + ".gch"]
        r = subprocess.run(compile_header, cwd=directory, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        return header if r.returncode == 0 else None

    def with_header(i, header):
        source, directory, args, forced = work[i]
        return (source, directory, args[:-2] + ["-include", header] + args[-2:], forced)

    out = list(work)
    built = {}
    for (key, members), header in zip(shared, pool.map(build, enumerate(shared))):
        if header is None:
            continue
        built[key] = header
        for i in members:
            out[i] = with_header(i, header)
    # The sources of the small groups: the largest built header whose set is
    # part of theirs, with the same options.
    for key, members in groups.items():
        if key in built:
            continue
        options, headers = key
        subsets = [(len(h), header) for (o, h), header in built.items()
                   if o == options and set(h) <= set(headers)]
        if subsets:
            header = max(subsets)[1]
            for i in members:
                out[i] = with_header(i, header)
    return out


def check(item):
    source, directory, args, _ = item
    r = subprocess.run(args, cwd=directory, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True, errors="replace")
    return source, r.returncode, r.stdout


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build_dir")
    p.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    a = p.parse_args()
    work = jobs_list(a.build_dir)
    if not work:
        print("compile-alone check: the build compiles no source in a batch or with precompiled headers")
        return 0
    failed = []
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(max_workers=a.jobs) as pool:
        work = share_headers(work, pool, scratch)
        for source, code, output in pool.map(check, work):
            if code != 0:
                failed.append((source, output))
    for source, output in failed:
        name = os.path.relpath(source, ROOT)
        errors = [l for l in output.splitlines() if "error" in l][:5]
        print(f"does not compile on its own: {name}")
        for l in errors:
            print(f"    {l}")
    print(f"compile-alone check: {len(work)} sources checked, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
