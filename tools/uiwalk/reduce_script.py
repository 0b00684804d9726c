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


def typing_fault(out, marker, dumps, placement):
    """The typing judge's first finding on the last check of a run's output
    (its last `dumps` screens: before the marker, after it and, for a
    window without fields, after the arrow and EXE that followed), numbers
    left out, or None."""
    screens = screen_runs.parse_screens(out)
    if len(screens) < dumps:
        return None
    before, typed = screens[-dumps], screens[-dumps + 1]
    # The exerciser gives EXE only when the arrow before it changed nothing:
    # a reduction in which the arrow acts no longer shows its finding.
    if any(s.changed is not None for s in screens[-dumps + 2:-1]):
        return None
    entered = screens[-1] if dumps > 2 else None
    findings = judges.judge_typing(before, typed, entered, marker, placement=placement, then_arrow=dumps > 3)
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
    # A reach finding is the reach judge's on the check's first dump, the
    # script's last `dump controls M`.
    reach = text[0][2:].split(": ")[0] if text and text[0].startswith("# reach:") else None
    if reach is not None:
        tail = max((i for i, line in enumerate(lines) if len(line.split()) == 3 and line.split()[:2] == ["dump", "controls"]
                    and line.split()[2] != "-"), default=None)
        if tail is None:
            print("the script holds no reach check", file=sys.stderr)
            return 1
    # The typing check's lines stay: the reduction drops lines before them.
    # They run to its last `dump controls M` (the keys a window without
    # fields was given after the marker among them); the exerciser's closing
    # answers after them are left out, so that its last dumps are the check's.
    kept = lines[tail:] if tail is not None else []
    lines = lines[:tail] if tail is not None else lines
    marker = kept[0].split()[2] if kept else None
    if reach is not None:
        kept = kept[:1]
    while kept and kept[-1] != kept[0]:
        kept.pop()
    dumps = kept.count(kept[0]) if kept else 0
    # A marker before the field's own text is judged as the exerciser judged
    # it: its finding named the placement.
    placement = "lands before the text" in text[0]

    def failure(candidate):
        body = [line for event in candidate for line in event] + kept
        status, out, err = screen_runs.run_screen(args.probe, body, landscape=args.landscape, env=env, timeout=120,
                                                  start=args.start)
        if reach is not None:
            screens = screen_runs.parse_screens(out)
            return reach if screens and reach in (key for key, _ in judges.judge_reach(screens[-1])) else None
        if marker is not None:
            return typing_fault(out, marker, dumps, placement)
        why = monkey.failure_of(status, out, err)
        return why.split(":")[0] if why else None

    # Events are dropped whole: a pen stroke from its press to its release
    # (a press left without its release is a path no user makes).
    events = []
    for line in lines:
        if events and events[-1][0].startswith("down ") and not events[-1][-1].startswith("up "):
            events[-1].append(line)
        else:
            events.append([line])
    wanted = failure(events)
    if wanted is None:
        print("the script does not fail", file=sys.stderr)
        return 1
    chunk = max(1, len(events) // 2)
    while chunk >= 1:
        i = 1  # the launch line stays
        while i < len(events):
            candidate = events[:i] + events[i + chunk:]
            if failure(candidate) == wanted:
                events = candidate
            else:
                i += chunk
        chunk //= 2
    lines = [line for event in events for line in event]
    print("\n".join(lines + kept))
    return 0


if __name__ == "__main__":
    sys.exit(main())
