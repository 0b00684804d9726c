#!/usr/bin/env python3
"""The reducer keeps a typing finding of a window without fields only while
it is the exerciser's finding: the marker, the arrow after it and EXE all
changing nothing. A shortened script in which the arrow pans the graph (the
exerciser then gives no EXE and finds nothing) is not one that fails, so a
script whose arrow acts does not reduce, and one whose arrow changes nothing
reduces to the launch and the check. The probe is a stand-in: a graph
window holding the focus, with no fields, whose arrow changes its pixels
when FAKE_ARROW_ACTS is set."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REDUCE = os.path.join(HERE, "..", "reduce_script.py")

FAKE = r'''#!/usr/bin/env python3
import os, sys
acts = os.environ.get("FAKE_ARROW_ACTS") == "1"
last = ""
for line in sys.stdin:
    line = line.strip()
    if line.startswith("dump controls"):
        print("screen 528 320 0000000000000001")
        print("window frame 0 0 527 319 plain ")
        print("changed 4 71 523 174" if acts and last == "key 607" else "changed none")
        print("focus 0 VFieldGraphWindow 4 70 523 174 view -")
        print("fields 0 0")
    if line and not line.startswith("tick") and not line.startswith("dump"):
        last = line
print("end snapshots=0 errors=0 watchdog=0")
'''

SCRIPT = """# typing:VFieldGraphWindow:nofield: a window without fields ignores its keys: the marker and the key after it change nothing (the focus: VFieldGraphWindow 0)
# qvprobe screen --landscape NAME
launch WORKSHF
tick 2
down 250 34
up 250 34
dump controls 9282
type 9282
dump controls 9282
key 607
tick 2
dump controls 9282
key 13
tick 2
dump controls 9282
"""


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        probe = os.path.join(tmp, "probe")
        with open(probe, "w") as f:
            f.write(FAKE)
        os.chmod(probe, 0o755)
        script = os.path.join(tmp, "typing.screen")
        with open(script, "w", encoding="utf-8") as f:
            f.write(SCRIPT)
        for name, acts, want_status, want_first in (("the arrow changes nothing", "0", 0, ["launch WORKSHF",
                                                                                        "dump controls 9282"]),
                                                    ("the arrow pans", "1", 1, None)):
            done = subprocess.run([sys.executable, REDUCE, "--probe", probe, script], capture_output=True,
                                  text=True, timeout=120, env=dict(os.environ, FAKE_ARROW_ACTS=acts))
            lines = done.stdout.splitlines()
            ok = done.returncode == want_status and (want_first is None or lines[:2] == want_first)
            ok = ok and (want_first is not None or "does not fail" in done.stderr)
            print(f"{'ok' if ok else 'FAIL'} {name}: status {done.returncode}")
            if not ok:
                print(done.stdout, done.stderr)
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
