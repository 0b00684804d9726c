"""A help box tells of its own window's field: with Financial's window beside
a Worksheaf notebook and the focus moved into a notebook strip, the box
still shows the help of the Financial field that takes the keys back when
its window does. The control dump marks such a box `away` (the focus in
another module window), and the shown-text judge finds nothing in it; the
help of a field the focus left for another control of the same window
stays a finding (financial_help_follows_focus_screen_check). The pen path,
in landscape from a fresh state, is the exerciser's (seed 710001),
shortened.
Usage: help_box_other_window_screen_check.py QVPROBE"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen_cases  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

LINES = [
    "launch WORKSHF",
    "down 236 45",
    "up 236 45",
    "down 251 153",
    "up 251 153",
    "down 236 45",
    "up 236 45",
    "launch WORKSHF",
    "down 512 246",
    "up 512 246",
    "down 250 49",
    "up 250 49",
    "down 231 88",
    "move 231 89",
    "move 231 191",
    "up 231 191",
    "launch WORKSHF",
    "down 225 45",
    "up 225 45",
    "down 412 153",
    "up 412 153",
    "down 232 37",
    "up 232 37",
    "down 72 132",
    "move 45 184",
    "move 30 244",
    "move 23 228",
    "up 23 228",
    "down 236 45",
    "up 236 45",
    "launch WORKSHF",
    "down 511 178",
    "move 511 179",
    "move 460 223",
    "up 460 223",
    "down 475 216",
    "up 475 216",
    "click 2912",
    "down 522 84",
    "move 527 33",
    "up 527 33",
    "dump controls -",
]


def main():
    (lines,) = screen_cases(sys.argv[1], [LINES], ["--landscape"])
    screen = screen_runs.parse_screens("\n".join(lines))[-1]
    failures = []
    if not any(h[3] == "away" for h in screen.helps):
        failures.append("no help box of the Financial window marked away: %s" % (screen.helps,))
    failures += [detail for _, detail in judges.judge_shown_text(screen)]
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
