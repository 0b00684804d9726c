"""The Graph & Table road through `qvprobe screen`: y = x^2 - 1 typed in the
editor and drawn by its draw button (the sample at x = 1.9 in the curve
layer, nothing below it), Sketch Inverse adding x = f(y) in the sketch
colour, the G-Solve choice of one of two graphs with its `selection` line,
Root stepped to the next root, a Trace step, ∫dx with traced bounds and
their prompts, ∫dx Root finished and left, x-Cal and y-Cal on a polar graph, Trace on a conic, and
the screen of a G-Solve result after another result's fields went."""
import os
import subprocess
import sys
import tempfile

TYPE_Y1 = ["launch GRAPH", "key 120", "key 42", "key 120", "key 45", "key 49", "key 13"]


def run(probe, lines):
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run([probe, "screen", "-", out], input="\n".join(lines) + "\n",
                                capture_output=True, text=True, errors="replace", timeout=300)
    if result.returncode != 0:
        raise SystemExit("qvprobe screen failed: " + result.stderr)
    return result.stdout.splitlines()


def dumps(lines):
    """The dumps of the output, each a list of lines from its graph line."""
    out = []
    for line in lines:
        if line.startswith("graph "):
            out.append([])
        if out:
            out[-1].append(line)
    return out


PASSED = [0]


def expect(condition, message, failures):
    if condition:
        PASSED[0] += 1
    else:
        failures.append(message)


