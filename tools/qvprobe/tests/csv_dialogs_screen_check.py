"""The CSV dialogs and the file dialogs by the pen, in both orientations.

- CSV Format (Spreadsheet and list editor): every prompt and combo box is
  inside the dialog and the screen and no prompt runs into a box; the boxes
  opened at their arrows choose Semi-Colon and Comma, and OK stores them.
- Save CSV: cells 1.5 and 2 typed, a name typed and Save pressed write the
  bytes "1,5;2" and a carriage return.
- Open CSV: the file's line in the flash drive's list and Open read its
  fields into the Spreadsheet's cells and the list editor's lists.
- Solvaro's Open: a saved file's line and Open load it; after a line is
  chosen, Up empties the name line and selects the folder main again."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing  # noqa: E402

SETTLE = "tick 4"
COMBO_ARROW = 11  # the arrow's centre from a combo box's right edge
OPEN_FILE = b"7;8,25\r\n9;4\r\n"


def run(qvprobe, orientation, lines, work):
    command = [qvprobe, "screen"] + orientation + ["--home", "H", "--state", "s.qvz"]
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                          timeout=60, check=True).stdout.splitlines()


def controls(lines):
    """{(kind, id): (left, top, right, bottom)} of the last `dump controls`."""
    start = max(i for i, line in enumerate(lines) if line.startswith("screen "))
    found = {}
    for line in lines[start:]:
        parts = line.split() or [""]
        if parts[0] == "control" and len(parts) > 6:
            found.setdefault((parts[2], parts[1]), tuple(map(int, parts[3:7])))
        elif parts[0] == "window" and len(parts) > 5:
            found.setdefault(("window", parts[1]), tuple(map(int, parts[2:6])))
    return found


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def inside(rect, outer):
    return rect[0] >= outer[0] and rect[1] >= outer[1] and rect[2] <= outer[2] and rect[3] <= outer[3]


def meets(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def csv_format(qvprobe, orientation, app, command, work, failures, name):
    opened = ["launch " + app, SETTLE, "click %d" % command, SETTLE, "dump controls"]
    lines = run(qvprobe, orientation, opened, work)
    found = controls(lines)
    screen = [line for line in lines if line.startswith("screen ")][-1].split()
    lcd = (0, 0, int(screen[1]) - 1, int(screen[2]) - 1)
    dialog = found.get(("window", "dialog"))
    combos = [found.get(("combo", ident)) for ident in ("3001", "3002")]
    prompts = [tuple(map(int, line.split()[3:7])) for line in lines
               if line.startswith("control 0 prompt ") and " - CSV " in line]
    if dialog is None or None in combos or len(prompts) != 2:
        failures.append("%s: CSV Format shows %s" % (name, found))
        return
    for rect in combos + prompts:
        if not inside(rect, dialog) or not inside(rect, lcd):
            failures.append("%s: %s outside the dialog %s or the screen" % (name, rect, dialog))
    if any(meets(p, c) for p in prompts for c in combos):
        failures.append("%s: a prompt runs into a combo box: %s %s" % (name, prompts, combos))
    # Each box opened at its arrow; its second item is the list's second
    # 24-pixel row: from 31 rows under the box's top when the list opens
    # downwards, from 7 rows under the list's top when it opens upwards
    # (where the dialog leaves more room above the box).
    script = opened
    for ident, rect in zip(("3001", "3002"), combos):
        script += tap(rect[2] - COMBO_ARROW, (rect[1] + rect[3]) // 2) + [SETTLE]
        shown = controls(run(qvprobe, orientation, script + ["dump controls"], work)).get(("combo", ident))
        if shown is None:
            failures.append("%s: combo %s gone when opened" % (name, ident))
            return
        first = rect[1] + 31 if shown[1] == rect[1] else shown[1] + 7
        script += tap(centre(rect)[0], first + 24 + 12)
    script += ["dump"] + tap(*centre(found[("button", "1002")])) + [SETTLE, "dump controls", "item system CSV_FMAT"]
    lines = run(qvprobe, orientation, script, work)
    # The dump lists the focused box first.
    missing = next((want for want in ("combo 3001 Semi-Colon (;)", "combo 3002 Comma (,)") if want not in lines),
                   first_missing(lines, ["item system CSV_FMAT type=78 3B2C*"]))
    if missing is not None or ("window", "dialog") in controls(lines):
        failures.append("%s: CSV Format by the pen: no line %r\n%s" % (name, missing, "\n".join(lines)))


def first_line(list_rect, index=0):
    """The centre of a file list's line, 24 pixels a line."""
    return list_rect[0] + 70, list_rect[1] + 12 + 24 * index


