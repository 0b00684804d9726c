"""The list editor in a window too short for its rows with the horizontal
scroll bar (half of the landscape screen): beside the statistics graph
after GRPH, and as a Worksheaf strip, it shows a data row, and the pen and
the cursor keys bring the rows the user types into view."""
import sys

from pen_runs import last_screen, tap

KEY_UP, KEY_DOWN = 606, 607
# The header prompts of list1 and list2; a cell's id is its column's
# header id + 1 + its slot.
LIST1, LIST2 = 275, 375


def run(probe, lines):
    return last_screen(probe, lines, landscape=True)




def shown_row(screen):
    """The first shown row's number and its list1 and list2 cells."""
    cells = {c.id: c for c in screen.controls if c.kind == "prompt"}
    label = [c for c in screen.controls if c.kind == "prompt" and c.id == 0 and c.text.isdigit()]
    if LIST1 + 1 not in cells or not label:
        return None
    return int(label[0].text), cells[LIST1 + 1].text, cells[LIST2 + 1].text, cells[LIST1 + 1]


def check(probe, name, start, wanted, failures):
    screen, out = run(probe, start)
    row = shown_row(screen)
    if row is None:
        failures.append("%s: no data row shown\n%s" % (name, out))
        return
    # The pen on the shown row's list1 cell, then the cursor keys.
    lines = start + tap(*row[3].centre())
    for key, number in wanted:
        lines = lines + ["key %d" % key]
        screen, out = run(probe, lines)
        row = shown_row(screen)
        if row is None or row[:3] != number:
            failures.append("%s: after key %d the row shown is %s, not %s\n%s" %
                            (name, key, row and row[:3], number, out))
            return


def main():
    probe = sys.argv[1]
    failures = []
    lists = ["launch STAT", "type 1", "key 13", "type 2", "key 13", "type 4", "key 13", "key 609", "click 1114",
             "type 3", "key 13", "type 5", "key 13", "type 6", "key 13"]
    # GRPH at the tool bar's left end.
    check(probe, "beside the graph", lists + tap(20, 45),
          [(KEY_DOWN, (2, "2", "5")), (KEY_DOWN, (3, "4", "6")), (KEY_UP, (2, "2", "5"))], failures)
    strip = ["launch WORKSHF", "signal 2301 212", "tick 4", "type 7", "key 13", "type 8", "key 13"]
    check(probe, "a Worksheaf strip", strip, [(KEY_UP, (2, "8", "")), (KEY_UP, (1, "7", ""))], failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
