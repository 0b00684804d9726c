#!/usr/bin/python3
"""The setup, folder and communication commands end to end: programs run
through `qvprobe prog`, Main lines through `qvprobe cas`, and the
Communication application's selection dialog through `qvprobe screen`,
each script with the lines it must print.

Usage: command_groups_probe.py QVPROBE
"""
import subprocess
import sys

PROG = [
    ("store main s 0 SetFix 2\\x0dSetRadian\\x0dSetStatWinAuto Off\\x0dSetDecimal", "status=0 pos=0"),
    ("run main s", "status=106 line=0 folder=main name=s"),
    ("setup 0", "setup 0=1"),
    ("setup 1", "setup 1=2"),
    ("setup 2", "setup 2=1"),
    ("setup 24", "setup 24=1"),
    ("setup 4", "setup 4=1"),
    ("store main t 0 SetFix 10", "status=0 pos=0"),
    ("run main t", "status=2 line=1 folder=main name=t"),
    ("store main u 0 5\u21d2x\\x0dSend x", "status=0 pos=0"),
    ("run main u", "status=10 line=2 folder=main name=u"),
    ("store main v 0 SetTVariable list3", "status=0 pos=0"),
    ("run main v", "status=106 line=0 folder=main name=v"),
    ("setup 8", "setup 8=3"),
]

CAS = [
    ("NewFolder abc", "done"),
    ("NewFolder main", "ERROR:Reserved Name or System Variable"),
    ("SetFolder abc", "done"),
    ("GetFolder g:g", '"abc"'),
    ("GetType q,t:t", '"NONE"'),
    ("Define f(x)=x:GetType f,t:t", '"FUNC"'),
]

SCREEN = [
    ("launch COMMU", None),
    ("dump", "communication"),
    ("link", None),
    ("dump", "link mode=2 heading=Data Folder List\n[ ] main"),
    ("signal 3612", None),
    ("dump", "link mode=2 heading=Data Folder List\n[x] main"),
    ("signal 1003", None),
]


def run(probe, command, script):
    text = "".join(line + "\n" for line, _ in script)
    out = subprocess.run([probe, command], input=text.encode("utf-8"), stdout=subprocess.PIPE, check=True, timeout=120)
    return out.stdout.decode("utf-8").splitlines()


def main():
    probe = sys.argv[1]
    failures = 0
    for command, script in (("prog", PROG), ("cas", CAS), ("screen", SCREEN)):
        expected = []
        for _, out in script:
            if out is not None:
                expected.extend(out.split("\n"))
        if command == "screen":
            expected.append("end snapshots=0 errors=0 watchdog=0")
        got = run(probe, command, script)
        if got != expected:
            failures += 1
            print("qvprobe %s printed:\n%s\nexpected:\n%s" % (command, "\n".join(got), "\n".join(expected)))
    passed = 3 - failures
    print("%d passed, %d failed" % (passed, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
