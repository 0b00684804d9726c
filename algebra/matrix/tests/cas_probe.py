"""Runs entries through `qvprobe cas` for the reference scripts of this
folder: one result line per entry line."""
import subprocess


def run(probe, lines, options=()):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, "cas", *options], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").splitlines()
    if len(out) != len(lines):
        raise SystemExit("expected %d results, got %d" % (len(lines), len(out)))
    return out
