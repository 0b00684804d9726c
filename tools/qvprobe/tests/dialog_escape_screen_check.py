"""Escape cancels the dialogs whose focused field is a math input field (a
single field, a row of labelled fields) or a graph dialog's line edit, in
both orientations: each dialog opened by its menu command or by a pen tap
on its toolbar button, `key 27`, and the dump shows no dialog left; what was
typed before the Escape is not kept."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402

SETTLE = "tick 4"
CASES = [
    # (application, menu command or ("button", id), script lines before the
    #  Escape, lines the dump after the Escape shows, in order)
    ("GEOM", 2040, ["type 12"], ["geometry tool=2114 *"]),  # Draw > Text
    ("GEOM", 2137, ["type x"], ["geometry tool=2114 *"]),  # Draw > Function > f(x)
    ("GEOM", 2136, [], []),  # Draw > Function > Polar
    ("GEOM", 2135, [], []),  # Draw > Function > Parametric
    ("GRAPH", 3197, [], []),  # Draw Shade
    ("GRAPH", 3142, [], []),  # File > Save Graph Memory
    # The graph window's Table Input: a first Escape takes back the typed 7.
    ("GRAPH", ("button", 3005), ["type 7", "key 27"], []),
    ("SEQ", ("button", 3006), [], []),  # Sequence Table Input
]
# Reopened after the Escape, the Table Input dialog still shows its start.
REOPENED = ["range title=Table Input", "field 3000 text=1 focus", "field 3001 text=5", "field 3002 text=1"]


def run(qvprobe, orientation, lines, work):
    command = [qvprobe, "screen"] + orientation
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                          timeout=60, check=True).stdout.splitlines()


def tap_button(qvprobe, orientation, app, ident, work):
    """Pen down and up at the centre of the button's drawn rectangle."""
    for line in run(qvprobe, orientation, ["launch " + app, SETTLE, "dump controls"], work):
        parts = line.split()
        if parts[:3] == ["control", str(ident), "button"]:
            left, top, right, bottom = map(int, parts[3:7])
            x, y = (left + right) // 2, (top + bottom) // 2
            return ["down %d %d" % (x, y), "up %d %d" % (x, y)]
    raise SystemExit("%s: no button %d" % (app, ident))


def dialogs(lines):
    return [line for line in lines if line.startswith("window dialog ")]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for orientation in ([], ["--landscape"]):
            for app, opener, before, after in CASES:
                if isinstance(opener, tuple):
                    opening = tap_button(qvprobe, orientation, app, opener[1], work)
                else:
                    opening = ["click %d" % opener]
                script = ["launch " + app, SETTLE] + opening + [SETTLE, "dump controls"]
                script += before + ["key 27", SETTLE, "dump controls", "dump"]
                if opener == ("button", 3005):
                    script += opening + [SETTLE, "dump"]
                lines = run(qvprobe, orientation, script, work)
                name = "%s %s %s" % (" ".join(orientation) or "portrait", app, opener)
                split = next((i for i, line in enumerate(lines) if line.startswith("screen ") and i > 0), None)
                if split is None or not dialogs(lines[:split]):
                    failures.append(name + ": no dialog opened\n" + "\n".join(lines))
                    continue
                if dialogs(lines[split:]):
                    failures.append(name + ": Escape leaves the dialog open\n" + "\n".join(lines[split:]))
                    continue
                if "object " in "\n".join(lines[split:]):
                    failures.append(name + ": the cancelled dialog made an object")
                missing = first_missing(lines[split:], after + (REOPENED if opener == ("button", 3005) else []))
                if missing is not None:
                    failures.append("%s: no line %r\n%s" % (name, missing, "\n".join(lines[split:])))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
