#!/usr/bin/env python3
"""tools/compile_alone_check.py on a small build: a unity batch in which the
first source's include supplies what the second lacks builds as a batch,
and the check names the second source (and only it) and fails; with the
include in place the check passes. A source the build compiles alone with
precompiled headers forced in (-include .../cmake_pch.hxx) that uses
<vector> without including it is named too, also when it shares a
precompiled header with other sources that include what it includes
(<cstdint>), or when it takes the precompiled header of a set of those
headers that is part of what it includes (<cstdint> of <cstdint> and
<cstring>)."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "compile_alone_check.py")


def make_build(root, second_includes_header):
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    unity_dir = os.path.join(build, "lib", "Unity")
    os.makedirs(src)
    os.makedirs(unity_dir)
    with open(os.path.join(src, "shape.h"), "w") as f:
        f.write("#pragma once\nstruct Shape { int sides; };\n")
    with open(os.path.join(src, "first.cpp"), "w") as f:
        f.write('#include "shape.h"\nint FirstSides(Shape s) { return s.sides; }\n')
    with open(os.path.join(src, "second.cpp"), "w") as f:
        if second_includes_header:
            f.write('#include "shape.h"\n')
        f.write("int SecondSides() { Shape s{4}; return s.sides; }\n")
    unity = os.path.join(unity_dir, "unity_lib_0_cxx.cxx")
    with open(unity, "w") as f:
        f.write("/* generated */\n\n")
        for name in ("first.cpp", "second.cpp"):
            f.write(f'#include "{os.path.join(src, name)}"\n\n')
    command = f"/usr/bin/c++ -I{src} -std=c++20 -Wall -o lib/unity.o -c {unity}"
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "command": command, "file": unity}], f)
    # The batch itself builds either way.
    subprocess.run(command.split(), cwd=build, check=True)
    return build


def run_check(build):
    return subprocess.run([sys.executable, CHECK, build, "-j", "2"], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)


failures = 0
with tempfile.TemporaryDirectory() as root:
    r = run_check(make_build(root, second_includes_header=False))
    named = [l for l in r.stdout.splitlines() if l.startswith("does not compile on its own:")]
    if r.returncode != 1 or len(named) != 1 or not named[0].endswith("second.cpp"):
        print("a missing include was not named:\n" + r.stdout)
        failures += 1
with tempfile.TemporaryDirectory() as root:
    r = run_check(make_build(root, second_includes_header=True))
    if r.returncode != 0 or "2 sources checked, 0 failed" not in r.stdout:
        print("a sound batch did not pass:\n" + r.stdout)
        failures += 1



def make_pch_build(root):
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    pch_dir = os.path.join(build, "CMakeFiles", "pch.dir")
    os.makedirs(src)
    os.makedirs(pch_dir)
    pch = os.path.join(pch_dir, "cmake_pch.hxx")
    with open(pch, "w") as f:
        f.write("#include <vector>\n")
    source = os.path.join(src, "counts.cpp")
    with open(source, "w") as f:
        f.write("int Count() { std::vector<int> v{1, 2}; return int(v.size()); }\n")
    command = f"/usr/bin/c++ -std=c++20 -Winvalid-pch -include {pch} -o counts.o -c {source}"
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "command": command, "file": source}], f)
    # With the forced include the source builds.
    subprocess.run(command.split(), cwd=build, check=True)
    return build


with tempfile.TemporaryDirectory() as root:
    r = run_check(make_pch_build(root))
    named = [l for l in r.stdout.splitlines() if l.startswith("does not compile on its own:")]
    if r.returncode != 1 or len(named) != 1 or not named[0].endswith("counts.cpp"):
        print("a header only the precompiled headers supplied was not missed:\n" + r.stdout)
        failures += 1

def make_shared_build(root):
    """Five sources the build compiles alone with <cstdint>, <cstring> and
    <vector> forced in; each includes <cstdint>, the fourth uses
    std::vector too, and the fifth includes <cstring> as well (a set no
    other source includes) and uses std::vector."""
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    pch_dir = os.path.join(build, "CMakeFiles", "pch.dir")
    os.makedirs(src)
    os.makedirs(pch_dir)
    pch = os.path.join(pch_dir, "cmake_pch.hxx")
    with open(pch, "w") as f:
        f.write("#include <cstdint>\n#include <cstring>\n#include <vector>\n")
    entries = []
    for n in range(5):
        source = os.path.join(src, f"part{n}.cpp")
        with open(source, "w") as f:
            f.write("#include <cstdint>\n")
            if n == 4:
                f.write("#include <cstring>\n")
            if n >= 3:
                f.write(f"int Count{n}() {{ std::vector<int> v{{1, 2}}; return int(v.size()); }}\n")
            else:
                f.write(f"std::int32_t Part{n}() {{ return {n}; }}\n")
        command = f"/usr/bin/c++ -std=c++20 -Winvalid-pch -include {pch} -o part{n}.o -c {source}"
        subprocess.run(command.split(), cwd=build, check=True)
        entries.append({"directory": build, "command": command, "file": source})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(entries, f)
    return build


with tempfile.TemporaryDirectory() as root:
    r = run_check(make_shared_build(root))
    named = [l for l in r.stdout.splitlines() if l.startswith("does not compile on its own:")]
    if r.returncode != 1 or sorted(n[-9:] for n in named) != ["part3.cpp", "part4.cpp"] \
            or "5 sources checked, 2 failed" not in r.stdout:
        print("a source sharing a precompiled header was not checked as alone:\n" + r.stdout)
        failures += 1

sys.exit(1 if failures else 0)
