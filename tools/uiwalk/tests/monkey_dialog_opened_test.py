#!/usr/bin/env python3
"""The exerciser's test of whether the dialog in front was opened by the
last event (only then is Escape judged to close it at once): Sequence
Table Input opened from the table is; the same dialog back in front when
the pen closed the error box its OK put up (Start holding a typed "(",
which its first Escape takes back to the 5 it held) is not."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import monkey  # noqa: E402
import screen_runs  # noqa: E402

DIALOG = """screen 320 528 197c6e57e8ef17ab
window popup 2 285 317 495 plain 
window dialog 3 153 316 284 modal Sequence Table Input
window frame 0 0 319 527 plain 
control 3001 field 66 215 309 239 - 5
control 3000 field 66 189 309 213 - (
control 1003 button 215 243 312 277 - Cancel
control 1002 button 8 243 105 277 - OK
focus 3000 LineEdit 66 189 309 213 edit =(
fields 2 0
ring 2
"""
# The error box of OK in front of the dialog.
BOX = """screen 320 528 76f9f063d0c397a0
window popup 2 285 317 495 plain 
window box 3 150 316 280 modal 
window dialog 3 153 316 284 modal Sequence Table Input
window frame 0 0 319 527 plain 
control 1002 button 112 238 209 272 - OK
focus 0 PegMessageWindow 3 150 316 280 view =
fields 0 0
"""
# The sequence table before the dialog opened.
TABLE = """screen 320 528 0000000000000002
window frame 0 0 319 527 plain 
control 2 prompt 0 500 49 527 - Deg
focus 0 PegWindow 4 70 315 494 view -
fields 0 0
"""


def screen(text):
    return screen_runs.parse_screens(text)[-1]


def main():
    failures = []
    if not monkey.opened_by_event(screen(TABLE), screen(DIALOG)):
        failures.append("a dialog the event opened is not taken for opened by it")
    if monkey.opened_by_event(screen(BOX), screen(DIALOG)):
        failures.append("a dialog back in front when its box closed is taken for opened by the event")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
