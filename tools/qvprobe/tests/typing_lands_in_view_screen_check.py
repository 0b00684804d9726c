"""Where typed keys land, in both orientations, from the lived-in state
(tools/uiwalk/lived_in_states.py) where the data matters:

- Worksheaf with the graph below its strips: the top strip, scrolled partly
  out of the work area by the scroll bar's far arrow, brings its caret back
  into view with what is typed into it;
- Main's work area, in Main and opened from the Program application, paged
  up by its scroll bar: typing brings the entry line back into view;
- the Differential Equation Graph's IC editor and the Interactive DiffCalc's
  Function page (its three rows filled with a built-up fraction, landscape,
  where they overflow the page) scrolled by the scroll bar away from the
  focused field: typing brings the field and its caret back into view;
- Solvaro's work area of some 40 lines paged up by its scroll bar: what is
  typed into the focused last line brings it back into view; and with the
  lived-in zone duplicated, typing into a line of the first zone keeps
  the caret there (the copy's line it left does not draw it);
- Financial's Compound Interest and Amortization pages: a field low on the
  page focused, then a label pressed whose Solve lacks its data, which
  raises the help page and shrinks the page area above the field: typing
  brings it back into view;
- Sequence: the definition line selected whole (Select All), then the RUN
  window opened and the editor come back (by the RUN window's editor button
  and by its x): typed keys go after the line's text, never before it;
- what `dump controls MARKER` tells the typing judge: `pulldown` while a
  tool bar's drop-down grid holds the keys, `full` while the focused field
  holds as many characters as it takes (the Variable Manager's Search name,
  the Files screen's name),
  `pendown` while the pen is held down;
- Conics: the equation line, its left side selected by a drag and typed
  over, stays in view while it is typed into (in landscape it crept above
  the editor)."""
import os
import subprocess
import sys
import tempfile

import pen_runs

SETTLE = "tick 4"


def tap(x, y):
    return pen_runs.tap(x, y) + [SETTLE]


def run(qvprobe, landscape, lines, work, start=None):
    command = [qvprobe, "screen"] + (["--landscape"] if landscape else []) + (["--start", start] if start else [])
    return subprocess.run(command + ["-"], input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                          timeout=120, check=True).stdout.splitlines()


def dumps(lines):
    """The `dump controls` outputs of a run, each a list of lines."""
    out = []
    for line in lines:
        if line.startswith("screen "):
            out.append([])
        elif out:
            out[-1].append(line)
    return out


def first(page, word):
    return next((line.split() for line in page if line.startswith(word + " ")), None)

# Another, in landscape: a band drawn from the margin is left shown when the
# graph opens; a tap then puts the caret in a strip cut by the work area's
# top edge, and what is typed there must bring the caret into view.
BAND_LEFT = ["down 53 181", "click 325", "move 367 258", "down 236 45", "up 236 45", "down 97 78", "up 97 78"]


def caret_outside(page):
    """Why the caret of a `dump controls MARKER` page is out of its field's
    shown part, or None."""
    caret = first(page, "caret")
    if caret is None or caret[4] != "shown":
        return "no caret shown: %s" % caret
    cx, cy = int(caret[1]), int(caret[2])
    left, top, right, bottom = (int(v) for v in caret[7:11])
    if not (left <= cx <= right and top <= cy <= bottom):
        return "the caret at %d %d lies outside its field at %d %d %d %d" % (cx, cy, left, top, right, bottom)
    return None


def worksheaf_scrolled_strip(qvprobe, landscape, work, start):
    """The caret after typing into a strip the user scrolled partly away."""
    opened = ["launch WORKSHF", "tick 2"] + tap(236, 45)
    page = dumps(run(qvprobe, landscape, opened + ["dump controls"], work, start))[-1]
    bar = next((line.split() for line in page if line.startswith("control 0 scroll ")), None)
    if bar is None:
        return "no scroll bar beside the strips"
    x, y = (int(bar[3]) + int(bar[5])) // 2, int(bar[6]) - 5
    script = opened + tap(40, 80) + tap(x, y) * 2 + ["type 5", "dump controls 5"]
    page = dumps(run(qvprobe, landscape, script, work, start))[-1]
    why = caret_outside(page)
    if why:
        return why
    focus = first(page, "focus")
    if focus is None or focus[-1] != "=5":
        return "5 not in the focused strip: %s" % focus
    return None


