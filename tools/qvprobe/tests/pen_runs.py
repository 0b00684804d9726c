"""What the pen-driven screen checks share: a tap's lines, and a script run
that ends with what the screen shows (its `dump controls` and `dump`)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "uiwalk"))
import screen_runs  # noqa: E402


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y)]


def last_screen(probe, lines, landscape=False, state=None, judged=False):
    """Runs the script lines, then lets the screen settle and dumps it: the
    last `dump controls` screen and the whole output. A run that fails or
    dumps nothing ends the check. Judged, the last dump is the one the
    judges read (`dump controls -`, with the views that run past their
    area)."""
    args = [probe, "screen"] + (["--landscape"] if landscape else []) + (["--state", state] if state else []) + ["-"]
    final = "dump controls -" if judged else "dump controls"
    done = subprocess.run(args, input="\n".join(lines + ["tick 4", final, "dump"]) + "\n",
                          capture_output=True, text=True, timeout=60, errors="replace")
    screens = screen_runs.parse_screens(done.stdout)
    if done.returncode != 0 or not screens:
        raise SystemExit("%s: status %d\n%s%s" % (lines, done.returncode, done.stdout, done.stderr))
    return screens[-1], done.stdout


def run_in_both_orientations(check):
    """A check's main: check(probe, where, landscape, failures) runs in
    portrait, then in landscape, in a scratch folder; the failures it adds
    end the run with their text, none prints ok."""
    import tempfile
    probe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        for where, landscape in (("portrait", False), ("landscape", True)):
            check(probe, where, landscape, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")
