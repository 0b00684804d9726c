#!/usr/bin/python3
"""The computer-side exchange clients through `qvprobe exchange`, in a
temporary folder checked with Python's os: what a folder lists, the
exported-data file's one item, .q1a files made by Debian's mscompress and
expanded as msexpand does, language files, renames that never replace,
folders that are not empty, links that are never listed, followed or
written through, stores that fail without harm, names that would leave
their folder; and transfers of variables between two state files with
the overwrite question answered.

Usage: computer_clients_reference.py QVPROBE"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

PROBE = sys.argv[1]
RUN = ProbeCheck(PROBE)
check, probe = RUN.check, RUN.probe
H = "6D61696EFFFFFFFFFFFFFFFFFFFFFFFF41FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000004035551FFFFFFFFFFFFFFFFFFFF"
HELLO = b"hello hello hello hello world\n"


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def compress(source, target):
    """mscompress writes NAME_ beside NAME."""
    subprocess.run(["mscompress", source], check=True, capture_output=True)
    os.replace(source + "_", target)


def expand(source):
    run = subprocess.run(["msexpand"], stdin=open(source, "rb"), capture_output=True, check=True)
    return run.stdout


with tempfile.TemporaryDirectory() as t:
    d = os.path.join(t, "D")
    os.mkdir(d)
    check("xdata written", probe("xdata", "write", os.path.join(d, "c.qxz"), "_MCS", "main", "A", H, "00000007"),
          "true\n")
    write(os.path.join(t, "d.q1a"), HELLO)
    compress(os.path.join(t, "d.q1a"), os.path.join(d, "d.q1a"))
    write(os.path.join(d, "e.lng"), b"12345")
    write(os.path.join(d, "b.txt"), b"x\n")
    os.mkdir(os.path.join(d, "sub"))
    script = "sysfolder %s\nxdataclient %s/c.qxz\naddin %s/d.q1a\n" % (d, d, d)
    check("worked example", probe("exchange", stdin=script),
          "child c.qxz b 100 U\nchild d.q1a b 32 U\nchild e.lng b 5 U\nchild sub d 0 -\n"
          "child A Integer 4 -\nheader %s\ndata 00000007\n"
          "child d.q1a p 30 -\nheader 0000001E704E460E757365725F62696E5C642E713161\n"
          "data 68656C6C6F2068656C6C6F2068656C6C6F2068656C6C6F20776F726C640A\n" % H)
    check("listed as os sees it", sorted(n for n in os.listdir(d) if n != "b.txt"),
          ["c.qxz", "d.q1a", "e.lng", "sub"])

    # A larger .q1a: the expansion equals what msexpand gives; a plain one reads unchanged.
    text = b"".join(b"line %d of the add-in, again and again\n" % (i % 37) for i in range(400))
    write(os.path.join(t, "big.q1a"), text)
    compress(os.path.join(t, "big.q1a"), os.path.join(d, "big.q1a"))
    write(os.path.join(d, "plain.q1a"), b"\x01\x02plain")
    got = probe("exchange", stdin="addin %s/big.q1a\naddin %s/plain.q1a\n" % (d, d)).splitlines()
    check("expanded as msexpand", got[2], "data " + expand(os.path.join(d, "big.q1a")).hex().upper())
    check("plain add-in", got[5], "data 01027061696E".replace("7061696E", b"plain".hex().upper()))
    # An empty language file and an unreadable exported-data file give nothing to export.
    write(os.path.join(d, "empty.lng"), b"")
    write(os.path.join(d, "bad.qxz"), b"QVZ.XDATA\0junk")
    check("empty and unreadable", probe("exchange", stdin="addin %s/empty.lng\nxdataclient %s/bad.qxz\n" % (d, d)),
          "child empty.lng p 0 -\nfalse\nfalse\nchild   0 -\nfalse\nfalse\n")

    # Add-in and language files above 8 MiB read as empty items that cannot be exported.
    with open(os.path.join(d, "huge.lng"), "wb") as f:
        f.truncate((8 << 20) + 1)
    check("too large", probe("exchange", stdin="addin %s/huge.lng\n" % d), "child huge.lng p 0 -\nfalse\nfalse\n")

    # A folder of a.qvz, b.txt and a sub-folder: two children.
    e = os.path.join(t, "E")
    os.mkdir(e)
    write(os.path.join(e, "a.qvz"), b"state")
    write(os.path.join(e, "b.txt"), b"text")
    os.mkdir(os.path.join(e, "s"))
    check("two children", probe("exchange", stdin="sysfolder %s\n" % e), "child a.qvz b 5 U\nchild s d 0 -\n")

    # Renames never replace; a folder that is not empty stays.
    write(os.path.join(e, "c.qvz"), b"other")
    script = "sysrename %s a.qvz c.qvz\nsysrename %s a.qvz n.qvz\nsysrmdir %s s\nsysmkdir %s s/x\nsysmkdir %s ..\n" % (
        e, e, e, e, e)
    write(os.path.join(e, "s", "k.qvz"), b"k")
    check("renames and folders", probe("exchange", stdin=script),
          "error Invalid Name: File already exists\nfalse\ntrue\n"
          "message Folder \"s\" is not empty (some files may not be shown in the Exchange window)\nfalse\n"
          "false\nfalse\n")
    check("rename kept both", (read(os.path.join(e, "c.qvz")), read(os.path.join(e, "n.qvz"))), (b"other", b"state"))
    check("folder kept", os.path.isdir(os.path.join(e, "s")), True)

    # Links: not listed, never written through; names never leave the folder.
    outside = os.path.join(t, "outside.qvz")
    write(outside, b"keep me")
    os.symlink(outside, os.path.join(e, "link.qvz"))
    os.symlink(t, os.path.join(e, "up"))
    script = "sysfolder %s\nsysstore %s link.qvz 4142\nsysstore %s ../escape.qvz 4142\nsysstore %s up 4142\n" % (
        e, e, e, e)
    check("links", probe("exchange", stdin=script),
          "child c.qvz b 5 U\nchild n.qvz b 5 U\nchild s d 0 -\nfalse\nfalse\nfalse\n")
    check("link target untouched", read(outside), b"keep me")
    check("no escape", os.path.exists(os.path.join(t, "escape.qvz")), False)
    check("rename out refused", probe("exchange", stdin="sysrename %s n.qvz ../n.qvz\nsysrename %s n.qvz x/n.qvz\n" % (e, e)),
          "error Invalid Name: Name may not start with '.'\nfalse\n"
          "error Invalid Name: Name may not contain \\/:*?\"<>|\nfalse\n")

    # A store: written whole; onto a file that may not be written it fails and keeps the old bytes.
    check("store", probe("exchange", stdin="sysstore %s new.qvz 41424344\n" % e), "true\n")
    check("stored bytes", read(os.path.join(e, "new.qvz")), b"ABCD")
    os.chmod(os.path.join(e, "new.qvz"), 0o444)
    check("store refused", probe("exchange", stdin="sysstore %s new.qvz 45\nsysfolder %s\n" % (e, e)).splitlines()[:2],
          ["false", "child c.qvz b 5 U"])
    check("old bytes kept", read(os.path.join(e, "new.qvz")), b"ABCD")
    check("read-only listed locked", "child new.qvz b 4 L" in probe("exchange", stdin="sysfolder %s\n" % e), True)
    check("delete", probe("exchange", stdin="sysdelete %s n.qvz\n" % e), "true\n")
    check("deleted", os.path.exists(os.path.join(e, "n.qvz")), False)

    # Variables between two state files with the overwrite question answered.
    s, u = os.path.join(t, "s.qvz"), os.path.join(t, "u.qvz")
    for path, value in ((s, "00000007"), (u, "00000001")):
        probe("state", "new", path)
        probe("state", "put", path, "main", "A", "3", value)
    script = "image %s\ntarget %s\nxcopy main A main\nanswer 1\nxcopy main A main\n" % (s, u)
    ask = "ask Overwrite Existing File?: Overwrite file \"A\" in \"main\"? -> %d\n"
    check("copy asked", probe("exchange", stdin=script), ask % 3 + "false\n" + ask % 1 + "true\n")
    check("copied", probe("exchange", stdin="image %s\ndata main A\n" % u), "data 00000007\n")
    check("folder move refused", probe("exchange", stdin="image %s\nxmovefolder main\nname NEWF\nnewfolder\n" % s),
          "error Error: This operation is not supported for folders\nfalse\n"
          "enter Create New Folder -> NEWF\ntrue\n")
    check("new folder kept", "folder NEWF 0 Folder U" in probe("exchange", stdin="image %s\nfolders\n" % s), True)

sys.exit(1 if RUN.failures else 0)
