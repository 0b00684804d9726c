"""The landscape soft keyboard (2, 177, 525, 317) where it meets the tab
arrows, the status area and the dialogs, by the pen.

- Number page: the tab column holds three tabs above the arrows at y 287;
  the next group's first tab is not drawn there and the pen at (33, 275)
  leaves the page as it is, so that 7 (93, 197) types 7.
- Letters page: its tab column ends left of the status area (478, 297 to
  525, 317), so the Symbol tab at (443, 299) answers the pen, and the
  battery icon no longer covers it: its first key (81, 197) types !.
- Spreadsheet with the keyboard shown (the menu at (166, 13), Keyboard at
  (190, 65)): File > Save over the module area (3, 71, 524, 287) takes the
  keyboard off the screen, so the pen at (386, 300), where the keyboard's
  ans key stood below the dialog, types nothing into the name; the
  keyboard is back once Open's Cancel closes the dialog.
- Program editor's Search pop-up (FIND at (307, 45)) stands above the
  shown keyboard, at (114, 47, 413, 176): its line takes 78 from the
  keyboard's 7 and 8 and its OK at (168, 158) finds the second line.
- Spreadsheet's Goto Cell with the keyboard shown, centred at y 100 to 219
  with its OK under the keyboard, is lifted to end above it (57 to 176):
  its OK at (199, 151) takes the cursor to C3.
- Solvaro 2's Help > How To Use box (107, 0, 420, 209) is too tall to end
  above the shown keyboard: the keyboard leaves the screen while the box is
  open, so the box's OK at (264, 190) closes it, and the keyboard is back."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402
from screen_check import first_missing  # noqa: E402


def pen(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


PROGRAM = (["launch PROGRAM"] + pen(61, 45) + ["type q"] + pen(160, 260) + pen(33, 275) + pen(93, 197) +
           ["snapshot number.png", "dump"] + pen(49, 302) + pen(49, 302) + pen(33, 222) + pen(443, 299) +
           pen(81, 197) + ["dump"] + pen(143, 45))
SEARCH = (["launch PROGRAM"] + pen(61, 45) + ["type q"] + pen(160, 260) +
          ["type 12", "key 13", "type 78", "key 13", "type 5", "click 3017"] + pen(307, 45) + pen(93, 197) +
          pen(142, 197) + pen(168, 158) + ["dump"] + pen(143, 45))
GOTO = (["launch SHEET"] + pen(166, 13) + pen(190, 65) + ["click 2609", "key 8", "key 8", "type C3"] +
        pen(199, 151) + ["dump"])
HELP_BOX = (["launch SOLV2"] + pen(190, 13) + pen(215, 65) + pen(140, 13) + pen(177, 41) + pen(264, 190) +
            ["dump controls"])
SHEET = (["launch SHEET"] + pen(166, 13) + pen(190, 65) + pen(15, 13) + pen(40, 88) + ["snapshot save.png"] +
         pen(386, 300) + ["type sv"] + pen(56, 263) + pen(15, 13) + pen(40, 64) + ["dump"] + pen(472, 263) +
         ["dump controls"])


def run(qvprobe, lines, work):
    return subprocess.run([qvprobe, "screen", "--landscape"], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, cwd=work, timeout=60, check=True).stdout.splitlines()


def expect(lines, wanted):
    missing = first_missing(lines, wanted)
    if missing is not None:
        sys.exit("missing: %s\n%s" % (missing, "\n".join(lines)))


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        expect(run(qvprobe, PROGRAM, work), ["| 7", "| 7!"])
        expect(run(qvprobe, SEARCH, work), ["| 78", "| 5", "cursor 2"])
        expect(run(qvprobe, GOTO, work), ["sheet active=C3 selection=C3 *"])
        windows = [line for line in run(qvprobe, HELP_BOX, work) if line.startswith("window ")]
        if windows != ["window popup 2 177 525 317 plain ", "window frame 0 0 527 319 plain "]:
            sys.exit("the help box's OK under the keyboard: %s" % windows)
        _, _, rows = read_png(os.path.join(work, "number.png"))
        # Between the third tab's bottom (y 266) and the arrows (y 287) the
        # column is white: no text of a fourth tab.
        inked = [(x, y) for y in range(268, 286) for x in range(4, 60) if sum(rows[y][x][:3]) < 400]
        if inked:
            sys.exit("a tab drawn above the arrows: %s" % inked[:5])
        expect(run(qvprobe, SHEET, work), ["files kind=0 root=0 depth=0 folder=main item=sv", "name sv",
                                           "window popup 2 177 525 317 plain "])
        _, _, rows = read_png(os.path.join(work, "save.png"))
        # Below the dialog the status bar shows, not the keyboard's keys.
        keys = [x for x in range(70, 460) if sum(rows[300][x][:3]) < 200]
        if keys:
            sys.exit("the keyboard shows below the dialog at y 300: %s" % keys[:5])
    print("ok")


if __name__ == "__main__":
    main()
