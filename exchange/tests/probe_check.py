"""Shared by the exchange layer's probe scripts: running qvprobe and
counting the checks that fail."""
import subprocess


class ProbeCheck:
    def __init__(self, probe):
        self.probe_path = probe
        self.failures = 0

    def check(self, what, got, expected):
        if got != expected:
            self.failures += 1
            print("FAIL %s: got %r, expected %r" % (what, got, expected))

    def probe(self, *args, stdin=None, env=None):
        run = subprocess.run([self.probe_path] + list(args), input=stdin, capture_output=True, text=True, env=env)
        return run.stdout
