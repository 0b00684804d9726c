"""A window opened into a slot the soft keyboard hid opens beside the
window shown, the keyboard gone, and both are in reach.

Statistics with the graph editor above the list editor (SGED), the list
editor holding the keys: the menu's Keyboard leaves the list editor alone
above the keyboard. MAIN then opens the work area in the graph editor's
slot: the keyboard goes and the split comes back, the work area above and
the list editor below, whose scroll bars the pen reaches (no rows past a
view without a bar) and whose cells a tap and typing fill. Before, the
work area lay over the list editor in the upper half, the list editor a
window behind it with its rows out of reach.

The list editor keeps the portrait screen (it does not turn), so the case
is a portrait one.
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from pen_runs import last_screen as run, tap  # noqa: E402
import judges  # noqa: E402

GRAPH_EDITOR, MAIN = 2001, 2000
LIST_SCROLLS = (2001, 2002)
MENU = 1900
ENTRY = 101


def tool(screen, ident):
    return next((c for c in screen.controls if c.id == ident and c.kind == "button" and c.bottom < 69), None)


def main():
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        lines = ["launch STAT", "tick 2"]
        screen, out = run(probe, lines)
        editor = tool(screen, GRAPH_EDITOR)
        if editor is None:
            sys.exit("no SGED button on the list editor's tool bar\n" + out)
        # SGED shows the graph editor beside the list; a second press gives
        # the list editor the keys back.
        lines += tap(*editor.centre()) + ["tick 2"] + tap(*editor.centre()) + ["tick 2"]
        screen, out = run(probe, lines)
        menu = next((c for c in screen.controls if c.id == MENU and c.kind == "menu"), None)
        if menu is None:
            sys.exit("no menu beside the bar's titles\n" + out)
        # Keyboard is the pull-down's second item.
        lines += tap(*menu.centre()) + ["tick 2"] + tap(menu.left + 16, 65) + ["tick 2"]
        screen, out = run(probe, lines)
        if not any(w.kind == "popup" for w in screen.windows):
            sys.exit("the menu's Keyboard shows no keyboard\n" + out)
        main_button = tool(screen, MAIN)
        if main_button is None:
            sys.exit("no MAIN button on the tool bar above the keyboard\n" + out)
        lines += tap(*main_button.centre()) + ["tick 2"]
        screen, out = run(probe, lines, judged=True)
        if any(w.kind == "popup" for w in screen.windows):
            failures.append("the keyboard stays up over the split")
        found = [d for _, d in judges.judge_reach(screen)]
        if found:
            failures.append("the reach judge finds %s" % found)
        scrolls = [c for c in screen.controls if c.id in LIST_SCROLLS and c.kind == "scroll"]
        if len(scrolls) != 2 or min(c.top for c in scrolls) < 280:
            failures.append("the list editor's scroll bars are not in reach below the work area: %s" % scrolls)
        # The work area, shown above the list editor, holds the keys: its
        # entry line takes a sum.
        _, shown = run(probe, lines + ["type 2+3", "key 13", "tick 2"])
        if "R 0 5" not in shown.splitlines():
            failures.append("the work area above the list editor leaves 2+3 EXE without 5")
        # The list editor's entry line, tapped, takes a typed value into its
        # first cell.
        entry = next((c for c in screen.controls if c.id == ENTRY and c.kind == "field"), None)
        if entry is None or entry.top < 280:
            failures.append("the list editor's entry line is not in reach below the work area: %s" % entry)
        else:
            _, out = run(probe, lines + tap(*entry.centre()) + ["type 7", "key 13", "tick 2"])
            if "cell 1 1 7" not in out.splitlines():
                failures.append("a tap on the list editor's entry line and 7 EXE leave list1 without 7")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