def main(probe):
    failures = []
    lines = run(probe, TYPE_Y1 + ["click 3097", "dump", "dump pixel 0 194 148", "dump pixel 0 194 208",
                                  "click 3024", "dump"])
    first, second = dumps([l for l in lines if not l.startswith("pixel")])[:2]
    for wanted in ["graph kind=204 state=1 layout=half draw=3097 graphs=1",
                   "view -7.7E+0 7.7E+0 1E+0 5E-2 -4.6E+0 4.6E+0 1E+0 5E-2 0E+0 3.6E+2 3E+0",
                   "record 1 0x108 0x633F", "text "]:
        expect(wanted in first, "first dump lacks %r: %r" % (wanted, first), failures)
    expect("pixel 0 194 148 0x633F" in lines, "no curve sample at column 194, row 148", failures)
    expect("pixel 0 194 208 0xFFFF" in lines, "ink at column 194, row 208", failures)
    expect(second[0].endswith("graphs=2"), "the inverse was not added: %r" % second, failures)
    records = [l for l in second if l.startswith("record ")]
    expect(len(records) == 2 and records[1].split()[2:] == ["0x208", "0x0660"],
           "the inverse's record: %r" % records, failures)

    # Two graphs: Root asks which one; down moves the candidate, EXE takes it.
    lines = run(probe, TYPE_Y1 + ["key 120", "key 13", "click 3097", "click 3060", "dump", "key 607", "dump",
                                  "key 13", "dump"])
    choosing, moved, result = dumps(lines)[:3]
    expect("selection 0 0 0 0" in choosing and "field 4 Root" in choosing, "choice: %r" % choosing, failures)
    expect("selection 1 0 0 0" in moved, "moved: %r" % moved, failures)
    expect(result[0].startswith("graph kind=204 state=7") and "point 0E+0 0E+0" in result,
           "the root of y2 = x: %r" % result, failures)
    expect(not any(l.startswith("selection") for l in result), "selection shown after the choice", failures)

    # Root, the next root, then Trace: two pixels right of the middle.
    lines = run(probe, TYPE_Y1 + ["click 3097", "click 3060", "dump", "key 609", "dump", "key 27", "click 3008",
                                  "key 609", "dump"])
    root, second_root, trace = dumps(lines)[:3]
    expect("point -1E+0 0E+0" in root and "field 4 Root" in root, "the first root: %r" % root, failures)
    expect("point 1E+0 0E+0" in second_root, "the second root: %r" % second_root, failures)
    expect(trace[0].startswith("graph kind=204 state=5") and "point 1E-1 -9.9E-1" in trace
           and "cursor 158 112" in trace, "the trace step: %r" % trace, failures)

    # ∫dx with its bounds traced: from -0.2 to 0.2.
    lines = run(probe, TYPE_Y1 + ["click 3097", "click 3069", "dump", "key 608", "key 608", "key 13", "dump"]
                + ["key 609"] * 4 + ["key 13", "dump"])
    lower, upper, integral = dumps(lines)[:3]
    expect("prompt Lower" in lower and lower[-1].startswith("text"), "the lower bound's prompt: %r" % lower, failures)
    expect("prompt Upper" in upper, "the upper bound's prompt: %r" % upper, failures)
    expect(not any(l.startswith("prompt") for l in integral), "a prompt after the integral: %r" % integral, failures)
    expect("area -3.9466666667E-1" in integral and "field 3 Lower=-0.2" in integral,
           "the integral: %r" % integral, failures)
    expect(integral[0].startswith("graph kind=204 state=1") and not any(l.startswith("point") for l in integral),
           "the function goes on after the integral: %r" % integral, failures)

    # ∫dx Root between the roots -1 and 1: the function ends with the value,
    # the bounds and the area symbol left on the graph; ESC in its results
    # takes them away.
    lines = run(probe, TYPE_Y1 + ["click 3097", "click 3213", "key 13", "key 609", "key 13", "dump", "key 27",
                                  "click 3213", "key 27", "dump"])
    finished, left = dumps(lines)[:2]
    expect(finished[0].startswith("graph kind=204 state=1") and "field 3 Lower=-1" in finished
           and "area 1.3333333333E+0" in finished, "the integral between roots: %r" % finished, failures)
    expect(not any(l.startswith("field") for l in left), "fields after ESC: %r" % left, failures)

    # y-Cal at a typed x, x-Cal for a typed y stepping to the next x, and a
    # typed x outside the view: "Domain" and the dialog again.
    lines = run(probe, TYPE_Y1 + ["click 3097", "click 3066", "key 50", "click 1002", "dump", "key 27",
                                  "click 3067", "key 51", "click 1002", "dump", "key 609", "dump", "key 27",
                                  "click 3066", "key 57", "click 1002", "dump"])
    ycal, xcal, xcal_next = dumps(lines)[:3]
    expect("point 2E+0 3E+0" in ycal and "field 4 y-Cal" in ycal, "y-Cal: %r" % ycal, failures)
    expect("point -2E+0 3E+0" in xcal and "point 2E+0 3E+0" in xcal_next, "x-Cal: %r %r" % (xcal, xcal_next),
           failures)
    expect("box ERROR!: Domain" in lines, "no Domain box for x = 9", failures)

    # A polar graph r = θ/2: x-Cal for r = 1 finds θ = 2, the point (cos 2,
    # sin 2), and no further one; y-Cal at θ = 3 gives r = 1.5 there.
    polar = ["key 13", "setup 2 1", "graphfn 1 3125 0x633F \u03b8/2", "signal 2301 204", "click 3067", "key 49",
             "click 1002", "dump", "key 609", "dump", "key 27", "click 3066", "key 51", "click 1002", "dump"]
    xcal, xcal_next, ycal = dumps(run(probe, polar))[:3]
    expect("point -4.16146836547138E-1 9.09297426825683E-1" in xcal and "field 4 x-Cal" in xcal,
           "polar x-Cal: %r" % xcal, failures)
    expect("point -4.16146836547138E-1 9.09297426825683E-1" in xcal_next, "polar x-Cal, right: %r" % xcal_next,
           failures)
    expect("point -1.48498874490067E+0 2.11680012089811E-1" in ycal, "polar y-Cal: %r" % ycal, failures)

    # Conics: Trace on the circle x^2+y^2=4 after its x-Intercept starts at
    # t = tθmin = 0, the point (2, 0).
    conics = ["launch CONICS", "key 120", "key 42", "key 120", "key 43", "key 121", "key 42", "key 121", "key 61",
              "key 52", "key 13", "click 3098", "click 3077", "key 609", "dump", "key 27", "click 3008", "dump",
              "key 609", "dump"]
    intercept, trace, step = dumps(run(probe, conics))[:3]
    expect("point 2E+0 0E+0" in intercept, "the second x-intercept: %r" % intercept, failures)
    expect(trace[0].startswith("graph kind=3001 state=5") and "point 2E+0 0E+0" in trace and "field 3 tc=0" in trace,
           "Trace on the circle: %r" % trace, failures)
    expect("field 3 tc=3" in step, "one tθstep of 3 degrees: %r" % step, failures)

    # Max after Root shows the screen Max alone shows: the Root result's
    # fields leave nothing behind.
    drawn = ["key 13", "graphfn 1 3123 0x633F x^3-3x", "signal 2301 204"]
    with tempfile.TemporaryDirectory() as out:
        for name, steps in (("after.png", ["engine solve 3060 1", "engine solve 3061 1"]),
                            ("alone.png", ["engine solve 3061 1"])):
            subprocess.run([probe, "screen", "-", out], input="\n".join(drawn + steps + ["snapshot " + name]) + "\n",
                           capture_output=True, text=True, timeout=300)
        pictures = [open(os.path.join(out, name), "rb").read() if os.path.exists(os.path.join(out, name)) else None
                    for name in ("after.png", "alone.png")]
    expect(pictures[0] is not None and pictures[0] == pictures[1], "Max after Root: not the screen of Max alone",
           failures)

    for failure in failures:
        print("FAIL:", failure)
    print("%d passed, %d failed" % (PASSED[0], len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
