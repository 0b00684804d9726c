#!/usr/bin/python3
"""The exchange tree's roots through `qvprobe exchange` in temporary
folders, checked with Python's os: "Computer" with "Active Document" and the home folder, variables
exported as "NAME-(TYPE).qxz" with free names, an exported file copied back
into another state file (its bytes as exported), the alias of the current
state file and activation swapping alias and document, moves between
folders, and links: never listed, never written through, never followed
out of the home folder.

Usage: exchange_tree_reference.py QVPROBE"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

PROBE = sys.argv[1]
RUN = ProbeCheck(PROBE)
check, probe = RUN.check, RUN.probe


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def tree(script, home, state):
    return probe("exchange", "--home", home, "--state", state, stdin=script)


def state_list(path):
    return [l for l in probe("state", "list", path).splitlines() if l.startswith("memory main/")]


with tempfile.TemporaryDirectory() as t:
    # The worked example: a variable exported twice into the home folder.
    home = os.path.join(t, "home")
    os.mkdir(home)
    s = os.path.join(t, "s.qvz")
    probe("state", "new", s)
    probe("state", "put", s, "main", "A", "3", "00000007")
    script = ("root computer\nlist 1\ncopy 1/Active Document/s/Other Data/main/A -> 1/home\n"
              "copy 1/Active Document/s/Other Data/main/A -> 1/home\nlist 1/home\n")
    check("worked example", tree(script, home, s),
          "item Active Document|Active Document Folder||\nitem home|Computer Folder||\ntrue\ntrue\n"
          "item A-(Integer)|Exported Data||\nitem A-(Integer)-1|Exported Data||\n")
    check("files", sorted(os.listdir(home)), ["A-(Integer)-1.qxz", "A-(Integer).qxz"])
    check("record", probe("xdata", "read", os.path.join(home, "A-(Integer)-1.qxz")).split()[:4],
          ["tag=_MCS", "folder=main", "name=A", "type=Integer"])
    check("the two parts", tree("root computer\nlist 1/Active Document/s\n", home, s),
          "item Other Data|Other Data||\nitem Worksheafs|Worksheafs||\n")

    # Round trip: the exported file copied into another state file gives the
    # variable back with its bytes; the copy's data block is what was exported.
    u = os.path.join(home, "u.qvz")
    probe("state", "new", u)
    got = tree("root computer\ncopy 1/home/A-(Integer) -> 1/home/u/Other Data/main\ncommit 1/home/u\n"
               "list 1/home/u/Other Data/main\n", home, s)
    check("copied back", got, "true\ntrue\nitem A|Integer|24 bytes|\n")
    check("state list", state_list(u), ["memory main/A type=3 size=4"])
    with open(os.path.join(home, "A-(Integer).qxz"), "rb") as f:
        raw = f.read()
    check("data block last", raw[-2 - 4:-2], bytes.fromhex("00000007"))
    check("round trip bytes", probe("exchange", stdin="image %s\ndata main A\n" % u), "data 00000007\n")

with tempfile.TemporaryDirectory() as t:
    # The folder that holds the current state file shows its alias; an
    # activation swaps document and alias and saves the running state first.
    home = os.path.join(t, "home")
    os.mkdir(home)
    s, v = os.path.join(home, "s.qvz"), os.path.join(home, "v.qvz")
    for path, name in ((s, "A"), (v, "B")):
        probe("state", "new", path)
        probe("state", "put", path, "main", name, "3", "00000001")
    got = tree("root computer\nlist 1/home\nlist 1/Active Document\nactivate 1/home/v\nlist 1/home\n"
               "list 1/Active Document\nlist 1/Active Document/v/Other Data/main\n", home, s)
    check("alias and activation", got,
          "item s|Alias to Virtual Veltrane||\nitem v|Virtual Veltrane||\nitem s|Virtual Veltrane||\ntrue\n"
          "item s|Virtual Veltrane||\nitem v|Alias to Virtual Veltrane||\nitem v|Virtual Veltrane||\n"
          "item B|Integer|24 bytes|\n")
    check("both files keep their variables", (state_list(s), state_list(v)),
          (["memory main/A type=3 size=4"], ["memory main/B type=3 size=4"]))
    check("the current file is not deleted", tree("root computer\ndelete 1/Active Document/s\n", home, s), "false\n")
    # Dropped on "Active Document": the current file is refused, another one
    # becomes current (a drop activates it).
    got = tree("root computer\nlist 1/home\npaste 1/home/v -> 1/Active Document\npaste 1/home/s -> 1/Active Document\n"
               "list 1/Active Document\nlist 1/home\n", home, v)
    check("drops on Active Document", got,
          "item s|Virtual Veltrane||\nitem v|Alias to Virtual Veltrane||\nfalse\ntrue\n"
          "item s|Virtual Veltrane||\nitem s|Alias to Virtual Veltrane||\nitem v|Virtual Veltrane||\n")

with tempfile.TemporaryDirectory() as t:
    # Links: one out of the home folder is not listed; a free name taken by a
    # link is skipped and its target stays as it was.
    home, outside = os.path.join(t, "home"), os.path.join(t, "outside")
    os.mkdir(home)
    os.mkdir(outside)
    target = os.path.join(outside, "keep.txt")
    with open(target, "wb") as f:
        f.write(b"keep")
    os.symlink(outside, os.path.join(home, "out"))
    os.symlink(target, os.path.join(home, "A-(Integer).qxz"))
    s = os.path.join(t, "s.qvz")
    probe("state", "new", s)
    probe("state", "put", s, "main", "A", "3", "00000007")
    got = tree("root computer\nlist 1/home\ncopy 1/Active Document/s/Other Data/main/A -> 1/home\nlist 1/home\n"
               "list 1/home/out\n", home, s)
    check("links", got, "true\nitem A-(Integer)-1|Exported Data||\nfalse\n")
    with open(target, "rb") as f:
        check("link target kept", f.read(), b"keep")
    check("nothing outside", sorted(os.listdir(outside)), ["keep.txt"])

    # Moves: into a sub-folder; a destination that cannot be written leaves
    # the source and the destination folder as they were.
    os.mkdir(os.path.join(home, "sub"))
    got = tree("root computer\nmove 1/home/A-(Integer)-1 -> 1/home/sub\nlist 1/home/sub\n", home, s)
    check("move", got, "true\nitem A-(Integer)-1|Exported Data||\n")
    check("moved", (os.path.exists(os.path.join(home, "A-(Integer)-1.qxz")), os.listdir(os.path.join(home, "sub"))),
          (False, ["A-(Integer)-1.qxz"]))
    locked = os.path.join(home, "locked")
    os.mkdir(locked)
    os.chmod(locked, 0o555)
    if not os.access(locked, os.W_OK):
        got = tree("root computer\nmove 1/home/sub/A-(Integer)-1 -> 1/home/locked\n", home, s)
        check("failed move", got, "false\n")
        check("source kept", os.listdir(os.path.join(home, "sub")), ["A-(Integer)-1.qxz"])
        check("destination unchanged", os.listdir(locked), [])
    os.chmod(locked, 0o755)


with tempfile.TemporaryDirectory() as t:
    # Data folders: a variable lands in a folder of its folder's name (made
    # when missing); a storage-memory part is refused by a main-memory part,
    # taken by another storage-memory part; a plain item is refused by a
    # state file.
    home = os.path.join(t, "home")
    os.makedirs(os.path.join(home, "sub"))
    s, v = os.path.join(home, "s.qvz"), os.path.join(home, "v.qvz")
    probe("state", "new", s)
    probe("state", "new", v)
    probe("state", "mkdir", s, "FOO")
    probe("state", "put", s, "FOO", "A", "3", "00000003")
    cur = os.path.join(t, "cur.qvz")
    probe("state", "new", cur)
    got = tree("root computer\ncopy 1/home/s/Other Data/FOO/A -> 1/home/v/Other Data\ncommit 1/home/v\n"
               "paste 1/home/s/Worksheafs -> 1/home/v/Other Data\npaste 1/home/s/Worksheafs -> 1/home/v/Worksheafs\n"
               "paste 1/home/s/Other Data/FOO/A -> 1/home/v\n", home, cur)
    check("data folders", got, "true\ntrue\nfalse\ntrue\nfalse\n")
    check("folder made", [l for l in probe("state", "list", v).splitlines() if "FOO" in l],
          ["memory FOO", "memory FOO/A type=3 size=4"])

    # A flash image lists its storage folders and becomes a state file when
    # copied onto a folder (a free name beside any taken one).
    probe("state", "put", s, "main", "B", "3", "00000004")
    shutil.copy(s, os.path.join(home, "img.fls"))
    shutil.copy(s, os.path.join(home, "sub", "img.qvz"))
    got = tree("root computer\nlist 1/home/img\ncopy 1/home/img -> 1/home/sub\nlist 1/home/sub\n", home, cur)
    check("image", got, "item main|Worksheaf Folder||\ntrue\nitem img|Virtual Veltrane||\n"
          "item img-1|Virtual Veltrane||\n")
    check("image's state file", os.path.exists(os.path.join(home, "sub", "img-1.qvz")), True)
    check("image row", tree("root computer\nlist 1/home\n", home, cur).splitlines()[1],
          "item img|%s|Image|" % os.path.join(os.path.realpath(home), "img.fls"))

    # Renaming the current state file moves the current path and its alias;
    # copying the alias copies the file.
    got = tree("root computer\nlist 1/home\nrename 1/Active Document/s -> s2\nlist 1/home\n"
               "copy 1/home/s2 -> 1/home/sub\nlist 1/home/sub\n", home, s)
    check("renamed with alias", got,
          "item sub|Computer Folder||\nitem img|%s|Image|\nitem s|Alias to Virtual Veltrane||\n"
          "item v|Virtual Veltrane||\ntrue\nitem sub|Computer Folder||\nitem img|%s|Image|\n"
          "item s2|Alias to Virtual Veltrane||\nitem v|Virtual Veltrane||\ntrue\nitem img|Virtual Veltrane||\n"
          "item img-1|Virtual Veltrane||\nitem s2|Virtual Veltrane||\n"
          % ((os.path.join(os.path.realpath(home), "img.fls"),) * 2))
    check("renamed file", (os.path.exists(s), os.path.exists(os.path.join(home, "s2.qvz"))), (False, True))

with tempfile.TemporaryDirectory() as t:
    # The Handheld Assistant in the per-user data folder: the dialog on the
    # first paste only; folders refused (a paste checks what the folder takes); Clear Contents leaves unlisted files.
    home, data = os.path.join(t, "home"), os.path.join(t, "data")
    os.mkdir(home)
    s = os.path.join(home, "s.qvz")
    probe("state", "new", s)
    probe("state", "put", s, "main", "A", "3", "00000007")
    env = dict(os.environ, XDG_DATA_HOME=data)
    assistant = os.path.join(data, "veltrane-calculator", "Handheld Assistant")
    script = ("root veltranes\nroot computer\nlist 1\nclear 1/Handheld Assistant\n"
              "paste 2/Active Document/s/Other Data/main/A -> 1/Handheld Assistant\n"
              "paste 2/Active Document/s -> 1/Handheld Assistant\npaste 2/home -> 1/Handheld Assistant\n"
              "list 1/Handheld Assistant\n")
    got = probe("exchange", "--home", home, "--state", s, stdin=script, env=env)
    check("assistant", got, "item Handheld Assistant|Handheld Assistant Folder||\nfalse\n"
          "ask Handheld Assistant -> 2\ntrue\ntrue\nfalse\nitem A-(Integer)|Exported Data||\n"
          "item s|Virtual Veltrane||\n")
    os.mkdir(os.path.join(assistant, "by hand"))
    write(os.path.join(assistant, "notes.txt"), b"n")
    got = probe("exchange", "--home", home, "--state", s, stdin="root veltranes\nlist 1/Handheld Assistant\n"
                "clear 1/Handheld Assistant\nlist 1/Handheld Assistant\nclear 1/Handheld Assistant\n", env=env)
    check("cleared", got, "item A-(Integer)|Exported Data||\nitem s|Virtual Veltrane||\ntrue\nfalse\n")
    check("unlisted kept", sorted(os.listdir(assistant)), ["by hand", "notes.txt"])
    check("the home file stays", os.path.exists(s), True)

with tempfile.TemporaryDirectory() as t:
    # Names: ".." becomes "_", a dot cuts the file name while the record
    # keeps the whole calculator name; a .qxz whose record folder is "../x"
    # makes a calculator folder of that name and writes nothing on the computer.
    home = os.path.join(t, "home")
    os.mkdir(home)
    s, cur = os.path.join(home, "s.qvz"), os.path.join(t, "cur.qvz")
    probe("state", "new", s)
    probe("state", "new", cur)

    def header(name):
        return ("6D61696EFFFFFFFFFFFFFFFFFFFFFFFF" + (name.encode() + b"\xff" * (16 - len(name))).hex().upper()
                + "00000004035551FFFFFFFFFFFFFFFFFFFF")
    check("stored", probe("exchange", stdin="image %s\nstore main .. %s 00000001\nstore main AB.C %s 00000002\n"
                          "commit\n" % (s, header(".."), header("AB.C"))), "true\ntrue\ncommit\n")
    probe("xdata", "write", os.path.join(home, "bad.qxz"), "_MCS", "../x", "A", header("A"), "00000007")
    got = tree("root computer\ncopy 1/home/s/Other Data/main/. -> 1/home\ncopy 1/home/s/Other Data/main/AB -> 1/home\n"
               "copy 1/home/bad -> 1/Active Document/cur/Other Data\ncommit 1/Active Document/cur\n", home, cur)
    check("names", got, "true\ntrue\ntrue\ntrue\n")
    check("files", sorted(os.listdir(home)), ["AB-(Integer).qxz", "_-(Integer).qxz", "bad.qxz", "s.qvz"])
    check("nothing beside", sorted(os.listdir(t)), ["cur.qvz", "home"])
    check("records keep the names", [probe("xdata", "read", os.path.join(home, f)).split()[2]
                                     for f in ("_-(Integer).qxz", "AB-(Integer).qxz")], ["name=..", "name=AB.C"])
    check("calculator folder", "memory ../x/A type=3 size=4" in probe("state", "list", cur), True)

with tempfile.TemporaryDirectory() as t:
    # Add-ins: a name with a second dot is refused. A read-only image shows
    # the mark and refuses drops and deletion. Renaming an image moves its
    # file, never over another one.
    home = os.path.join(t, "home")
    os.mkdir(home)
    s, cur = os.path.join(home, "s.qvz"), os.path.join(t, "cur.qvz")
    probe("state", "new", s)
    probe("state", "new", cur)
    write(os.path.join(home, "a.q1a"), b"addin data")
    write(os.path.join(home, "a.b.q1a"), b"addin data")
    for name in ("ro.fls", "old.fls", "taken.fls"):
        shutil.copy(s, os.path.join(home, name))
    os.chmod(os.path.join(home, "ro.fls"), 0o444)
    got = tree("root computer\ncopy 1/home/a -> 1/home/s/Worksheafs/main\ncopy 1/home/a.b -> 1/home/s/Worksheafs/main\n"
               "commit 1/home/s\nlist 1/home/ro\npaste 1/home/a -> 1/home/ro\ndelete 1/home/ro\n"
               "rename 1/home/old -> taken\nrename 1/home/old -> new\nlist 1/home\n", home, cur)
    real = os.path.realpath(home)
    check("add-ins and images", got,
          "true\nerror Error: Filenames with . are not allowed\nfalse\ntrue\nitem main|Worksheaf Folder||\n"
          "false\nfalse\nerror Invalid Name: File already exists\nfalse\ntrue\n"
          "item a|Add-in Application||\nitem a.b|Add-in Application||\nitem new|%s/new.fls|Image|\n"
          "item [RO]ro|%s/ro.fls|Image|\nitem s|Virtual Veltrane||\nitem taken|%s/taken.fls|Image|\n"
          % (real, real, real))
    check("installed", [l for l in probe("state", "list", s).splitlines() if l.startswith("storage")],
          ["storage main.SHF", "storage main.SHF\\a.q1a type=1 attributes=0 size=10"])
    check("image files", sorted(os.listdir(home)), ["a.b.q1a", "a.q1a", "new.fls", "ro.fls", "s.qvz", "taken.fls"])
    os.chmod(os.path.join(home, "ro.fls"), 0o644)

sys.exit(1 if RUN.failures else 0)
