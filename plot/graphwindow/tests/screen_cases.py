"""Several screen scripts run by one `qvprobe screen --cases`, for the graph
window's oracle scripts: each case runs in a child forked from the set-up
calculator, and neighbours with the same shared lines in children forked
from one run of them, so each prints what a probe run of its own would."""
import subprocess
import sys
import tempfile

# The lines that end a case of `qvprobe screen --cases` and the lines it
# shares with the cases next to it.
CASE_END, SHARED_END = "--- case", "--- shared"


def run_cases(probe, scripts, options=(), encoding=None):
    """The output lines of each script, given as (shared lines, own lines):
    its shared lines' output and then its own, up to and with its "end
    snapshots=" line. options go before the script (--home DIR); with an
    encoding the output is decoded with it, else as text with bad bytes
    replaced."""
    text = "".join(("\n".join(shared) + "\n" + SHARED_END + "\n" if shared else "") + "\n".join(own) + "\n" +
                   CASE_END + "\n" for shared, own in scripts)
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run([probe, "screen", "--cases", *options, "-", out], input=text.encode("utf-8"),
                                capture_output=True, timeout=1200)
    stdout = result.stdout.decode(encoding) if encoding else result.stdout.decode("utf-8", "replace")
    outputs, current = [], []
    for line in stdout.splitlines():
        current.append(line)
        if line.startswith("end snapshots="):
            outputs.append(current)
            current = []
    if len(outputs) != len(scripts) or current:
        sys.exit("qvprobe screen --cases: %d outputs for %d cases (exit %d)\n%s" % (
            len(outputs), len(scripts), result.returncode, result.stderr.decode("utf-8", "replace")[-2000:]))
    return outputs