def work_area_paged_up(qvprobe, landscape, opener, work, start, typed="=5"):
    """A work area (Main's history of some 80 lines, Solvaro's 40 lines)
    paged up by a press on its scroll bar above the thumb, then 5 typed:
    the focused line the keys go to, then reading typed, comes back into
    view."""
    page = dumps(run(qvprobe, landscape, opener + ["dump controls"], work, start))[-1]
    bar = next((line.split() for line in page if line.startswith("control 0 scroll ")), None)
    if bar is None:
        return "no scroll bar beside the work area"
    x, y = (int(bar[3]) + int(bar[5])) // 2, int(bar[4]) + 30
    page = dumps(run(qvprobe, landscape, opener + tap(x, y) + ["type 5", "dump controls 5"], work, start))[-1]
    focus = first(page, "focus")
    if focus is None or focus[-1] != typed:
        return "5 not in the focused line: %s" % focus
    return caret_outside(page)


# Solvaro: forty lines entered, then a line typed without Enter.
SOLVARO_LINES = ["launch SOLV2", "tick 2"] + [k for n in range(1, 41) for k in ("type x=%d" % n, "key 13")] + [
    "type y=2", SETTLE]


def solvaro_zone_duplicated(qvprobe, landscape, work, start):
    """The lived-in work's zone duplicated (the copy's line takes the
    caret), a line of the first zone tapped, then 1005 typed: the caret
    stays in the line typed into, not in the copy's line it left."""
    script = ["launch SOLV2", "tick 2", "click 2034", SETTLE]
    page = dumps(run(qvprobe, landscape, script + ["dump controls 1"], work, start))[-1]
    focus = first(page, "focus")
    if focus is None:
        return "no focused line after the zone is duplicated"
    others = sorted((int(h[4]), h) for h in (line.split() for line in page if line.startswith("holds "))
                    if h[7] == "-" and h[-1] != focus[-1][1:])
    if not others:
        return "no other line than the focused one: %s" % page
    line = others[0][1]
    script += tap(200, (int(line[4]) + int(line[6])) // 2) + ["type 1005", "dump controls 1005"]
    page = dumps(run(qvprobe, landscape, script, work, start))[-1]
    focus, caret = first(page, "focus"), first(page, "caret")
    if focus is None or "1005" not in focus[-1]:
        return "1005 not in the tapped line: %s" % focus
    if caret is None or caret[-1] != "focus":
        return "the caret is drawn in another line: %s" % caret
    return caret_outside(page)


# Financial pages (the lived-in state opens Compound Interest): a field low
# on the page, the label of a field whose Solve lacks its data, and the
# orientations that show both (Amortization's last rows lie below the
# view in landscape).
FINANCIAL_CASES = (("Compound Interest", [], 3108, 3205, (False, True)),
                   ("Amortization", ["click 2903", SETTLE], 3121, 3217, (False,)))


def financial_help_raised(qvprobe, landscape, opener, field, label, work, start):
    """The field focused, the label pressed (its Solve fails, the help page
    is raised), then 9 typed into the field."""
    script = press(qvprobe, landscape, ["launch FINANCE", "tick 2"] + opener, field, work, start=start)
    script = press(qvprobe, landscape, script, label, work, start=start) if script else None
    if script is None:
        return "no field %d or label %d on the page" % (field, label)
    page = dumps(run(qvprobe, landscape, script + ["type 9", "dump controls 9"], work, start))[-1]
    focus = first(page, "focus")
    if focus is None or focus[1] != str(field) or not focus[-1].endswith("9"):
        return "9 not in the focused field %d: %s" % (field, focus)
    return caret_outside(page)


def rows_scrolled_away(qvprobe, landscape, opener, low, work, start, presses=4):
    """The rows opener shows scrolled by presses on their scroll bar (on its
    lower arrow when low, else above the thumb at its top), then 5 typed:
    the focused field shows its caret again, with the 5."""
    page = dumps(run(qvprobe, landscape, opener + ["dump controls"], work, start))[-1]
    bar = next((line.split() for line in page if line.startswith("control 0 scroll ")), None)
    if bar is None:
        return "no scroll bar beside the rows"
    x = (int(bar[3]) + int(bar[5])) // 2
    y = int(bar[6]) - 5 if low else int(bar[4]) + 30
    page = dumps(run(qvprobe, landscape, opener + tap(x, y) * presses + ["type 5", "dump controls 5"], work, start))[-1]
    focus = first(page, "focus")
    if focus is None or "5" not in focus[-1]:
        return "5 not in the focused field: %s" % focus
    return caret_outside(page)


# The IC editor of the Differential Equation Graph (its two stored initial
# conditions), the first field focused.
IC_EDITOR = ["launch DIFFEQ", "tick 2", "click 209", SETTLE]
# The DiffCalc Function page with the Function row's fraction copied into
# the two rows below: the Regression Function row keeps the focus.
DIFFCALC_ROWS = ["launch DIFFCALC", "tick 2", "click 1030", "click 1027", "key 607", SETTLE, "click 1028", SETTLE,
                 "key 607", SETTLE, "click 1028", SETTLE]

# The DiffCalc Tangent page of x², its second value field focused by a tap
# (landscape, where the page's rows run past their view).
DIFFCALC_TANGENT = ["launch DIFFCALC", "tick 2", "type x^2", "key 13", "tab 1", SETTLE] + tap(100, 136)


# A path the random-input exerciser took in portrait: a strip scrolled
# sideways (its left arrow shown) while the graph below made the work area
# show its scroll bar; the strip's text area kept its width from before the
# bar, and the caret ran under the bar as 2902 was typed.
ARROWED_STRIP = """down 131 324;down 184 45;up 184 45;type 3;type b;down 143 45;up 143 45;type *;click 344;type 9757;
click 431;type 2;down 187 45;up 187 45;type y;click 349;down 236 45;up 236 45;down 20 45;up 20 45;down 305 13;
up 305 13;down 154 425;down 236 45;up 236 45;down 11 266;move 59 228;up 59 266;down 61 55;down 206 127;
down 4 263;click 407""".replace("\n", "").split(";")


# A path the random-input exerciser took in landscape from the lived-in
# state: Graph & Table's stored line, grown taller than the editor's view by
# what was typed into it, left scrolled above the view; typed into, it stayed
# there, and the keys went in unseen.
TALL_LINE_AWAY = """click 1030;type 5659;up 268 198;move 159 0;up 159 0;type );down 321 165;click 3147;down 191 71;up 191 71;
key 27;down 125 134;up 125 134;type 1121;type 8006;down 61 45;up 61 45;key 27;key 607;click 3143;down 510 191;
down 10 32;up 10 32;key 13""".replace("\n", "").split(";")


def sequence_selected_line(qvprobe, landscape, back, work, start):
    """The definition line's text after Select All, RUN and back, and 7."""
    script = ["launch SEQ", "tick 2", "click 1030", "tick 2", "dump controls 7"]
    page = dumps(run(qvprobe, landscape, script, work, start))[-1]
    run_button = next((line.split() for line in page if line.startswith("control 216 button ")), None)
    focus = first(page, "focus")
    if run_button is None or focus is None:
        return "no RUN button or no focused line"
    text = focus[-1]
    rx, ry = (int(run_button[3]) + int(run_button[5])) // 2, (int(run_button[4]) + int(run_button[6])) // 2
    script = script[:-1] + tap(rx, ry) + ["dump controls"]
    page = dumps(run(qvprobe, landscape, script, work, start))[-1]
    target = next((line.split() for line in page if line.startswith("control %d " % back)), None)
    if target is None:
        return "the RUN window shows no control %d" % back
    bx, by = (int(target[3]) + int(target[5])) // 2, (int(target[4]) + int(target[6])) // 2
    page = dumps(run(qvprobe, landscape, script + tap(bx, by) + ["type 7", "dump controls 7"], work, start))[-1]
    focus = first(page, "focus")
    if focus is None or focus[-1] != text + "7":
        return "the line after typing 7 reads %s, not %s7" % (focus[-1] if focus else None, text)
    return None


def conics_line_dragged(qvprobe, landscape, work, start):
    """Conics with the graph opened (in landscape beside the editor): the
    seventh form inserted (in landscape a line taller than the part of the
    editor the graph leaves, its caret at the end scrolled into view), a
    drag across the line from its lower left upwards selecting its left
    side, then what is typed replaces it: the shorter line keeps its place
    and the caret stays in view as each group of digits is typed."""
    script = press(qvprobe, landscape, ["launch CONICS", "tick 2"], 3099, work, start=start)
    script = press(qvprobe, landscape, script, 1286, work, start=start) if script else None
    if script is None:
        return "no way to the form or its dialog"
    script += ["key 13", SETTLE]
    focus = first(dumps(run(qvprobe, landscape, script + ["dump controls 9274"], work, start))[-1], "focus")
    if focus is None or focus[1] != "2500":
        return "the equation line is not focused: %s" % focus
    left, top, bottom = int(focus[3]), int(focus[4]), int(focus[6])
    # The graph of a form whose letters have no values opens with a box,
    # answered by Enter.
    script = press(qvprobe, landscape, script, 3098, work, start=start)
    if script is None:
        return "no graph button"
    script += ["key 13", SETTLE]
    script += ["down %d %d" % (left + 28, bottom - 22), "up %d %d" % (left + 143, top + 5), SETTLE]
    for marker in ("1776", "4791", "9274"):
        page = dumps(run(qvprobe, landscape, script + ["type " + marker, "dump controls " + marker], work, start))[-1]
        why = caret_outside(page)
        if why:
            return "after %s: %s" % (marker, why)
        focus = first(page, "focus")
        if focus is None or marker not in focus[-1]:
            return "%s not in the focused line: %s" % (marker, focus)
        script.append("type " + marker)
    return None


def press(qvprobe, landscape, script, ident, work, arrow=False, start=None):
    """script and the pen's tap on control ident as the screen shows it
    after script (a drop-down at its arrow), or None."""
    page = dumps(run(qvprobe, landscape, script + ["dump controls"], work, start))[-1]
    c = next((line.split() for line in page if line.startswith("control %d " % ident)), None)
    if c is None:
        return None
    left, top, right, bottom = (int(v) for v in c[3:7])
    x = right - 8 if arrow else (left + right) // 2
    return script + tap(x, (top + bottom) // 2)


def dump_lines(qvprobe, landscape, work):
    """The typing judge's lines of `dump controls MARKER`."""
    failures = []
    run_window = press(qvprobe, landscape, ["launch SEQ", "tick 2"], 216, work)
    grid = press(qvprobe, landscape, run_window, 3104, work, arrow=True) if run_window else None
    cases = [
        ("pulldown", grid),
        ("full", ["launch SEQ", "tick 2", "click 1904", SETTLE, "click 2709", SETTLE, "type 123456789"]),
        # The Files screen's name, a math field of 20 characters at most.
        ("full", ["launch WORKSHF", "tick 2"] + tap(20, 45) + ["type 123456789012345678901"]),
        ("pendown", ["launch SEQ", "tick 2", "down 160 300"]),
    ]
    for word, script in cases:
        if script is None:
            failures.append("no way to the %s case" % word)
            continue
        page = dumps(run(qvprobe, landscape, script + ["dump controls 9"], work))[-1]
        if word not in page:
            failures.append("no %s line: %s" % (word, [line for line in page if not line.startswith(("control", "menu"))]))
    # An Elemora constant's value, focused by a tap, is read-only: keys do
    # not edit it, and the focus line says so.
    value = ["launch ELEMORA", "tick 2", "click 3002"] + tap(150, 170) + tap(200, 131)
    page = dumps(run(qvprobe, landscape, value + ["dump controls 9"], work))[-1]
    focus = [line for line in page if line.startswith("focus ")]
    if not focus or focus[0].split()[7] != "view":
        failures.append("a constant's value is not a view: %s" % focus)
    return failures


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    start = os.path.normpath(os.path.join(os.path.dirname(qvprobe), "..", "uiwalk", "states", "lived_in.qvz"))
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for landscape in (False, True):
            name = "landscape" if landscape else "portrait"
            why = worksheaf_scrolled_strip(qvprobe, landscape, work, start)
            if why:
                failures.append("%s Worksheaf: %s" % (name, why))
            # Back to the editor by the RUN window's editor button (210) and
            # by its x (55).
            for back in (210, 55):
                why = sequence_selected_line(qvprobe, landscape, back, work, start)
                if why:
                    failures.append("%s Sequence back by %d: %s" % (name, back, why))
            # Main itself, and Main's work area opened from the Program
            # application's tool bar.
            for app, opener in (("Main", ["launch MAIN", "tick 2"]),
                                ("Program", press(qvprobe, landscape, ["launch PROGRAM", "tick 2"], 3003, work,
                                                  start=start))):
                why = work_area_paged_up(qvprobe, landscape, opener, work, start) if opener else "no button 3003"
                if why:
                    failures.append("%s %s: %s" % (name, app, why))
            why = rows_scrolled_away(qvprobe, landscape, IC_EDITOR, True, work, start)
            if why:
                failures.append("%s IC editor: %s" % (name, why))
            why = conics_line_dragged(qvprobe, landscape, work, start)
            if why:
                failures.append("%s Conics line after a drag: %s" % (name, why))
            why = work_area_paged_up(qvprobe, landscape, SOLVARO_LINES, work, start, typed="=y=25")
            if why:
                failures.append("%s Solvaro: %s" % (name, why))
            why = solvaro_zone_duplicated(qvprobe, landscape, work, start)
            if why:
                failures.append("%s Solvaro zone duplicated: %s" % (name, why))
            for title, opener, field, label, orientations in FINANCIAL_CASES:
                if landscape not in orientations:
                    continue
                why = financial_help_raised(qvprobe, landscape, opener, field, label, work, start)
                if why:
                    failures.append("%s Financial %s: %s" % (name, title, why))
            failures += ["%s %s" % (name, f) for f in dump_lines(qvprobe, landscape, work)]
        why = rows_scrolled_away(qvprobe, True, DIFFCALC_ROWS, False, work, start)
        if why:
            failures.append("landscape DiffCalc rows: %s" % why)
        why = rows_scrolled_away(qvprobe, True, DIFFCALC_TANGENT, True, work, None, presses=6)
        if why:
            failures.append("landscape DiffCalc Tangent page: %s" % why)
        page = dumps(run(qvprobe, False, ["launch WORKSHF"] + ARROWED_STRIP + ["type 2902", "dump controls 2902"],
                         work, start))[-1]
        why = caret_outside(page)
        if why or "2902" not in (first(page, "focus") or [""])[-1]:
            failures.append("portrait Worksheaf strip with its arrow: %s" % (why or "2902 not typed"))
        page = dumps(run(qvprobe, True, ["launch GRAPH"] + TALL_LINE_AWAY + ["type 5", "dump controls 5"], work, start))[-1]
        why = caret_outside(page)
        if why or "5" not in (first(page, "focus") or [""])[-1]:
            failures.append("landscape Graph & Table tall line scrolled away: %s" % (why or "5 not typed"))
        page = dumps(run(qvprobe, True, ["launch WORKSHF"] + BAND_LEFT + ["type 8127", "dump controls 8127"], work,
                         start))[-1]
        why = caret_outside(page)
        if why or "8127" not in (first(page, "focus") or [""])[-1]:
            failures.append("landscape Worksheaf strip typed into beside a band: %s" % (why or "8127 not typed"))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
