#!/usr/bin/env python3
"""The lived-in states the control sweep and the exerciser start from: state
files made by the project's own screen scripts, run one after another with
`qvprobe screen --state FILE` by the keys and the pen, in which every
application holds what a user makes with it.

    lived_in_states.py --probe build/tools/qvprobe/qvprobe --out DIR

writes DIR/lived_in.qvz and DIR/memory_full.qvz. The first holds stored
items of every type (numbers, lists, matrices, strings, functions, a
program, big integers) in three folders, and the documents of every
application: the scripts of docs/pictures/ (each application's picture),
a Geometry figure with an animation, a history in Main, lists in
Statistics. The second is the first with main memory filled until some
2,000 bytes are free.

Each application's set-up lines (setup_lines) are what a sweep case and an
exerciser run after the application starts on such a state: what a user
has going beside the stored data, which a state file does not keep. On
lived_in.qvz a selection with its copy on the clipboard in every
application that has both (Select All and Copy: a formula from a math line,
geometry objects, list cells; cells of the sheet, whose statistics result
stays open beside it); on memory_full.qvz a desktop text on the clipboard
and a text typed into the focused field but not entered. The histories
and lists hold many rows (Main some 80 lines, a list of 40 values).
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(ROOT, "docs", "pictures")
sys.path.insert(0, HERE)
import screen_runs  # noqa: E402

KEY_ENTER = screen_runs.KEY_ENTER


def typed_column(values):
    lines = []
    for v in values:
        lines += [f"type {v}", f"key {KEY_ENTER}"]
    return lines


def script_lines(path):
    """A screen script's lines without its snapshots and comments."""
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f
                if line.strip() and not line.startswith("#") and not line.startswith("snapshot")]


def tap(x, y):
    return [f"down {x} {y}", f"up {x} {y}"]


# Geometry: the segment AB, a point C on it, C animated along AB (portrait
# pen positions on the x axis: A at -3, B at 3, C at 1).
GEOMETRY = (["launch GEOM", "tick 2", "click 2143", "click 2049"] + tap(66, 282) + tap(253, 282)
            + ["click 2048"] + tap(191, 282) + ["click 2112"] + tap(191, 282) + tap(97, 282)
            + ["click 2009", "click 2122", "tick 4"])

# The scripts in the order they run; every script ends with END (the
# application closes and keeps its document). The stored items first, the
# pictures' documents next, then what the pictures leave out.
EXTRA = {
    "MAIN": ["launch MAIN", "tick 2"] + typed_column([
        "2⇒a", "{1,2,3,4,5}⇒lst", "[[1,2][3,4]]⇒mat", "\"hello\"⇒str", "Define f(x)=x^2-1",
        "solve(x^2-4=0,x)", "expand((x+1)^3)", "1/3+1/6", "∫(x^2,x)", "seq(k^2,k,1,8)⇒sq"]
        + [f"{k}*{k}" for k in range(2, 32)]),
    "STAT": ["launch STAT", "tick 2", "key 609", "key 609"] + typed_column([1, 1, 2, 2, 1, 3, 2, 1] + list(range(4, 36))),
    "GEOM": GEOMETRY,
}

# Application windows write their documents when they close.
END = ["tick 2", "menu", "tick 2"]

# Folders beside main, each with an item.
FOLDERS = ["work", "data"]

# The applications whose Edit menu has Select All (1030) and Copy (1027).
SELECT_AND_COPY = ["MAIN", "STAT", "GRAPH", "SEQ", "GEOM", "DIFFCALC", "CONICS", "DIFFEQ", "NUMSOLVE", "3DGRAPH"]

# The cursor key that ends a selection, the caret after it.
KEY_RIGHT = 609

