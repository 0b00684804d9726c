#!/usr/bin/env python3
"""Shortens a failing screen script (one the exerciser wrote out): drops
lines, chunks first and then one at a time, as long as the run still fails
the same way (the same exit status, or a sanitizer report of the same kind),
and prints the shortest script found.

    reduce_script.py --probe build-asan/tools/qvprobe/qvprobe FILE [--landscape] [--start STATE]

A script the exerciser wrote from a state file (its second comment line
names the options: `--landscape`, `--start STATE`) is run from that state:
--start gives it (and --landscape the orientation) when the script is
reduced; options left out are read from that comment line.

A script that failed the typing oracle (its first comment line `# typing:
...`) ends with the marker's `dump controls M`, `type M`, `dump controls M`:
those lines stay, and a shorter script fails the same way when the typing
judge finds the same fault in them (its words, numbers aside).
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import judges  # noqa: E402
import monkey  # noqa: E402
import screen_runs  # noqa: E402


def typing_tail(lines):
    """Where the typing oracle's last check starts (its `dump controls M`
    before `type M`), or None."""
    for i in range(len(lines) - 3, -1, -1):
        parts = lines[i].split()
        if parts[:2] == ["dump", "controls"] and len(parts) == 3 and lines[i + 1] == f"type {parts[2]}" \
                and lines[i + 2] == lines[i]:
            return i
    return None


def typing_fault(out, marker):
    """The typing judge's first finding on the last check of a run's output,
    numbers left out, or None."""
    screens = screen_runs.parse_screens(out)
    if len(screens) < 2:
        return None
    findings = judges.judge_typing(screens[-2], screens[-1], None, marker, placement=False)
    return re.sub(r"\d+", "#", findings[0][1]) if findings else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--landscape", action="store_true")
    parser.add_argument("--start", help="the state file the script runs from (default: the one its header names)")
    parser.add_argument("script")
    args = parser.parse_args()
    with open(args.script, encoding="utf-8") as f:
        text = f.read().splitlines()
    lines = [line for line in text if line.strip() and not line.startswith("#")]
    # The exerciser's header: "# qvprobe screen [--landscape] [--start STATE] NAME".
    header = next((line.split()[3:] for line in text if line.startswith("# qvprobe screen")), [])
    if "--landscape" in header:
        args.landscape = True
    if args.start is None and "--start" in header and header.index("--start") + 1 < len(header):
        args.start = header[header.index("--start") + 1]
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1")

    typing = any(line.startswith("# typing:") for line in text[:1])
    tail = typing_tail(lines) if typing else None
    if typing and tail is None:
        print("the script holds no typing check", file=sys.stderr)
        return 1
    # The typing check's lines stay: the reduction drops lines before them.
    kept = lines[tail:] if tail is not None else []
    lines = lines[:tail] if tail is not None else lines
    marker = kept[0].split()[2] if kept else None

    def failure(candidate):
        # Only the typing check's own lines: the answers the exerciser gave
        # after it are left out, so that its last dumps are the check's.
        body = candidate + kept[:3]
        status, out, err = screen_runs.run_screen(args.probe, body, landscape=args.landscape, env=env, timeout=120,
                                                  start=args.start)
        if marker is not None:
            return typing_fault(out, marker)
        why = monkey.failure_of(status, out, err)
        return why.split(":")[0] if why else None

    wanted = failure(lines)
    if wanted is None:
        print("the script does not fail", file=sys.stderr)
        return 1
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        i = 1  # the launch line stays
        while i < len(lines):
            candidate = lines[:i] + lines[i + chunk:]
            if failure(candidate) == wanted:
                lines = candidate
            else:
                i += chunk
        chunk //= 2
    print("\n".join(lines + kept[:3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
