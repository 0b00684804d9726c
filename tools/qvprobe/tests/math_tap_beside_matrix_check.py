"""A tap beside a matrix in a math field puts the caret in the nearest
cell, where the keys go (the array itself takes none), from the lived-in
state (tools/uiwalk/lived_in_states.py):

- Geometry's General Transform, both orientations: a tap below the
  Rotation/Scale matrix, then 9955 typed, fills its lower left cell, the
  caret one line tall and shown there; the first Enter moves on to the
  Translation field, the dialog still open;
- Solvaro 2 in landscape: a matrix pasted after a line's text, a tap just
  left of its lower left cell, then 5264 typed, which goes into that cell
  before its 2."""
import os
import subprocess
import sys



def state_of(qvprobe):
    """The lived-in state the uiwalk_states fixture made beside the probe."""
    return os.path.normpath(os.path.join(os.path.dirname(qvprobe), "..", "uiwalk", "states", "lived_in.qvz"))


def run(qvprobe, landscape, lines):
    command = [qvprobe, "screen"] + (["--landscape"] if landscape else []) + ["--start", state_of(qvprobe), "-"]
    done = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=120)
    return done.stdout.splitlines()


def first(lines, word, after=0):
    return next((line for line in lines[after:] if line.startswith(word + " ")), None)


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    if not os.path.exists(state_of(qvprobe)):
        sys.exit("no lived-in state at %s" % state_of(qvprobe))
    failures = []
    for landscape, tap in ((False, (45, 260)), (True, (149, 156))):
        where = "landscape" if landscape else "portrait"
        out = run(qvprobe, landscape, ["launch GEOM", "click 2126", "tick 2", "down %d %d" % tap, "up %d %d" % tap,
                                        "type 9955", "tick 2", "dump controls 9955", "key 13", "tick 2",
                                        "dump controls 9955"])
        focus, caret = first(out, "focus"), first(out, "caret")
        if focus is None or not focus.startswith("focus 1101 MathWindowQV") or not focus.endswith("=[[,],[9955,]]"):
            failures.append("%s: General Transform after the tap and 9955: %s" % (where, focus))
        if caret is None or caret.split()[3] != "24" or caret.split()[4] != "shown":
            failures.append("%s: General Transform's caret after the tap: %s" % (where, caret))
        second = [line for line in out if line.startswith(("focus ", "window dialog"))]
        if len(second) < 4 or not second[2].startswith("window dialog") or not second[3].startswith("focus 1102 "):
            failures.append("%s: General Transform after the first Enter: %s" % (where, second[2:]))
    out = run(qvprobe, True, ["launch SOLV2", "click 2010", "key 13", "type 2392", "type (", "type 9389", "type 5180",
                              "type }", "type ,", "click 2023", "down 84 42", "up 84 42", "down 238 185",
                              "up 238 185", "type 5264", "dump"])
    line = first(out, "line")
    if line is None or not line.endswith("or [[0,1],[52642,0]]"):
        failures.append("landscape: Solvaro 2's line after a tap beside the matrix and 5264: %s" % line)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
