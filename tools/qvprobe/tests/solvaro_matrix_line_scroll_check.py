"""A matrix pasted in a Solvaro 2 line stays whole on the line, in both
orientations, from the lived-in state (tools/uiwalk/lived_in_states.py):
the line's text runs past its left end, a tap just left of the matrix's
lower left cell puts the caret there and 5264 is typed before its 2.

- The matrix grows past the line's right end: the right arrow key shows and
  the line's text area ends 2 pixels left of it;
- a tap on that arrow scrolls the line to its end: the arrow goes, the text
  area spans the line again, and the lower row of the matrix is drawn whole
  right of the caret (the 2, the right column's 0 and the closing bracket,
  three inked runs of columns in the snapshot)."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import screen  # noqa: E402
from pen_runs import tap  # noqa: E402

RIGHT_ARROW = 402
STEPS = ["launch SOLV2", "click 2010", "key 13", "type 2392", "type (", "type 9389", "type 5180", "type }",
         "type ,", "click 2023"] + tap(84, 42) + tap(238, 185) + ["type 5264"]


def state_of(qvprobe):
    """The lived-in state the uiwalk_states fixture made beside the probe."""
    return os.path.normpath(os.path.join(os.path.dirname(qvprobe), "..", "uiwalk", "states", "lived_in.qvz"))


def dumps(out):
    """The dumps of `dump controls MARKER`, each as its focus, caret and the
    right arrow's rectangle (None when not shown)."""
    found = []
    for line in out:
        words = line.split()
        if line.startswith("screen "):
            found.append({"arrow": None, "focus": None, "caret": None})
        elif found and words[:2] == ["control", str(RIGHT_ARROW)]:
            found[-1]["arrow"] = tuple(int(w) for w in words[3:7])
        elif found and words[:1] == ["focus"]:
            found[-1]["focus"] = (tuple(int(w) for w in words[3:7]), line.partition(" =")[2])
        elif found and words[:1] == ["caret"]:
            found[-1]["caret"] = tuple(int(w) for w in words[1:4])
    return found


def inked_runs(path, x0, x1, y0, y1):
    """The runs of columns x0..x1 holding a dark pixel in rows y0..y1."""
    _, _, rows = read_png(path)
    runs, inside = 0, False
    for x in range(x0, x1 + 1):
        ink = any(sum(rows[y][x]) < 300 for y in range(y0, y1 + 1))
        runs += 1 if ink and not inside else 0
        inside = ink
    return runs


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    if not os.path.exists(state_of(qvprobe)):
        sys.exit("no lived-in state at %s" % state_of(qvprobe))
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ((), ("--landscape",)):
            where = "landscape" if options else "portrait"
            first = dumps(screen(qvprobe, STEPS + ["dump controls 5264"], work,
                                 options=options + ("--start", state_of(qvprobe))))
            grown = first[-1] if first else {}
            arrow, focus = grown.get("arrow"), grown.get("focus")
            if focus is None or not focus[1].endswith("or [[0,1],[52642,0]]"):
                failures.append("%s: the line after the tap and 5264: %s" % (where, focus))
                continue
            if arrow is None or focus[0][2] != arrow[0] - 2:
                failures.append("%s: after 5264 the right arrow %s, the text area %s" % (where, arrow, focus[0]))
                continue
            full_right = arrow[2]
            lines = STEPS + tap((arrow[0] + arrow[2]) // 2, (arrow[1] + arrow[3]) // 2)
            last = dumps(screen(qvprobe, lines + ["dump controls 5264", "snapshot end.png"], work,
                                options=options + ("--start", state_of(qvprobe))))
            end = last[-1] if last else {}
            focus, caret = end.get("focus"), end.get("caret")
            if end.get("arrow") is not None or focus is None or focus[0][2] != full_right or caret is None:
                failures.append("%s: after the right arrow: arrow %s, text area %s, caret %s"
                                % (where, end.get("arrow"), focus and focus[0], caret))
                continue
            runs = inked_runs(os.path.join(work, "end.png"), caret[0] + 2, full_right, caret[1], caret[1] + caret[2] - 1)
            if runs != 3:
                failures.append("%s: %d inked runs right of the caret in the matrix's lower row, not 3 "
                                "(2, 0, bracket)" % (where, runs))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
