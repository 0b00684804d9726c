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


class Answers:
    """Reference answers kept beside the script that computes them.

    The cases are drawn from fixed seeds, so the same inputs come back on
    every run; sympy's answer to an input is computed once and kept in a JSON
    file (key: the probe line, value: the answer as lists and floats). A run
    looks an input up first and computes only what the file lacks; with
    QV_ORACLE_KEEP_ANSWERS=1 it writes the file again with the new answers (do
    that after changing how an answer is computed, with the file deleted)."""

    def __init__(self, path):
        import json
        import os
        self.path = path
        self.added = 0
        self.answers = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.answers = json.load(f)

    def get(self, key, compute):
        if key not in self.answers:
            self.answers[key] = compute()
            self.added += 1
        return self.answers[key]

    def close(self):
        import json
        import os
        if self.added and os.environ.get("QV_ORACLE_KEEP_ANSWERS") == "1":
            temp = self.path + ".new"
            with open(temp, "w", encoding="utf-8") as f:
                json.dump(self.answers, f, sort_keys=True, indent=0)
                f.write("\n")
            os.replace(temp, self.path)
        elif self.added:
            print("%d answers computed that %s does not keep" % (self.added, os.path.basename(self.path)))