def open_csv(qvprobe, orientation, app, command, expected, work, failures, name):
    opened = ["launch " + app, SETTLE, "click %d" % command, SETTLE, "dump controls"]
    found = controls(run(qvprobe, orientation, opened, work))
    if ("list", "0") not in found or ("button", "1002") not in found:
        failures.append("%s: Open CSV shows %s" % (name, found))
        return
    script = opened + tap(*first_line(found[("list", "0")])) + tap(*centre(found[("button", "1002")]))
    lines = run(qvprobe, orientation, script + [SETTLE, "dump"], work)
    missing = first_missing(lines, expected)
    if missing is not None:
        failures.append("%s: Open CSV by the pen: no line %r\n%s" % (name, missing, "\n".join(lines)))


def save_csv(qvprobe, orientation, work, failures, name):
    # A fresh sheet (Clear All answered Yes), 1.5 in A1 and 2 in B1.
    cells = ["launch SHEET", SETTLE, "click 1031", SETTLE, "key 13", SETTLE, "type 1.5", "key 13", "key 606",
             "key 609", "type 2", "key 13"]
    opened = cells + ["click 2656", SETTLE, "dump controls"]
    found = controls(run(qvprobe, orientation, opened, work))
    if ("button", "1006") not in found:
        failures.append("%s: Save CSV shows %s" % (name, found))
        return
    run(qvprobe, orientation, opened + ["type t"] + tap(*centre(found[("button", "1006")])) + [SETTLE], work)
    path = os.path.join(work, "H", "t.csv")
    got = open(path, "rb").read() if os.path.exists(path) else None
    if got != b"1,5;2\r":
        failures.append("%s: Save CSV wrote %r" % (name, got))


def solvaro_open(qvprobe, orientation, work, failures, name):
    # Saved on the portrait screen: the landscape Save dialog is another
    # matter (its soft keyboard).
    saved = ["launch SOLV2", SETTLE, "type y=5", "key 13", "click 2012", SETTLE, "dump controls"]
    found = controls(run(qvprobe, [], saved, work))
    if ("button", "1006") not in found:
        failures.append("%s: Solvaro's Save shows %s" % (name, found))
        return
    run(qvprobe, [], saved + ["type eq"] + tap(*centre(found[("button", "1006")])) + [SETTLE], work)
    opened = ["launch SOLV2", SETTLE, "type z=1", "key 13", "click 2011", SETTLE, "dump controls", "dump"]
    lines = run(qvprobe, orientation, opened, work)
    found = controls(lines)
    # The lines from the top of the list: the folder main, then its items.
    rows = [line for line in lines if line.startswith("line ") and " folder" in line or line.startswith("line 1 ")]
    at = next((i for i, line in enumerate(rows) if line.split()[2] == "eq"), None)
    if at is None or ("button", "100") not in found:
        failures.append("%s: Solvaro's Open does not list eq\n%s" % (name, "\n".join(lines)))
        return
    chosen = opened + tap(*first_line(found[("list", "0")], at))
    up = chosen + ["dump"] + tap(*centre(found[("button", "100")])) + ["dump"]
    lines = run(qvprobe, orientation, up, work)
    missing = first_missing(lines, ["name eq", "line 1 eq selected", "name ", "line 0 main folder open selected"])
    if missing is not None:
        failures.append("%s: Solvaro's Open, Up by the pen: no line %r\n%s" % (name, missing, "\n".join(lines)))
    lines = run(qvprobe, orientation, chosen + tap(*centre(found[("button", "1002")])) + [SETTLE, "dump"], work)
    loaded = lines[max(i for i, line in enumerate(lines) if line.startswith("solvaro ")):]
    if "line 0 0 y=5" not in loaded or any("z=1" in line for line in loaded):
        failures.append("%s: Solvaro's Open by the pen did not load eq\n%s" % (name, "\n".join(loaded)))


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    for orientation in ([], ["--landscape"]):
        name = " ".join(orientation) or "portrait"
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "H"))
            with open(os.path.join(work, "H", "in.csv"), "wb") as f:
                f.write(OPEN_FILE)
            subprocess.run([qvprobe, "state", "new", "s.qvz"], cwd=work, check=True, capture_output=True)
            csv_format(qvprobe, orientation, "STAT", 1414, work, failures, name + " STAT")
            csv_format(qvprobe, orientation, "SHEET", 2657, work, failures, name + " SHEET")
            open_csv(qvprobe, orientation, "SHEET", 2655,
                     ["cell A1 3 7 | 7", "cell B1 3 8.25 | 8.25", "cell A2 3 9 | 9", "cell B2 3 4 | 4"], work,
                     failures, name + " SHEET")
            open_csv(qvprobe, orientation, "STAT", 1412, ["cell 1 1 7", "cell 1 2 9", "cell 2 1 8.25", "cell 2 2 4"],
                     work, failures, name + " STAT")
            save_csv(qvprobe, orientation, work, failures, name)
            solvaro_open(qvprobe, orientation, work, failures, name)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
