"""Views that keep fitting their window once a scroll bar comes or the
window shrinks, so that nothing the user needs lies under the bar or below
the window's edge, in both orientations:

- the Files dialog (Solvaro's Save): the file lines and the open folder's
  lines stay as wide as the list beside its bar, after the dialog opens
  and after the pen closes and opens the folder again;
- the Conics editor with an equation tall enough for its bar: the line ends
  at the bar, so the caret at the end of a long equation shows left of it;
  the line growing upward (a pasted equation in an exponent, the graph
  shown below) stays below the prompt "Conics Equation:", the bar scrolling;
  and a key typed after a tall exponent shows its caret in the editor's
  view (the editor scrolls to the baseline row);
- the worksheet: the math strip at the end that grows by itself (each
  entry adds a line to it) brings the bar as soon as it passes the view;
- System's memory list with the soft keyboard up: the list ends above the
  keyboard with its whole bar, and Down to the last row shows that row
  highlighted above the keyboard;
- Conics' Slider Settings opened (by "=") with the soft keyboard up: the
  page shorter than its rows gets its bar, and Down from Value to Max
  scrolls the focused field wholly into view.

`dump controls` gives the bars a pen presses and the views running past
their window (`overflow`); the highlight is read from the LCD.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import controls, screen  # noqa: E402

ORIENTATIONS = (("portrait", []), ("landscape", ["--landscape"]))
# The usage list's highlight of the chosen row.
HIGHLIGHT = (82, 210, 255)


def overflows(lines):
    """(class, id, axis, content, visible, bars) of each `overflow` line."""
    return [(p[2], int(p[1]), p[7], int(p[8]), int(p[9]), p[10])
            for p in (line.split(" ") for line in lines) if p[0] == "overflow"]


def windows(lines):
    """(kind, left, top, right, bottom) of each listed window, front first."""
    return [(p[1], int(p[2]), int(p[3]), int(p[4]), int(p[5]))
            for p in (line.split(" ") for line in lines) if p[0] == "window"]


def scroll_bars(lines):
    return [c for c in controls(lines) if c[1] == "scroll"]


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]


def check_files_list(qvprobe, work, failures):
    saved = ["launch SOLV2", "tick 2", "type 1+1"]
    for name in "ABCDEF":
        saved += ["click 2012", "type " + name, "key 13", "tick 2"]
    for orientation, options in ORIENTATIONS:
        opened = saved + ["click 2012", "dump controls -"]
        first = screen(qvprobe, opened, work, options=options)
        lists = [c for c in controls(first) if c[1] == "list"]
        if not lists or not scroll_bars(first):
            failures.append("%s Files: no list with its bar: %s" % (orientation, controls(first)))
            continue
        # The folder icon of the first line (main, open): the pen closes
        # and opens it again.
        icon = tap(lists[0][2] + 43, lists[0][3] + 12)
        again = screen(qvprobe, opened + icon + icon + ["dump", "dump controls -"], work, options=options)
        if "line 0 main folder open selected" not in again:
            failures.append("%s Files: main not open again: %s" % (orientation, [l for l in again if l[:5] == "line "]))
        for when, lines in (("opened", first), ("folder opened again", again)):
            wide = [o for o in overflows(lines) if o[0] in ("QVFileList", "QVLineItem")]
            if wide:
                failures.append("%s Files %s: lines run under the bar: %s" % (orientation, when, wide))


def check_conics_line(qvprobe, work, failures):
    tall = "type +1/(2/(3/(4/(5/(6/(7/(8/9)))))))+123456789+123456789+123456789+123456789"
    for orientation, options in ORIENTATIONS:
        # The graph below the editor (3098) leaves the editor a short view.
        lines = screen(qvprobe, ["launch CONICS", "tick 2", "click 3098", "tick 2"] + tap(100, 120) +
                       ["key 609", tall, "key 13", "tick 2", "type 77", "dump controls -"], work,
                       options=options + ["--start", os.path.join(work, "lived_in.qvz")])
        bars = scroll_bars(lines)
        carets = [line.split(" ") for line in lines if line.startswith("caret ")]
        if not bars or not carets:
            failures.append("%s Conics: no bar or no caret: %s" % (orientation, lines[-8:]))
            continue
        x, shown = int(carets[0][1]), carets[0][4]
        if shown != "shown" or x >= bars[0][2]:
            failures.append("%s Conics: the caret at x %d %s, the bar from x %d" % (orientation, x, shown, bars[0][2]))
        wide = [o for o in overflows(lines) if o[0] == "ConicsEditorWindow" and o[2] == "h"]
        if wide:
            failures.append("%s Conics: the line runs under the bar: %s" % (orientation, wide))


def check_conics_prompt(qvprobe, work, failures):
    # The whole equation pasted into y's exponent (the pen puts the caret
    # there), Draw (its box answered) shows the graph, then one more key.
    script = ["launch CONICS", "tick 2", "click 1030", "click 1027", "down 68 97", "click 3158", "key 27",
              "click 1028", "tick 2", "click 3098", "key 27", "tick 2"] + tap(250, 130) + ["key 609", "type +",
                                                                                          "tick 2", "dump controls -"]
    for orientation, options in ORIENTATIONS:
        lines = screen(qvprobe, script, work, options=options + ["--start", os.path.join(work, "lived_in.qvz")])
        prompt = [c for c in controls(lines) if c[1] == "prompt" and c[3] < 100 and c[2] < 10]
        focus = [line.split(" ") for line in lines if line.startswith("focus 2500 ")]
        if not prompt or not focus:
            failures.append("%s Conics: the prompt %s or the line %s not shown" % (orientation, prompt, focus))
        elif int(focus[0][4]) <= prompt[0][5]:
            failures.append("%s Conics: the line (top %s) covers the prompt (bottom %d)" %
                            (orientation, focus[0][4], prompt[0][5]))


def check_conics_caret_row(qvprobe, work, failures):
    script = ["launch CONICS", "tick 2", "click 3098", "tick 2"] + tap(100, 120) + [
        "key 609", "type +y^(1/(2/(3/(4/5))))", "key 13", "tick 2", "type 5", "dump controls -"]
    for orientation, options in ORIENTATIONS:
        lines = screen(qvprobe, script, work, options=options + ["--start", os.path.join(work, "lived_in.qvz")])
        carets = [line.split(" ") for line in lines if line.startswith("caret ")]
        editor = [o for o in (line.split(" ") for line in lines) if o[0] == "overflow" and o[2] == "ConicsEditorWindow"]
        bottom = int(editor[0][6]) if editor else None
        if not carets or carets[0][4] != "shown":
            failures.append("%s Conics: no caret after a tall exponent: %s" % (orientation, carets))
        elif bottom is not None and int(carets[0][2]) + int(carets[0][3]) - 1 > bottom:
            failures.append("%s Conics: the caret row (y %s, %s px) below the editor's bottom %d" %
                            (orientation, carets[0][2], carets[0][3], bottom))


def check_worksheet(qvprobe, work, failures):
    # Down to the last strip (the math strip of the lived-in notebook), then
    # entries that each add a line to it.
    script = ["launch WORKSHF", "tick 2"] + ["key 607"] * 6
    for orientation, options in ORIENTATIONS:
        grew = False
        for entry in range(1, 9):
            script_now = script + sum((["type %d" % n, "key 13"] for n in range(1, entry + 1)), []) + ["dump controls -"]
            lines = screen(qvprobe, script_now, work,
                           options=options + ["--start", os.path.join(work, "lived_in.qvz")])
            past = [o for o in overflows(lines) if o[0] == "WorksheafModuleWindow" and o[2] == "v"]
            if not past:
                continue
            grew = True
            if past[0][5] == "-" or not scroll_bars(lines):
                failures.append("%s worksheet after %d entries: %d px of %d and no bar" %
                                (orientation, entry, past[0][3], past[0][4]))
                break
        if not grew:
            failures.append("%s worksheet: 8 entries never passed the view" % orientation)


def check_system_list(qvprobe, work, failures):
    state = os.path.join(work, "memory_full.qvz")
    for orientation, options in ORIENTATIONS:
        menu = screen(qvprobe, ["launch SYSTEM", "tick 2", "dump controls -"], work, options=options + ["--start", state])
        title = [c for c in controls(menu) if c[0] == 1900 and c[1] == "menu"]
        if not title:
            failures.append("%s System: no frame menu 1900" % orientation)
            continue
        opened = ["launch SYSTEM", "tick 2"] + tap((title[0][2] + title[0][4]) // 2, 13)
        pulled = windows(screen(qvprobe, opened + ["dump controls -"], work, options=options + ["--start", state]))
        if not pulled or pulled[0][0] != "popup":
            failures.append("%s System: the frame menu does not open: %s" % (orientation, pulled))
            continue
        # Its second item: Keyboard.
        keyboard = opened + tap(pulled[0][1] + 31, pulled[0][2] + 38)
        lines = screen(qvprobe, keyboard + ["key 607"] * 30 + ["dump", "dump controls -", "snapshot s.png"], work,
                       options=options + ["--start", state])
        shown = windows(lines)
        if not shown or shown[0][0] != "popup":
            failures.append("%s System: no keyboard: %s" % (orientation, shown))
            continue
        keyboard_top = shown[0][2]
        bars = scroll_bars(lines)
        if not bars or bars[0][5] >= keyboard_top:
            failures.append("%s System: the list's bar %s reaches the keyboard at y %d" % (orientation, bars, keyboard_top))
        cut = [o for o in overflows(lines) if o[0] == "SystemMemoryWindow"]
        if cut:
            failures.append("%s System: rows below the window: %s" % (orientation, cut))
        if "system tab=memory selected=25" not in lines:
            failures.append("%s System: Down 30 times: %s" % (orientation, [l for l in lines if l[:7] == "system "]))
        _, _, rows = read_png(os.path.join(work, "s.png"))
        lit = [y for y in range(72, keyboard_top) if rows[y][100] == HIGHLIGHT]
        if not lit:
            failures.append("%s System: the last row is not highlighted above the keyboard" % orientation)


def soft_keyboard(qvprobe, work, script, options):
    """The script lines that open the soft keyboard from the frame menu
    (1900, its second item), or None."""
    title = [c for c in controls(screen(qvprobe, script + ["dump controls -"], work, options=options))
             if c[0] == 1900 and c[1] == "menu"]
    if not title:
        return None
    script = script + tap((title[0][2] + title[0][4]) // 2, 13)
    pulled = windows(screen(qvprobe, script + ["dump controls -"], work, options=options))
    if not pulled or pulled[0][0] != "popup":
        return None
    return script + tap(pulled[0][1] + 31, pulled[0][2] + 38)


def check_slider_settings(qvprobe, work, failures):
    for orientation, options in ORIENTATIONS:
        options = options + ["--start", os.path.join(work, "lived_in.qvz")]
        # A form with parameters, its Dynamic Graph (the slider window takes
        # the keys), the soft keyboard, then "=" for Slider Settings.
        script = soft_keyboard(qvprobe, work, ["launch CONICS", "tick 2", "click 3099", "key 13", "tick 2",
                                               "click 3226", "tick 2"], options)
        if script is None:
            failures.append("%s Slider Settings: no soft keyboard" % orientation)
            continue
        script += ["type =", "tick 2"]
        lines = screen(qvprobe, script + ["dump controls -"], work, options=options)
        if not any(w[0] == "dialog" for w in windows(lines)):
            failures.append("%s Slider Settings: not opened: %s" % (orientation, windows(lines)))
            continue
        value = [c for c in controls(lines) if c[0] == 3000 and c[1] == "field"]
        short = [o for o in overflows(lines) if o[2] == "v" and o[5] == "-"]
        if short:
            failures.append("%s Slider Settings: rows past the page without a bar: %s" % (orientation, short))
        if not value:
            failures.append("%s Slider Settings: no Value field shown" % orientation)
            continue
        lines = screen(qvprobe, script + tap((value[0][2] + value[0][4]) // 2, (value[0][3] + value[0][5]) // 2) +
                       ["key 607", "key 607", "dump controls -"], work, options=options)
        focus = [line.split(" ") for line in lines if line.startswith("focus ")]
        if not focus or focus[0][2] != "LineEdit" or int(focus[0][6]) - int(focus[0][4]) < 20:
            failures.append("%s Slider Settings: Max focused but not shown whole: %s" % (orientation, focus))


def main():
    qvprobe = sys.argv[1]
    states = sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name in ("lived_in.qvz", "memory_full.qvz"):
            with open(os.path.join(states, name), "rb") as source, open(os.path.join(work, name), "wb") as copy:
                copy.write(source.read())
        check_files_list(qvprobe, work, failures)
        check_conics_line(qvprobe, work, failures)
        check_conics_prompt(qvprobe, work, failures)
        check_conics_caret_row(qvprobe, work, failures)
        check_worksheet(qvprobe, work, failures)
        check_system_list(qvprobe, work, failures)
        check_slider_settings(qvprobe, work, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
