"""Rows and controls the pen and the keys reach, through the user's own
path (pen and keys in, `dump` and `dump controls` read back), in the
orientations where each matters:
- the windows that keep a vertical scroll bar at all times (Main's work
  area, fresh and with many lines, the Sequence RUN window sharing it,
  Verify) show and list it (the bar stood past the window's edge);
- the fourier and FFT dialogs' convention box opens its rows inside its scrolled
  field area, and a tap on a row chooses it (landscape: no row was shown);
- Interactive DiffCalc's cursor pad lies inside the landscape graph pane,
  its left and right buttons pressed by the pen (they lay under the entry
  strip) on the Deriv and D Trace pages;
- Elemora's landscape constants page follows the focus down the list;
- the Spreadsheet's Test, Interval and Distribution wizards, opened in
  landscape with the results beside the sheet, show their calculation box
  (and input choice) whole;
- the storage memory's Save screen keeps the typed name when the folder
  row is tapped, saves into that folder and lists the notebook's size;
- Conics' Select Conics Form shows the forms in natural display, and a
  tap on a form's picture chooses it as its radio button does;
- a view kept in one orientation is shown in the other widened about its
  centre, and turning back shows it unchanged: a Geometry drawing (it grew
  3.27 times a turn) and the DE graph's View Window (set in landscape, it
  opened in portrait off to one corner, the curve out of sight)."""
import fnmatch
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402

LAND = ["--landscape"]


def screen(qvprobe, script, work, options):
    """The lines the run printed (a run that fails prints what it did)."""
    run = subprocess.run([qvprobe, "screen"] + options, input="\n".join(script) + "\n", capture_output=True,
                         text=True, cwd=work, timeout=60)
    return run.stdout.splitlines()


def repeat(lines, times):
    return [line for _ in range(times) for line in lines]


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


DIFFCALC = ["launch DIFFCALC", "key 120", "key 42", "key 120", "key 13"]
SHEET_RESULTS = (["launch SHEET"] + repeat(["type 1", "key 13"], 3) +
                 ["down 84 102", "move 84 124", "move 84 146", "up 84 146", "click 1313"])
SAVE_NOTEBOOK = ["launch WORKSHF", "type 1+2", "key 13", "click 1041", "type nb1", "pick main", "dump"]

# name, runs (screen options, script; the runs of a case share a home
# folder and a state file), the lines looked for in order (shell patterns)
CASES = [
    ("main bar portrait", [([], ["launch MAIN", "dump controls"])], ["control 0 scroll 292 69 316 495 -"]),
    ("main bar landscape", [(LAND, ["launch MAIN", "dump controls"])], ["control 0 scroll 500 69 524 287 -"]),
    ("main bar with lines", [([], ["launch MAIN"] + repeat(["type 1", "key 13"], 30) + ["dump controls"])],
     ["control 0 scroll 292 69 316 495 -"]),
    ("sequence run bar", [([], ["launch SEQ", "click 216", "dump controls"])], ["control 0 scroll 292 69 316 472 -"]),
    ("sequence run bar landscape", [(LAND, ["launch SEQ", "click 216", "dump controls"])],
     ["control 0 scroll 500 69 524 264 -"]),
    ("verify bar", [([], ["launch MAIN", "click 230", "dump controls"])], ["control 0 scroll 291 70 315 278 -"]),
    ("verify bar landscape", [(LAND, ["launch MAIN", "click 230", "dump controls"])],
     ["control 0 scroll 500 69 524 287 -"]),
    ("fourier landscape", [(LAND, ["launch MAIN", "click 508"] + tap(376, 131) + tap(160, 79) + ["dump controls"])],
     ["control 802 combo * closed Pure Math"]),
    ("fft landscape", [(LAND, ["launch MAIN", "click 506"] + tap(376, 131) + tap(160, 79) + ["dump controls"])],
     ["control 802 combo * closed Pure Math"]),
    ("fourier portrait", [([], ["launch MAIN", "click 508"] + tap(271, 142) + tap(60, 196) + ["dump controls"])],
     ["control 802 combo 15 130 284 155 closed Pure Math"]),
    ("pad deriv", [(LAND, DIFFCALC + ["tab 2", "key 13"] + tap(510, 228) + ["dump"] + tap(466, 228) + ["dump"])],
     ["pad pressed=609", "pad pressed=608"]),
    ("pad d trace", [(LAND, DIFFCALC + ["tab 3", "key 13"] + tap(510, 228) + ["dump"])], ["pad pressed=609"]),
    ("constants follow", [(LAND, ["launch ELEMORA", "click 3002"] + repeat(["key 609"], 3) + repeat(["key 607"], 13) +
                           ["dump", "dump controls"])],
     ["constants page=3 current=28", "control 3128 field 93 * - -9.6623647ᴱ-27"]),
    ("wizard beside results", [(LAND, SHEET_RESULTS + ["click 3200", "dump controls"])],
     ["control 544 radio 20 157 72 185 off List", "control 542 combo 20 120 304 145 closed One-Sample Z-Test",
      "control 502 button 423 246 520 280 - Next >>"]),
    ("interval wizard beside results", [(LAND, SHEET_RESULTS + ["click 3201", "dump controls"])],
     ["control 542 combo 20 120 304 145 closed One-Sample Z Int", "control 502 button 423 246 520 280 - Next >>"]),
    ("distribution wizard beside results", [(LAND, SHEET_RESULTS + ["click 3202", "dump controls"])],
     ["control 542 combo 20 120 304 145 closed Normal PD", "control 502 button 423 246 520 280 - Next >>"]),
    ("de view set in landscape", [(LAND, ["launch DIFFEQ", "click 1905", "tap 1002", "menu"]),
                                  ([], ["launch DIFFEQ", "click 1905", "dump", "tap 1003", "menu"]),
                                  (LAND, ["launch DIFFEQ", "click 1905", "dump"])],
     ["row xmin -7.7", "row xmax 7.7", "row ymin -15.35305", "row ymax 15.35305",
      "row xmin -7.7", "row xmax 7.7", "row ymin -4.6", "row ymax 4.6"]),
    ("de view set in portrait", [([], ["launch DIFFEQ", "click 1905", "tap 1002", "menu"]),
                                 (LAND, ["launch DIFFEQ", "click 1905", "dump", "tap 1003", "menu"]),
                                 ([], ["launch DIFFEQ", "click 1905", "dump"])],
     ["row xmin -25.69968", "row xmax 25.69968", "row ymin -4.6", "row ymax 4.6",
      "row xmin -7.7", "row xmax 7.7", "row ymin -4.6", "row ymax 4.6"]),
    ("conics picture tap", [([], ["launch CONICS", "click 3099"] + tap(150, 190) + ["dump", "tap 1002", "dump"])],
     ["radio 1284 on", "conics (x-H)^(2)+(y-K)^(2)=R^(2)"]),
    ("conics picture tap landscape",
     [(LAND, ["launch CONICS", "click 3099"] + tap(250, 190) + ["dump", "tap 1002", "dump"])],
     ["radio 1284 on", "conics (x-H)^(2)+(y-K)^(2)=R^(2)"]),
    ("save in folder", [([], SAVE_NOTEBOOK + ["press 1006", "click 1041", "dump"])],
     ["name nb1", "line 0 main folder selected", "path \\main", "line 0 nb1 size=101"]),
    ("save in folder landscape", [(LAND, SAVE_NOTEBOOK + ["press 1006", "click 1041", "dump"])],
     ["name nb1", "line 0 main folder selected", "path \\main", "line 0 nb1 size=101"]),
]


