#!/usr/bin/env python3
"""Runs every screen script of tools/qvprobe/tests in the orientation its
CTest entry gives it and in the other one, and compares what the calculator
computed (boxes, values, cells, history, console, the `end` line), not where
it drew it.

A script that presses the pen at LCD coordinates means the places of its
own orientation; in the other one the same coordinates press something
else, so such a script presses a control it means by its id (`tap ID`),
and one that still presses the pen somewhere is compared up to its first
pen line (in each case of a `--cases` script). Lines that only say where something is drawn
(window and control rectangles, cursor pixels, the View Window that the
Initial preset fits to the LCD, snapshots) are left out of the comparison.

Each script that differs is looked up in orientation_known.tsv: "intended"
(the calculator is meant to behave so in that orientation) or "fault" (left
to mend, with what it is). The table goes to standard output, one line a
script:

    SCRIPT  OTHER-ORIENTATION  same|intended|fault|new  REASON

and `--diff` prints the differing lines. The exit status is 1 when a
difference is not in the known table ("new"), else 0.
"""

import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TESTS = os.path.join(ROOT, "tools", "qvprobe", "tests")
CMAKE = os.path.join(ROOT, "tools", "qvprobe", "CMakeLists.txt")
KNOWN = os.path.join(HERE, "orientation_known.tsv")

PEN_LINES = ("down ", "move ", "up ", "gesture ")

# Dump lines that say where something is drawn, or what the LCD's shape
# decides: the first word of the line.
PLACE_WORDS = {
    "screen", "window", "control", "menuitem", "icon", "iconmenu", "cursor", "view", "pixel",
    "bar", "mark", "sector", "outlier", "vw", "geom", "panels",
}
# A snapshot's size is the LCD's.
SNAPSHOT_SIZE = re.compile(r"^(snapshot \S+) \d+x\d+$")
# Facts inside a line that are places: `layout=half|full` of a graph window,
# `layout=normal|landscape|large` of the periodic table.
PLACE_FIELDS = re.compile(r"\blayout=\S+")
# The focus, caret and changed lines of `dump controls` say which object
# holds the focus and what it shows, and where on the LCD: the runs of
# three or more numbers (a rectangle, the caret's x, y and height) are places.
PLACE_RUNS_WORDS = {"focus", "caret", "changed"}
PLACE_RUNS = re.compile(r"-?\d+(?: -?\d+){2,}")


def ctest_arguments():
    """Script file name -> the probe arguments of its CTest entry."""
    text = open(CMAKE, encoding="utf-8").read()
    runs = {}
    for match in re.finditer(r'qvprobe_output_test\(\s*(\S+)\s+"([^"]*)"\s+(\S+)\s+(\S+)', text):
        _, args, script, _ = match.groups()
        if "${strip}" in script:
            loop = re.search(r"foreach\(strip ([^)]*)\)", text)
            for strip in loop.group(1).split():
                runs.setdefault(script.replace("${strip}", strip), args)
            continue
        if "${" in script or "${flag}" in args:
            # Run in both orientations by CTest already.
            runs.setdefault(re.sub(r"_\$\{orientation\}", "", script), "both")
            continue
        runs.setdefault(script, args)
    for script in ("screen_canvas.in", "screen_dialog.in", "screen_progress.in"):
        runs.setdefault(script, "screen --demo -")
    return runs


def cut_at_first_pen(lines):
    """The script up to its first pen line, in every case of its own."""
    kept, cut = [], False
    for line in lines:
        if line.startswith("--- "):
            # A case's own lines follow its shared ones: a cut there holds.
            cut = cut and not line.startswith("--- case")
            kept.append(line)
            continue
        if line.startswith(PEN_LINES):
            cut = True
        if not cut:
            kept.append(line)
    return kept


def normalise(output):
    kept = []
    for line in output.splitlines():
        word = line.split(" ", 1)[0]
        if word in PLACE_WORDS:
            continue
        if word in PLACE_RUNS_WORDS:
            line = PLACE_RUNS.sub("@", line)
        kept.append(SNAPSHOT_SIZE.sub(r"\1", PLACE_FIELDS.sub("layout=*", line)))
    return kept


def run(probe, args, landscape, script_lines, outdir):
    words = [w for w in args.split() if w not in ("screen", "-", "${CMAKE_CURRENT_BINARY_DIR}", "--landscape")]
    command = [probe, "screen"] + words + (["--landscape"] if landscape else []) + ["-", outdir]
    try:
        done = subprocess.run(command, input="\n".join(script_lines) + "\n", capture_output=True, text=True,
                              timeout=300, errors="replace")
        return done.stdout + (f"exit {done.returncode}\n" if done.returncode not in (0, 1) else "")
    except subprocess.TimeoutExpired:
        return "timeout\n"


def compare(probe, script, args):
    lines = open(os.path.join(TESTS, script), encoding="utf-8", errors="surrogateescape").read().splitlines()
    own_landscape = "--landscape" in args.split()
    pen = any(line.startswith(PEN_LINES) for line in lines)
    if pen:
        lines = cut_at_first_pen(lines)
    with tempfile.TemporaryDirectory() as own_dir, tempfile.TemporaryDirectory() as other_dir:
        own = normalise(run(probe, args, own_landscape, lines, own_dir))
        other = normalise(run(probe, args, not own_landscape, lines, other_dir))
    differing = []
    for tag, a0, a1, b0, b1 in difflib.SequenceMatcher(None, own, other, autojunk=False).get_opcodes():
        if tag != "equal":
            differing.append((" | ".join(own[a0:a1]) or "-", " | ".join(other[b0:b1]) or "-"))
    return ("landscape" if not own_landscape else "portrait"), pen, differing, own, other


def read_known():
    known = {}
    if os.path.exists(KNOWN):
        for line in open(KNOWN, encoding="utf-8"):
            if line.startswith("#") or not line.strip() or line.startswith("script\t"):
                continue
            script, verdict, reason = line.rstrip("\n").split("\t", 2)
            known[script] = (verdict, reason)
    return known


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--only", nargs="*", help="script names to run (default: all)")
    parser.add_argument("--diff", action="store_true", help="print the differing lines")
    options = parser.parse_args()
    runs = ctest_arguments()
    scripts = sorted(s for s in os.listdir(TESTS) if s.startswith("screen_") and s.endswith(".in"))
    if options.only:
        scripts = [s for s in scripts if s in options.only or s[:-3] in options.only]
    known = read_known()
    todo = [(s, runs.get(s)) for s in scripts]
    with ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lambda item: (item[0], item[1], item[1] and item[1] != "both"
                                              and compare(options.probe, item[0], item[1])), todo))
    counts, unknown = {}, 0
    for script, args, result in results:
        name = script[:-3]
        if args is None:
            verdict, other, reason, differing, pen = "skip", "-", "no CTest entry runs it", [], False
        elif args == "both":
            verdict, other, reason, differing, pen = "same", "both", "CTest runs it in both orientations", [], False
        else:
            other, pen, differing, _, _ = result
            if not differing:
                verdict, reason = "same", ""
            elif name in known:
                verdict, reason = known[name]
            else:
                verdict, reason = "new", "not judged"
                unknown += 1
        counts[verdict] = counts.get(verdict, 0) + 1
        cut = " (up to the first pen line)" if pen else ""
        print(f"{name}\t{other}\t{verdict}\t{reason}{cut}")
        if options.diff:
            for a, b in differing[:8]:
                print(f"    own:   {a}\n    other: {b}")
    print("# " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main())
