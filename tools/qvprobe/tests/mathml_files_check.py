#!/usr/bin/env python3
"""The MathML export writes files a validating reader accepts, and only
where it may: a screen script types 1/2 into Main, selects it and answers
the host's export (F7) with page.xhtml and formula.mml (written into the
home folder, OUTDIR in a headless run) and with names that would leave it
(refused with the calculator's error box), and once more with the name
typed into its pop-up; `qvprobe mathml write` exports
a formula from a focused editor. The XHTML and XML files must pass
`xmllint --valid --nonet` with the DTDs of the XML catalog.

  mathml_files_check.py QVPROBE
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = """key 13
type 1/2
signal 1030
host export page.xhtml
host export formula.mml
host export ../escaped.mml
key 13
host export sub/dir.mml
key 13
host export
type typed.XML
key 13
"""


def valid(path):
    check = subprocess.run(["xmllint", "--noout", "--valid", "--nonet", path], capture_output=True, text=True)
    if check.returncode != 0:
        print(check.stderr)
    return check.returncode == 0


def main():
    exe = sys.argv[1]
    failed = []
    with tempfile.TemporaryDirectory() as root:
        home = os.path.join(root, "home")
        os.mkdir(home)
        run = subprocess.run([exe, "screen", "-", home], input=SCRIPT, capture_output=True, text=True)
        if "errors=0 watchdog=0" not in run.stdout:
            failed.append("screen run: " + run.stdout)
        page = os.path.join(home, "page.xhtml")
        if not os.path.exists(page) or not valid(page):
            failed.append("page.xhtml missing or invalid")
        else:
            with open(page, encoding="ascii") as f:
                text = f.read()
            if "<p>\n<math xmlns='http://www.w3.org/1998/Math/MathML'>\n<mi>\n\t1/2\n</mi>\n</math>\n</p>\n" not in text:
                failed.append("page.xhtml: " + text)
        with open(os.path.join(home, "formula.mml"), "rb") as f:
            if f.read() != b"<math>\n<mi>\n\t1/2\n</mi>\n</math>\n":
                failed.append("formula.mml")
        typed = os.path.join(home, "typed.XML")
        if not os.path.exists(typed) or not valid(typed):
            failed.append("typed.XML (named in the pop-up) missing or invalid")
        if sorted(os.listdir(home)) != ["formula.mml", "page.xhtml", "typed.XML"] or os.listdir(root) != ["home"]:
            failed.append("files outside the names asked: %s %s" % (os.listdir(root), os.listdir(home)))
        target = os.path.join(home, "w.XML")
        out = subprocess.run([exe, "mathml"], input="write %s form (frac (row x (power 2)) (run 2))\n" % target,
                             capture_output=True, text=True).stdout.strip()
        if out != "true %d" % (os.path.getsize(target) if os.path.exists(target) else -1) or not valid(target):
            failed.append("write: " + out)
    for f in failed:
        print(f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
