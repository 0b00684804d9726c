#!/usr/bin/env python3
"""The random-input exerciser ("monkey"): seeded random pen taps, drags and
keys inside every application in turn, with its menus and dialogs.

Each run of a seed starts one application and feeds it EVENTS random events
drawn from the seed: taps anywhere on the screen, taps at the centre of a
control (the main window's controls and menu bar, read once from `dump
controls`), drags, menu commands opened through the menus by the pen, keys
(digits, letters, operators, the arrows, Enter, Escape, the soft keys) and
ticks of the timer. A run fails when the probe ends by a signal or with an
unexpected status, prints a sanitizer report, or its watchdog fires (a
hang) even when the run is repeated with a close and Enter at its end (a
question left open, or asked by the closing, is answered so); the failing
seed's script is written to OUTDIR as a replayable
`qvprobe screen` script (`qvprobe screen OUTDIR/monkey-APP-SEED.screen`).
The campaign stops at the first failure.

    monkey.py --probe build-asan/tools/qvprobe/qvprobe [--apps GEOM,STAT]
              [--events 200] [--seeds 1] [--first-seed 1] [--jobs 4]
              [--landscape] [--out DIR]
"""

import argparse
import os
import random
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_runs  # noqa: E402
from screen_runs import APPLICATIONS, KEY_ENTER, KEY_ESCAPE, PRESSED_KINDS  # noqa: E402

# Calculator keys the monkey presses: digits, letters and operators as typed,
# Enter, Escape, Backspace, the arrows and the soft keys of the keyboard.
TYPED = "0123456789xyzabc+-*/^()=,.{}"
KEYS = [KEY_ENTER, KEY_ESCAPE, 8, 127, 600, 601, 602, 603, 606, 607, 608, 609]

# The sanitizers' words for a report.
REPORT_WORDS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer",
                "AddressSanitizer:DEADLYSIGNAL")

# Ticks longer than this leave an animation running, not the input.
MAX_TICKS = 8

# A run may end waiting for an answer: a question left open by its last
# events, or one its closing asks ("Save changes?"). It runs again with
# these lines at its end, a close asked for and Enter answering; only a run
# that still waits has hung.
ANSWER_LINES = ["close", f"key {KEY_ENTER}", f"key {KEY_ENTER}"]


def event_lines(rng, width, height, controls, commands):
    """One random event as script lines."""
    roll = rng.random()
    if roll < 0.30:
        x, y = rng.randrange(width), rng.randrange(height)
        return [f"down {x} {y}", f"up {x} {y}"]
    if roll < 0.50 and controls:
        c = rng.choice(controls)
        x, y = (c[0] + c[2]) // 2, (c[1] + c[3]) // 2
        return [f"down {x} {y}", f"up {x} {y}"]
    if roll < 0.60:
        x, y = rng.randrange(width), rng.randrange(height)
        lines = [f"down {x} {y}"]
        for _ in range(rng.randint(1, 4)):
            x = min(width - 1, max(0, x + rng.randint(-60, 60)))
            y = min(height - 1, max(0, y + rng.randint(-60, 60)))
            lines.append(f"move {x} {y}")
        return lines + [f"up {x} {y}"]
    if roll < 0.70 and commands:
        return [f"click {rng.choice(commands)}"]
    if roll < 0.85:
        return [f"type {rng.choice(TYPED)}"]
    if roll < 0.95:
        return [f"key {rng.choice(KEYS)}"]
    return [f"tick {rng.randint(1, MAX_TICKS)}"]


def seed_script(app, seed, events, width, height, controls, commands):
    rng = random.Random(f"{app}:{seed}")
    lines = [f"# monkey {app} seed {seed}, {events} events", f"launch {app}", "tick 2"]
    for _ in range(events):
        lines += event_lines(rng, width, height, controls, commands)
    return lines + ["tick 4"]


def targets(probe, app, landscape, wrapper, env):
    """The controls' rectangles and the enabled menu commands of the
    application's main window."""
    _, out, _ = screen_runs.run_screen(probe, ["launch " + app, "tick 2", "dump controls"], landscape=landscape,
                                       wrapper=wrapper, env=env)
    screens = screen_runs.parse_screens(out)
    if not screens:
        return (528, 320) if landscape else (320, 528), [], []
    s = screens[-1]
    controls = [(c.left, c.top, c.right, c.bottom) for c in s.controls if c.kind in PRESSED_KINDS]
    commands = [ident for ident, enabled, _, _ in s.menu if enabled]
    return (s.width, s.height), controls, commands


def failure_of(status, out, err):
    """Why a run failed, or None."""
    if any(word in err for word in REPORT_WORDS):
        first = next(line for line in err.splitlines() if any(word in line for word in REPORT_WORDS))
        return "sanitizer: " + first.strip()
    if status == -1:
        return "hang: the run did not end"
    if screen_runs.watchdog_fired(out):
        return "watchdog: the run did not end"
    if status < 0 or status >= 128:
        return f"ended by signal {status if status < 0 else status - 128}"
    if status not in (0, 1):
        return f"exit status {status}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--apps", default=",".join(APPLICATIONS))
    parser.add_argument("--events", type=int, default=200, help="events a seed")
    parser.add_argument("--seeds", type=int, default=1, help="seeds an application")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--landscape", action="store_true")
    parser.add_argument("--out", default=".")
    parser.add_argument("--timeout", type=int, default=600, help="seconds a run may take")
    args = parser.parse_args()
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    apps = args.apps.split(",")
    found = {app: targets(args.probe, app, args.landscape, (), env) for app in apps}
    runs = [(app, seed) for seed in range(args.first_seed, args.first_seed + args.seeds) for app in apps]
    stop = threading.Event()
    failures = []
    counts = {"runs": 0, "events": 0}
    lock = threading.Lock()

    def one(run):
        if stop.is_set():
            return
        app, seed = run
        (width, height), controls, commands = found[app]
        lines = seed_script(app, seed, args.events, width, height, controls, commands)
        status, out, err = screen_runs.run_screen(args.probe, lines, landscape=args.landscape,
                                                  timeout=args.timeout, env=env)
        why = failure_of(status, out, err)
        if why is not None and why.startswith("watchdog"):
            lines = lines + ANSWER_LINES
            status, out, err = screen_runs.run_screen(args.probe, lines, landscape=args.landscape,
                                                      timeout=args.timeout, env=env)
            why = failure_of(status, out, err)
        with lock:
            counts["runs"] += 1
            counts["events"] += args.events
            if why is None:
                return
            stop.set()
            os.makedirs(args.out, exist_ok=True)
            name = os.path.join(args.out, f"monkey-{app}-{seed}{'-landscape' if args.landscape else ''}.screen")
            with open(name, "w", encoding="utf-8") as f:
                f.write(f"# {why}\n# qvprobe screen{' --landscape' if args.landscape else ''} {name}\n")
                f.write("\n".join(lines) + "\n")
            failures.append((app, seed, why, name, err[-4000:]))

    with ThreadPoolExecutor(max_workers=max(1, min(args.jobs, 4))) as pool:
        list(pool.map(one, runs))
    orientation = "landscape" if args.landscape else "portrait"
    print(f"monkey: {len(apps)} applications ({orientation}), {counts['runs']} seeds run, "
          f"{counts['events']} events, {len(failures)} failures")
    for app, seed, why, name, err in failures:
        print(f"FAIL {app} seed {seed}: {why}\n  replay: {name}\n{err}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