# Lines a sweep case runs after the application starts on a lived-in state,
# by the state's name.
SETUP = {
    # Statistics starts with a list cell focused, which shows its value but
    # takes no caret: the edit line below the lists takes the keys.
    "fresh": {"STAT": ["click 1030", "tick 2"]},
    "lived_in": dict(
        # Select All and Copy, then the selection left by the cursor key: the
        # clipboard holds the formula and the caret shows where typing goes.
        {app: ["click 1030", "click 1027", f"key {KEY_RIGHT}", "tick 2"] for app in SELECT_AND_COPY},
        # A formula typed into the entry, not entered, selected and copied.
        MAIN=["type x^2+1", "click 1030", "click 1027", "tick 2"],
        # The graph line's text left selected: where the focus comes back to
        # it (a window closed) the caret must not stand before its text.
        GRAPH=["click 1030", "click 1027", "tick 2"],
        # A1:A4 selected and copied (cells on the clipboard), then One-Variable
        # on them: the statistics result window beside the sheet.
        SHEET=["down 84 102", "move 84 124", "move 84 146", "move 84 168", "up 84 168", "click 1027",
               "click 1313", "tick 2"]),
    "memory_full": dict(
        {app: ["setclipboard 12+34", "type 56", "tick 2"] for app in
         ["MAIN", "STAT", "GRAPH", "SEQ", "DIFFCALC", "CONICS", "DIFFEQ", "NUMSOLVE", "3DGRAPH", "FINANCE", "SOLV2",
          "WORKSHF", "PROGRAM", "ELEMORA", "PICTPLOT", "GEOM", "COMMU", "SYSTEM"]},
        SHEET=["down 84 102", "move 84 124", "move 84 146", "move 84 168", "up 84 168", "click 1313", "tick 2",
               "setclipboard 12+34"]),
}


def state_name(start):
    """A state file's name without .qvz (fresh for none)."""
    return os.path.splitext(os.path.basename(start))[0] if start else "fresh"


def setup_lines(app, start):
    """The set-up lines of an application on the state file start (a fresh
    state for None; none for a state of another name)."""
    return list(SETUP.get(state_name(start), {}).get(app, []))


def run(probe, lines, state):
    done = subprocess.run([probe, "screen", "--state", state, "-"], input="\n".join(lines) + "\n",
                          capture_output=True, text=True, timeout=300, errors="replace")
    return done.returncode, done.stdout, done.stderr


def probe_state(probe, *args):
    done = subprocess.run([probe, "state"] + list(args), capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise SystemExit(f"lived_in_states: state {' '.join(args[:3])}: {done.stderr.strip()[-300:]}")
    return done.stdout


def free_bytes(probe, state):
    _, out, _ = run(probe, ["launch SYSTEM", "tick 2", "dump"], state)
    for line in out.splitlines():
        if line.startswith("free "):
            return int(line.split()[1])
    raise SystemExit("lived_in_states: System shows no free memory")


def scripts():
    """(name, lines) of every script the lived-in state is made by."""
    runs = [("items", script_lines(os.path.join(ROOT, "tools", "qvprobe", "tests", "state_round_trip_store.in")))]
    for name in sorted(os.listdir(PICTURES)):
        if name.endswith(".screen") and name not in ("icon_menu.screen", "geometry.screen"):
            runs.append((name, script_lines(os.path.join(PICTURES, name))))
    runs += sorted(EXTRA.items())
    return runs


def build(probe, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    state = os.path.join(out_dir, "lived_in.qvz")
    for path in (state, os.path.join(out_dir, "memory_full.qvz")):
        if os.path.exists(path):
            os.remove(path)
    for name, lines in scripts():
        status, out, err = run(probe, lines + END, state)
        bad = [line for line in out.splitlines() if line.startswith("error line=")]
        if status != 0 or bad or "watchdog=1" in out:
            raise SystemExit(f"lived_in_states: {name}: status {status}: {bad[:3]} {err[-400:]}")
    for folder in FOLDERS:
        probe_state(probe, "mkdir", state, folder)
        probe_state(probe, "put", state, folder, "note", "3", "00" * 64)
    full = os.path.join(out_dir, "memory_full.qvz")
    shutil.copyfile(state, full)
    free = free_bytes(probe, full)
    block = 60000
    n = 0
    while free > 2000 + 20:
        n += 1
        size = min(block, free - 2000 - 20)
        if size <= 0:
            break
        probe_state(probe, "put", full, "main", f"fill{n}", "3", "00" * size)
        free = free_bytes(probe, full)
    return state, full


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for path in build(args.probe, args.out):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
