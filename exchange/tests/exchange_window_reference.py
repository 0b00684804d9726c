#!/usr/bin/python3
"""The exchange window through qvprobe's screen scripts, in a temporary
folder: a variable copied from the running calculator into the home folder
(the rows of each folder on the way), the folder's own context menu,
Select All, cut marks that a Copy takes away, and a paste that moves.

Usage: exchange_window_reference.py QVPROBE"""
import os
import pathlib
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

RUN = ProbeCheck(sys.argv[1])
check = RUN.check

TO_MAIN = ["pick Computer", "key 13", "pick Active Document", "key 13", "pick s", "key 13",
           "pick Other Data", "key 13", "pick main", "key 13"]


def screen(folder, lines):
    env = dict(os.environ, HOME=str(folder), XDG_CONFIG_HOME=str(folder), XDG_DATA_HOME=str(folder / "data"))
    return RUN.probe("screen", "--home", str(folder / "home"), "--state", str(folder / "s.qvz"), "-",
                     stdin="\n".join(lines) + "\n", env=env)


def fresh(t):
    folder = pathlib.Path(t)
    (folder / "home").mkdir()
    RUN.probe("state", "new", str(folder / "s.qvz"))
    RUN.probe("state", "put", str(folder / "s.qvz"), "main", "A", "3", "00000007")
    return folder


with tempfile.TemporaryDirectory() as t:
    folder = fresh(t)
    script = ["exchange", "dump"] + TO_MAIN[:2] + ["dump"] + TO_MAIN[2:] + [
        "pick A", "command 57634", "key 608", "key 608", "key 608", "key 608", "pick home", "key 13",
        "command 57637", "dump"]
    check("copy into the home folder", screen(folder, script),
          "exchange folder=\nrow Computer|||\nrow Veltranes|||\n"
          "exchange folder=Computer\nrow Active Document|Active Document Folder||\nrow home|Computer Folder||\n"
          "exchange folder=Computer\\home\nrow A-(Integer)|Exported Data||\n"
          "end snapshots=0 errors=0 watchdog=0\n")
    check("the exported file", sorted(p.name for p in (folder / "home").iterdir()), ["A-(Integer).qxz"])

    # The rows on the way: the running calculator's parts and folders; left
    # goes back up with the folder just left selected.
    out = screen(folder, ["exchange"] + TO_MAIN + ["dump", "pick A", "dump", "key 608", "dump"])
    check("main and back", out,
          "exchange folder=Computer\\Active Document\\s\\Other Data\\main\nrow A|Integer|24 bytes|\n"
          "exchange folder=Computer\\Active Document\\s\\Other Data\\main\nrow A|Integer|24 bytes| selected\n"
          "exchange folder=Computer\\Active Document\\s\\Other Data\n"
          "row @APLWORK|Other Data Folder||\nrow library|Other Data Folder||\n"
          "row main|Other Data Folder|| selected\nrow system|Other Data Folder||\n"
          "end snapshots=0 errors=0 watchdog=0\n")

    # The home folder's own menu: what only its rows offer is left out; with
    # nothing cut or copied Paste shows grey.
    out = screen(folder, ["exchange", "pick Computer", "key 13", "pick home", "key 13", "context", "dump"])
    check("own menu", out,
          "exchange folder=Computer\\home\nrow A-(Integer)|Exported Data||\n"
          "menu Change Home Folder...\nmenu New Folder...\nmenu Add Virtual Veltrane\nmenu Import...\n"
          "menu Paste disabled\nend snapshots=0 errors=0 watchdog=0\n")

    # A row's menu (an exported-data file's), and Select All.
    (folder / "home" / "B.qxz").write_bytes((folder / "home" / "A-(Integer).qxz").read_bytes())
    out = screen(folder, ["exchange", "pick Computer", "key 13", "pick home", "key 13", "pick A-(Integer)",
                          "context", "dump", "key 27", "command 57642", "dump"])
    check("row menu and select all", out,
          "exchange folder=Computer\\home\nrow A-(Integer)|Exported Data|| selected\nrow B|Exported Data||\n"
          "menu Import To Veltranes...\nmenu Copy\nmenu Delete\n"
          "exchange folder=Computer\\home\nrow A-(Integer)|Exported Data|| selected\n"
          "row B|Exported Data|| selected\nend snapshots=0 errors=0 watchdog=0\n")
    (folder / "home" / "B.qxz").unlink()

    # Cut marks the row; Copy takes the mark away; a cut pasted elsewhere moves.
    (folder / "home" / "sub").mkdir()
    out = screen(folder, ["exchange", "pick Computer", "key 13", "pick home", "key 13", "pick A-(Integer)",
                          "command 57635", "dump", "command 57634", "dump", "command 57635", "pick sub", "key 13",
                          "command 57637", "dump", "key 608", "dump"])
    check("cut, copy and a moving paste", out,
          "exchange folder=Computer\\home\nrow sub|Computer Folder||\nrow A-(Integer)|Exported Data|| selected cut\n"
          "exchange folder=Computer\\home\nrow sub|Computer Folder||\nrow A-(Integer)|Exported Data|| selected\n"
          "exchange folder=Computer\\home\\sub\nrow A-(Integer)|Exported Data||\n"
          "exchange folder=Computer\\home\nrow sub|Computer Folder|| selected\n"
          "end snapshots=0 errors=0 watchdog=0\n")
    check("moved", (folder / "home" / "sub" / "A-(Integer).qxz").exists() and
          not (folder / "home" / "A-(Integer).qxz").exists(), True)

