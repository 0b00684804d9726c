"""The Spreadsheet's statistics results beside the sheet (Calc > One- and
Two-Variable of A1:A5, or A1:B5), in both orientations, under the pen and
keys: every row is reached by the scroll bar's arrow, by Down and by
dragging the bar's thumb; Output>>, Link and Close stand below the rows and
answer the pen; and when a text typed into the range makes the refresh fail,
the result window closes and the sheet is drawn where it was."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
from pen_runs import last_screen as run, tap  # noqa: E402
import screen_runs  # noqa: E402
from png_read import read_png  # noqa: E402
from screen_check import screen as screen_lines  # noqa: E402

OUTPUT, CLOSE, LINK, PASTE = 502, 503, 508, 501
KEY_DOWN = 607
# The first row's cells, in both orientations.
CELL_A1, CELL_B1 = (80, 101), (165, 101)
# The sheet's rows and a column of their headings' background.
ROW_PITCH, HEADING_X = 22, 10


def sheet(range_text):
    """A1:A5 = 1, 2, 3, 4, 6 and B1:B5 = 3, 5, 6, 4, 2, the range selected."""
    lines = ["launch SHEET"]
    for column, values in ((CELL_A1, (1, 2, 3, 4, 6)), (CELL_B1, (3, 5, 6, 4, 2))):
        lines += tap(*column)
        for v in values:
            lines += ["type %d" % v, "key 13"]
    return lines + ["signal 2608", "key 610", "key 610", "type %s" % range_text, "click 1002"]


# Calc's command, the range and the last row's label.
CALCULATIONS = [(1313, "A1:A5", "ModeF"), (1312, "A1:B5", "maxY")]




def result_bar(screen):
    """The result pane's scroll bar: the one right of the result rows."""
    bars = [c for c in screen.controls if c.kind == "scroll" and c.id == 0]
    return bars[0] if bars else None


def shown_label(screen, label, bar):
    return any(c.kind == "prompt" and c.text == label and c.top >= bar.top and c.bottom <= bar.bottom
               for c in screen.controls)


def check(probe, landscape, command, range_text, last, failures):
    name = "%s %s" % ("landscape" if landscape else "portrait", range_text)
    start = sheet(range_text) + ["click %d" % command, "tick 4"]
    screen, out = run(probe, start, landscape)
    by_id = {c.id: c for c in screen.controls}
    bar = result_bar(screen)
    if bar is None or any(i not in by_id for i in (OUTPUT, CLOSE, LINK)):
        failures.append("%s: no scroll bar or buttons beside the results\n%s" % (name, out))
        return
    for i in (OUTPUT, CLOSE, LINK):
        c = by_id[i]
        if c.top <= bar.bottom or c.bottom > screen.height:
            failures.append("%s: %s %d at %d %d %d %d under the rows (bar %d %d)" %
                            (name, c.kind, i, c.left, c.top, c.right, c.bottom, bar.top, bar.bottom))
    if shown_label(screen, last, bar):
        failures.append("%s: %s shows before scrolling" % (name, last))
    middle = (bar.left + bar.right) // 2
    focus = tap(bar.left - 40, bar.top + 10)
    ways = {
        "the bar's arrow": [line for _ in range(120) for line in tap(middle, bar.bottom - 6)],
        "Down": focus + ["key %d" % KEY_DOWN] * 20,
        "a drag of the thumb": ["down %d %d" % (middle, bar.top + 30), "move %d %d" % (middle, bar.bottom - 30),
                                "move %d %d" % (middle, bar.bottom), "up %d %d" % (middle, bar.bottom)],
    }
    for way, lines in ways.items():
        after, out = run(probe, start + lines, landscape)
        if not shown_label(after, last, bar):
            failures.append("%s: %s does not bring %s into view\n%s" % (name, way, last, out))
    c = by_id[CLOSE]
    after, out = run(probe, start + tap(*c.centre()), landscape)
    if result_bar(after) is not None or CLOSE in {d.id for d in after.controls}:
        failures.append("%s: Close leaves the results\n%s" % (name, out))
    c = by_id[OUTPUT]
    after, out = run(probe, start + tap(*c.centre()), landscape)
    if PASTE not in {d.id for d in after.controls}:
        failures.append("%s: Output>> shows no output\n%s" % (name, out))
    c = by_id[LINK]
    after, out = run(probe, start + tap(*c.centre()), landscape)
    if [d.state for d in after.controls if d.id == LINK] != ["off" if c.state == "on" else "on"]:
        failures.append("%s: Link keeps its state\n%s" % (name, out))


def check_failed_refresh(probe, landscape, failures):
    """A text typed into A3 fails the linked refresh ("Invalid Dimension"):
    the result window closes and the sheet's row headings are drawn where
    the rows stood."""
    name = "landscape" if landscape else "portrait"
    start = sheet("A1:A5") + ["click 1312", "tick 4"]
    screen, _ = run(probe, start, landscape)
    button = {c.id: c for c in screen.controls}.get(OUTPUT)
    if button is None:
        failures.append("%s: no results beside the sheet" % name)
        return
    # A sheet row's middle a little above the button, where the results stood.
    y = CELL_A1[1] + ROW_PITCH * round((button.top - 20 - CELL_A1[1]) / ROW_PITCH)
    with tempfile.TemporaryDirectory() as work:
        lines = start + tap(*CELL_A1) + ["key %d" % KEY_DOWN] * 2 + ['type "ab"', "key 13", "tick 4", "key 13"]
        out = "\n".join(screen_lines(probe, lines + ["tick 4", "dump controls", "snapshot s.png"], work,
                                      options=["--landscape"] if landscape else []))
        after = screen_runs.parse_screens(out)
        _, _, rows = read_png(os.path.join(work, "s.png"))
    if not after or result_bar(after[-1]) is not None:
        failures.append("%s: the results stay after the failed refresh\n%s" % (name, out))
        return
    heading, below = rows[CELL_A1[1]][HEADING_X], rows[y][HEADING_X]
    if tuple(below) != tuple(heading):
        failures.append("%s: the sheet is not drawn where the results stood (%s, a heading %s)" %
                        (name, below, heading))


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    for landscape in (False, True):
        for command, range_text, last in CALCULATIONS:
            check(probe, landscape, command, range_text, last, failures)
        check_failed_refresh(probe, landscape, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
