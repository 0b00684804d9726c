"""Verdicts on whole batches of `qvprobe bcd` lines, kept in a file beside the script.

The differential scripts send each operation's random cases to the probe in
one batch and judge every printed line against decimal or mpmath. With tens
of thousands of cases per operation the expected values would fill
megabytes, so the verdict on the whole batch is kept instead, under digests
of the input lines and of the probe's output: any other output misses the
file and is judged afresh.
"""
import hashlib
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from kept_answers import KeptAnswers  # noqa: E402


def digest(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def batch_verdict(kept, name, lines, out, judge):
    """(key, verdict) of one batch: the kept verdict when the file has the
    key, else judge(), which returns [number of failures, lines to print]."""
    key = "%s in:%s out:%s" % (name, digest(lines), digest(out))
    return key, kept[key] if key in kept else judge()


def run_batches(script, run_op, jobs):
    """Runs run_op(job + (kept verdicts,)) for every job in 4 processes,
    prints the verdicts in the order of the jobs and returns the number of
    failures. run_op returns batch_verdict's pair."""
    answers = KeptAnswers.beside(script)
    with multiprocessing.Pool(4) as pool:
        verdicts = pool.map(run_op, [job + (answers.answers,) for job in jobs])
    failures = 0
    for key, verdict in verdicts:
        count, printed = answers.get(key, lambda: verdict)
        failures += count
        print("\n".join(printed))
    answers.close()
    return failures
