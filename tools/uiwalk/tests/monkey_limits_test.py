#!/usr/bin/env python3
"""The exerciser's own failures that no crash shows: a run that passes its
time limit (each line answered, but slowly) and a calculator that stops
reading lines with status 0 in the middle of a run are failures with their
replay scripts; a run of the same probe that keeps up, or that ends at
the run's closing, passes. And a
replay script written from a state file is reduced from that state. The
probe is a stand-in program speaking `qvprobe screen --follow`'s protocol."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MONKEY = os.path.join(HERE, "..", "monkey.py")
REDUCE = os.path.join(HERE, "..", "reduce_script.py")

# A follow-mode probe: `ready` before each line, an icon-menu-free screen
# for `dump controls`; FAKE_DELAY seconds a line, FAKE_END_AFTER lines read
# before it ends with status 0; started on a state file (--start), it ends
# by a signal at a line "crash".
FAKE = r'''#!/usr/bin/env python3
import os, signal, sys, time
delay = float(os.environ.get("FAKE_DELAY", "0"))
started = "--start" in sys.argv
end_after = int(os.environ.get("FAKE_END_AFTER", "0"))
end_on = os.environ.get("FAKE_END_ON")
# The run's closing begins with an Escape that no dump comes before (an
# event's own keys follow the dump that chose them).
end_at_closing = os.environ.get("FAKE_END_AT_CLOSING")
read = 0
last = ""
def ready():
    sys.stdout.write("ready\n"); sys.stdout.flush()
ready()
for line in sys.stdin:
    read += 1
    if (end_after and read > end_after) or line.strip() == end_on:
        sys.exit(0)
    if end_at_closing and line.strip() == "key 27" and not last.startswith("dump"):
        sys.exit(0)
    last = line
    if started and line.strip() == "crash":
        os.kill(os.getpid(), signal.SIGSEGV)
    time.sleep(delay)
    if line.startswith("dump controls"):
        print("screen 320 528 0000000000000001")
        print("window frame 0 0 319 527 plain ")
        print("control 5 button 10 10 40 30 - OK")
    ready()
print("end snapshots=0 errors=0 watchdog=0")
'''


def run(probe, out, env, *extra):
    done = subprocess.run([sys.executable, MONKEY, "--probe", probe, "--apps", "MAIN", "--events", "40",
                           "--jobs", "1", "--typing-share", "0", "--out", out] + list(extra),
                          capture_output=True, text=True, env=env, timeout=120)
    return done.returncode, done.stdout + done.stderr


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        probe = os.path.join(tmp, "probe")
        with open(probe, "w") as f:
            f.write(FAKE)
        os.chmod(probe, 0o755)
        cases = [
            ("keeps up", {}, [], 0, None),
            ("slow", {"FAKE_DELAY": "0.05"}, ["--run-timeout", "1"], 1, "slow: the run passed its time limit"),
            ("ended", {"FAKE_END_AFTER": "12"}, [], 1, "ended: the calculator stopped reading lines"),
            # A calculator that ends by itself once the events are fed (at
            # the closing's first Escape) fails; one that ends as the
            # closing asks it to passes.
            ("ends itself at the closing", {"FAKE_END_AT_CLOSING": "1"}, [], 1, "ended: the calculator stopped"),
            ("ends at the close", {"FAKE_END_ON": "close"}, [], 0, None),
        ]
        for name, extra_env, args, want_status, want_text in cases:
            out = os.path.join(tmp, name.replace(" ", "_"))
            env = dict(os.environ, **extra_env)
            status, text = run(probe, out, env, *args)
            replay = os.path.join(out, "monkey-MAIN-1.screen")
            ok = status == want_status
            if want_text is not None:
                ok = ok and want_text in text and os.path.exists(replay)
                if ok:
                    with open(replay, encoding="utf-8") as f:
                        script = f.read()
                    ok = script.startswith("# " + want_text.split(":")[0]) and "launch MAIN" in script
            print(f"{'ok' if ok else 'FAIL'} {name}: status {status}")
            if not ok:
                print(text)
                failed += 1
        # A script the exerciser wrote from a state file: the reducer runs it
        # from that state and keeps the lines the crash needs.
        script = os.path.join(tmp, "crash.screen")
        state = os.path.join(tmp, "lived_in.qvz")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f"# ended by signal 11\n# qvprobe screen --start {state} {script}\n"
                    "launch MAIN\ntick 2\ntype 1\ncrash\nkey 13\n")
        done = subprocess.run([sys.executable, REDUCE, "--probe", probe, script], capture_output=True, text=True,
                              timeout=120)
        ok = done.returncode == 0 and done.stdout.split() == ["launch", "MAIN", "crash"]
        print(f"{'ok' if ok else 'FAIL'} reduced from the state: {done.stdout.strip()!r}")
        if not ok:
            print(done.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