def geometry_turns(qvprobe, work):
    """The drawing's view in portrait, landscape, portrait, landscape: the
    first and third alike, the second and fourth alike."""
    views = []
    for options in ([], LAND, [], LAND):
        lines = screen(qvprobe, ["launch GEOM", "dump"], work, options + ["--state", "g.qvz"])
        views += [line for line in lines if line.startswith("view x ")]
    if len(views) != 4 or views[0] != views[2] or views[1] != views[3] or views[0] == views[1]:
        return ["geometry views across turns:\n" + "\n".join(views)]
    return []


def conics_natural_display(qvprobe, work):
    """The ellipse form's picture (the seventh row) in natural display: its
    fractions' bar is a long run of ink on one pixel row (the linear text
    "(x-H)^2/A^2+..." has none longer than 12)."""
    failures = []
    for options, (left, top) in (([], (34, 238)), (LAND, (138, 238))):
        screen(qvprobe, ["launch CONICS", "click 3099", "snapshot forms.png"], work, options + ["-", work])
        _, _, rows = read_png(os.path.join(work, "forms.png"))
        longest = 0
        for y in range(top, top + 33):
            run = 0
            for x in range(left, left + 216):
                run = run + 1 if sum(rows[y][x]) < 300 else 0
                longest = max(longest, run)
        if longest < 20:
            failures.append("conics %s: the ellipse form's longest ink run is %d pixels" % (options, longest))
    return failures


def missing(lines, patterns):
    at = 0
    for want in patterns:
        while at < len(lines) and not fnmatch.fnmatchcase(lines[at].rstrip(), want):
            at += 1
        if at == len(lines):
            return want
        at += 1
    return None


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    for name, runs, patterns in CASES:
        with tempfile.TemporaryDirectory() as work:
            home = os.path.join(work, "home")
            os.mkdir(home)
            lines = []
            for options, script in runs:
                lines += screen(qvprobe, script, work, options + ["--home", home, "--state", "s.qvz"])
            lost = missing(lines, patterns)
            if lost is not None:
                failures.append("%s: missing %s" % (name, lost))
    with tempfile.TemporaryDirectory() as work:
        failures += geometry_turns(qvprobe, work)
    with tempfile.TemporaryDirectory() as work:
        failures += conics_natural_display(qvprobe, work)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
