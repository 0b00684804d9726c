#!/usr/bin/env python3
"""The judges of tools/uiwalk/judges.py on recorded screens: each fixture in
judge_screens/ holds `dump controls` outputs (recorded by `qvprobe screen`,
each after a line `## NAME`: before, typed and entered for the typing
judge; dialog and enter N for the dialog judge; opener, dialog, after and
again (a second Escape) for the Escape judge; before_command and
after_typing for the expected-focus judge), and the table gives the
verdict each must get: a finding holding the words given, or none.

    judges_table_test.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import judges  # noqa: E402
import screen_runs  # noqa: E402

SCREENS = os.path.join(HERE, "judge_screens")


def typing(screens, marker):
    return [d for _, d in judges.judge_typing(screens["before"], screens["typed"], screens.get("entered"), marker)]


def enters(screens, marker):
    after = [screens[n] for n in sorted((n for n in screens if n.startswith("enter ")), key=lambda n: int(n[6:]))]
    why = judges.judge_enters(screens["dialog"], after)
    return [why] if why else []


def reach(screens, marker):
    return [d for _, d in judges.judge_reach(screens["dialog"])]


def escape(screens, marker):
    why = judges.judge_escape(screens.get("opener"), screens["dialog"], screens["after"], screens.get("again"))
    return [why] if why else []


def focus_kept(screens, marker):
    # The expected-focus judge: where a command does not move the focus the
    # marker lands in the field focused before it, at its caret.
    return [d for _, d in judges.judge_focus_kept(screens["before_command"], screens["after_typing"], marker)]


# (fixture, judge, marker, the words the finding holds, or None for no
# finding; a judge function's name that must exist for the case to run).
CASES = [
    # A bar holding the keys after the pen left it.
    ("bar_keeps_keys", typing, "9753", "holds the keys with no pull-down drawn", None),
    # A press never ended: the kit believes the pen down.
    ("press_never_ended", typing, "9753", "holds the pen down", None),
    # A focus with no caret after a tool-bar window: the keys go nowhere.
    ("toolbar_window_no_caret", typing, "7582", "the keys go nowhere", None),
    # A marker at the end of a line other than the one the user left.
    ("marker_in_other_line", focus_kept, "9753", "", "judge_focus_kept"),
    # A dialog that closes on its second Enter, one more than it has.
    ("dialog_second_enter", enters, "-", "closes on Enter 2, past its 1", None),
    # A dialog whose OK lies outside it.
    ("dialog_ok_outside", reach, "-", "button 1002 'OK'", None),
    # A help box telling of a field the focus has left.
    ("help_of_left_field", typing, "9753", "the help of SolveQVOBCDEdit 3105", None),
    # Right screens: two lines holding the same digits, the new one where
    # the marker landed; a pull-down drawn takes the keys; a dialog whose
    # ring lets the Enter that closes it.
    ("same_digits_two_lines", typing, "9753", None, None),
    ("pulldown_open", typing, "9753", None, None),
    ("dialog_ring_one", enters, "-", None, None),
    # A pull-down of the dialog's menu bar drawn in front takes the Enters.
    ("dialog_pulldown_open", enters, "-", None, None),
    # An Enter that closes a message box and brings the next of a series
    # in its place (one error box an exported item) is right; a box that
    # keeps its words after its Enters swallowed them is a finding.
    ("export_error_boxes", enters, "-", None, None),
    ("error_box_kept", enters, "-", "2 Enters leave the dialog open (its ring lets 1)", None),
    # Escape takes a window behind the dialog away; a grid that went with
    # the press that opened the dialog is not the Escape's.
    ("escape_closes_window_behind", escape, "-", "closes more than the dialog", None),
    ("escape_after_grid_closed", escape, "-", None, None),
    # The first Escape brings a typed name line's text back, the second
    # closes the dialog.
    ("escape_brings_text_back", escape, "-", None, None),
]


def read_fixture(name):
    """The fixture's screens by their names."""
    screens, names, text = {}, [], []
    with open(os.path.join(SCREENS, name + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("## "):
                names.append(line[3:])
                text.append([])
            elif not line.startswith("#") and text:
                text[-1].append(line)
    for n, lines in zip(names, text):
        parsed = screen_runs.parse_screens("\n".join(lines))
        if len(parsed) != 1:
            raise SystemExit(f"{name}: section {n!r} holds {len(parsed)} screens")
        screens[n] = parsed[0]
    return screens


def main():
    failed = 0
    for name, judge, marker, words, needs in CASES:
        if needs is not None and not hasattr(judges, needs):
            print(f"skip {name}: judges.{needs} is not there yet")
            continue
        findings = judge(read_fixture(name), marker)
        if words is None:
            ok = not findings
        else:
            ok = any(words in f for f in findings)
        print(f"{'ok' if ok else 'FAIL'} {name}: {findings if findings else 'no finding'}")
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
