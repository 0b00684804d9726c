#!/usr/bin/python3
"""The local exchange client through `qvprobe exchange`: a state file's
variable read for export, store checks, a store and the commit that writes
the file back; an image that is never written; messages the client shows.

Usage: exchange_client_reference.py QVPROBE"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probe_check import ProbeCheck  # noqa: E402

PROBE = sys.argv[1]
RUN = ProbeCheck(PROBE)
check, probe = RUN.check, RUN.probe
H = "6D61696EFFFFFFFFFFFFFFFFFFFFFFFF41FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000004035551FFFFFFFFFFFFFFFFFFFF"
HB = H.replace("FFFF41FF", "FFFF42FF", 1)



with tempfile.TemporaryDirectory() as t:
    s = os.path.join(t, "s.qvz")
    probe("state", "new", s)
    probe("state", "put", s, "main", "A", "3", "00000007")
    script = "\n".join(["image " + s, "version", "header main A", "data main A", "checkstore main A " + H,
                        "checkstore nofolder A " + H, "store main B %s 00000008" % HB, "commit"]) + "\n"
    check("session", probe("exchange", stdin=script),
          "version major=3 minor=0 readonly=0\nheader %s\ndata 00000007\ncheckstore true status=1\n"
          "checkstore false status=4\ntrue\ncommit\n" % H)
    check("written back", "memory main/B type=3 size=4" in probe("state", "list", s).splitlines(), True)

    # Hostile headers: a size that is not the data's, a header too short.
    short = H[:40]
    script = "image %s\nstore main C %s 00000008\nstore main C %s 00000008\ncheckstore main C %s\n" % (
        s, H.replace("00000004035551", "000003E8035551"), short, short)
    check("hostile", probe("exchange", stdin=script), "false\nfalse\ncheckstore false status=0\n")

    # Messages the client shows, and folders made and removed.
    script = "image %s\nmkdir mine\nstore mine A %s 00000007\nrmdir mine\ndelete mine A\nrmdir mine\n" % (
        s, H.replace("6D61696E", "6D696E65", 1))
    check("messages", probe("exchange", stdin=script),
          "true\ntrue\nerror Error: Folder mine is not empty\nfalse\ntrue\ntrue\n")

    # An image reports version 2 and is never written back.
    image = os.path.join(t, "s.fls")
    shutil.copy(s, image)
    with open(image, "rb") as f:
        before = f.read()
    script = "image %s\nversion\nstore main D %s 00000007\ncommit\n" % (image, H)
    check("image", probe("exchange", stdin=script), "version major=2 minor=0 readonly=0\ntrue\ncommit\n")
    with open(image, "rb") as f:
        check("image unchanged", f.read(), before)

    # The running calculator of --state, its folders and items.
    script = "running\nitems main\nfiles\n"
    check("running", probe("exchange", "--state", s, stdin=script),
          "item A 4 Integer U\nitem B 4 Integer U\nfile main.SHF 0 D N\n")
    check("bad line", probe("exchange", stdin="header main A\nimage\n"), "bad header main A\nbad image\n")

sys.exit(1 if RUN.failures else 0)
