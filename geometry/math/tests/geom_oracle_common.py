"""What the geometry oracles share: running `qvprobe geom` over lines,
reading the words of a result line, and counting checks and failures."""
import subprocess


def run(probe, lines):
    """The probe's output, one line for each input line."""
    out = subprocess.run([probe, "geom"], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), "probe printed %d lines for %d" % (len(out), len(lines))
    return out


def fields(line):
    """NAME=VALUE words of a result line as a dict."""
    result = {}
    for word in line.split(" "):
        name, _, value = word.partition("=")
        result[name] = value
    return result


class Checks:
    def __init__(self):
        self.failures = []
        self.count = 0

    def __call__(self, ok, what):
        self.count += 1
        if not ok:
            self.failures.append(what)

    def report(self):
        for f in self.failures[:20]:
            print(f)
        if self.failures:
            print("%d failures of %d" % (len(self.failures), self.count))
            return 1
        print("ok: %d results checked" % self.count)
        return 0

