#!/usr/bin/python3
"""The home folder and free file names through qvprobe, in temporary folders
that stand for the user's home and configuration (HOME, XDG_CONFIG_HOME).

Usage: home_folder_reference.py QVPROBE"""
import os
import pathlib
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

PROBE = sys.argv[1]
RUN = ProbeCheck(PROBE)
check = RUN.check


def probe(home, *args):
    env = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home))
    return RUN.probe(*args, env=env)


def settings(home):
    return home / "veltrane-calculator" / "Settings.ini"


def stored(home):
    for line in settings(home).read_text().splitlines():
        if line.startswith("HomeFolder="):
            return line[len("HomeFolder="):]
    return None


with tempfile.TemporaryDirectory() as t:
    # A first start on an empty home: the default is made and remembered.
    home = pathlib.Path(t) / "fresh"
    home.mkdir()
    default = home / "Tarvo" / "Veltrane Manager"
    check("default", probe(home, "home"), "home %s\n" % default)
    check("default made", default.is_dir(), True)
    check("default stored", stored(home), str(default))

    # The documents folder of the desktop's user folders.
    home = pathlib.Path(t) / "documents"
    home.mkdir()
    (home / "user-dirs.dirs").write_text('# desktop folders\nXDG_DOCUMENTS_DIR="$HOME/My Docs"\n')
    check("documents", probe(home, "home"), "home %s\n" % (home / "My Docs" / "Tarvo" / "Veltrane Manager"))

    # A stored value wins (and is made on first use); an empty one is replaced.
    home = pathlib.Path(t) / "stored"
    settings(home).parent.mkdir(parents=True)
    settings(home).write_text("[App]\nHomeFolder=%s\n" % (home / "elsewhere"))
    check("stored wins", probe(home, "home"), "home %s\n" % (home / "elsewhere"))
    check("stored made", (home / "elsewhere").is_dir(), True)
    check("no default beside it", (home / "Tarvo").exists(), False)
    settings(home).write_text("[App]\nHomeFolder=\nLanguage=2\n")
    check("empty replaced", probe(home, "home"), "home %s\n" % (home / "Tarvo" / "Veltrane Manager"))
    check("written back", stored(home), str(home / "Tarvo" / "Veltrane Manager"))
    check("other keys kept", "Language=2" in settings(home).read_text(), True)

    # Free names beside a path.
    folder = pathlib.Path(t) / "names"
    folder.mkdir()
    check("first free", probe(home, "home", "unique", str(folder / "b.qvz"), ".qvz"), "unique %s\n" % (folder / "b.qvz"))
    (folder / "b.qvz").touch()
    (folder / "b-1.qvz").touch()
    check("b-2", probe(home, "home", "unique", str(folder / "b.qvz"), ".qvz"), "unique %s\n" % (folder / "b-2.qvz"))
    (folder / "b-2.qvz").mkdir()  # a folder takes the name too
    check("b-3", probe(home, "home", "unique", str(folder / "b.qvz"), ".qvz"), "unique %s\n" % (folder / "b-3.qvz"))
    for n in range(3, 10000):
        (folder / ("b-%d.qvz" % n)).touch()
    check("all taken", probe(home, "home", "unique", str(folder / "b.qvz"), ".qvz"), "unique\n")

sys.exit(1 if RUN.failures else 0)
