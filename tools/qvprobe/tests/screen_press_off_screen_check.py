"""A pen press outside the LCD reaches no window and leaves the focus where
it was: a `signal` line after it goes to the focused window (no "no focus"
error) and the run ends instead of running on for ever, in both
orientations."""
import os
import subprocess
import sys
import tempfile

SCRIPT = ["launch MAIN", "down 100 600", "up 100 600", "signal 1002", "dump"]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            try:
                run = subprocess.run([qvprobe, "screen"] + options, input="\n".join(SCRIPT) + "\n",
                                     capture_output=True, text=True, cwd=work, timeout=30)
            except subprocess.TimeoutExpired:
                failures.append("%s: the run did not end" % options)
                continue
            lines = run.stdout.splitlines()
            if any("no focus" in l for l in lines) or not any(l.startswith("end ") for l in lines):
                failures.append("%s: the signal found no focus or the run did not end\n%s" % (options, run.stdout))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