# Rows dragged with the pen (rows of the home folder at y 100, 116, ...):
# onto "sub" with the right button the menu offers a move first; Cancel
# drops nothing; with Ctrl a copy lands there. Files dropped from the
# desktop: the calculator's are copied into the folder shown, a text file not.
with tempfile.TemporaryDirectory() as t:
    folder = fresh(t)
    (folder / "home" / "sub").mkdir()
    screen(folder, ["exchange"] + TO_MAIN + ["pick A", "command 57634", "key 608", "key 608", "key 608", "key 608",
                                            "pick home", "key 13", "command 57637"])
    home = ["exchange", "pick Computer", "key 13", "pick home", "key 13", "pick A-(Integer)"]
    out = screen(folder, home + ["down 60 116 right", "move 60 108 right", "move 60 100 right", "up 60 100 right",
                                 "dump", "key 27", "down 60 116", "move 60 100 ctrl", "up 60 100 ctrl"])
    check("drop menu", out,
          "exchange folder=Computer\\home\nrow sub|Computer Folder||\nrow A-(Integer)|Exported Data|| selected\n"
          "menu Move To Here default\nmenu Copy To Here\nmenu -\nmenu Cancel\n"
          "end snapshots=0 errors=0 watchdog=0\n")
    check("copied by the drag", sorted(p.name for p in (folder / "home").iterdir()), ["A-(Integer).qxz", "sub"])
    check("the copy", sorted(p.name for p in (folder / "home" / "sub").iterdir()), ["A-(Integer).qxz"])
    # Without keys a drag inside the folder's storage moves.
    (folder / "home" / "sub" / "A-(Integer).qxz").unlink()
    screen(folder, home + ["down 60 116", "move 60 100", "up 60 100"])
    check("moved by the drag", sorted(p.name for p in (folder / "home").iterdir()), ["sub"])

    outside = folder / "outside"
    outside.mkdir()
    (outside / "notes.txt").write_text("x")
    (outside / "B.qxz").write_bytes((folder / "home" / "sub" / "A-(Integer).qxz").read_bytes())
    RUN.probe("state", "new", str(outside / "other.qvz"))
    out = screen(folder, ["exchange", "pick Computer", "key 13", "pick home", "key 13",
                          "open %s" % (outside / "notes.txt"), "dump", "open %s" % (outside / "B.qxz"),
                          "open %s" % (outside / "other.qvz"), "dump"])
    check("desktop drops", out,
          "exchange folder=Computer\\home\nrow sub|Computer Folder||\n"
          "exchange folder=Computer\\home\nrow sub|Computer Folder||\nrow B|Exported Data||\n"
          "row other|Virtual Veltrane||\nend snapshots=0 errors=0 watchdog=0\n")
    check("dropped files kept outside", sorted(p.name for p in outside.iterdir()), ["B.qxz", "notes.txt", "other.qvz"])

sys.exit(1 if RUN.failures else 0)
