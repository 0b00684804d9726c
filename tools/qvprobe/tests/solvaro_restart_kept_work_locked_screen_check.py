"""Solvaro 2 started again while its last window still goes down, from the
lived-in state in both orientations: with every variable of main locked in
the Variable Manager (All > Select All, Edit > Lock) the kept work cannot
be saved as Solvaro 2 closes, so starting it again asks first (WARNING!,
"Cannot save changes"); after OK the new window shows the work kept
before (2·x+3=17, 2·x=14) and the calculator goes on (the new window took
the old one's rows, whose windows went down with it, and crashed).
Usage: solvaro_restart_kept_work_locked_screen_check.py QVPROBE LIVED_IN_STATE"""
import subprocess
import sys

SCRIPT = ["launch SOLV2", "click 1904", "click 2708", "click 2703", "launch SOLV2", "tick 2",
          "dump", "click 1002", "tick 3", "dump"]
WANTED = ["text Locked or Protected*", "solvaro rows=3 zones=1 focus=2", "line 0 0 2·x+3=17", "line 1 3 2·x=14"]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        # The run ends on the same question, asked again as the harness
        # closes the calculator: its status is not looked at, a crash is.
        run = subprocess.run([qvprobe, "screen"] + flags + ["--start", lived], input="\n".join(SCRIPT) + "\n",
                             capture_output=True, text=True, timeout=120)
        lines = run.stdout.splitlines()
        if run.returncode < 0:
            failures.append("%s: ended by signal %d" % (orientation, -run.returncode))
        at = 0
        for want in WANTED:
            while at < len(lines) and not (lines[at] == want or (want.endswith("*") and lines[at].startswith(want[:-1]))):
                at += 1
            if at == len(lines):
                failures.append("%s: no %r after the earlier lines" % (orientation, want))
                break
            at += 1
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
