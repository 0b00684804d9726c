#!/usr/bin/env python3
"""The random-input exerciser ("monkey"): seeded random pen taps, drags and
keys inside every application in turn, with its menus and dialogs.

Each run of a seed starts one application (on the state file --start, a
lived-in state made by lived_in_states.py, else on a fresh calculator) and
feeds it EVENTS random events drawn from the seed, one at a time through
`qvprobe screen --follow`: before each event it reads `dump controls`, so
that the event is chosen by what is in front. Events are taps anywhere on
the screen, taps at the centre of a control the front window shows, drags,
the front window's menu commands (opened through its menus by the pen),
keys (digits, letters, operators, the arrows, Enter, Escape, the soft keys),
F2 (the icon menu) and ticks of the timer; pen paths the sweep's taps never
make: a press beside the LCD dragged into it, a release outside the screen,
a press on a control (a menu bar's title or its x among them) dragged off
it; while a message box is in front, Enter, Escape or a tap on one of its
buttons answers it most of the time, and now and then F2 or another
application started answers it instead. When the application has closed
(the icon menu in front) it is started again.

An event reaches the application when no message box is in front as it is
fed and the probe takes it (a menu command not refused with "no such
object"); the closing line gives that share (--min-reach: the least share
the run passes with).

After a share of the events (--typing-share), and after every pen path the
sweep never makes, the judges of the control sweep (judges.py) are the
oracle: the reach judge on what is shown; with a
dialog in front, now and then the dialog judge (Enters counted against its
focus ring, or Escape closing it alone); else the typing judge: a marker
typed must land in the field the window shows focused, at its caret and in
view, or open a box, and not before the field's text unless the run itself
moved the caret in that field (an arrow, a pen stroke) or EXE cut the text
at a caret it moved into a field of its own; where no caret
shows, keys must not go nowhere, and a window without fields must act on
an arrow or EXE.

A run fails when the probe ends by a signal or with an unexpected status,
ends before the run's closing asks it to (with status 0 too: the
calculator ended itself or stopped reading lines), prints a sanitizer report, stops answering one line within
--timeout seconds (a hang) or the whole run within --run-timeout (a run
that slows to seconds an event), when its watchdog fires once a close and
Enter have answered what its last events left open, or when a typed marker
is lost; the failing seed's lines are written to OUTDIR as a replayable
`qvprobe screen` script (`qvprobe screen OUTDIR/monkey-APP-SEED.screen`).
The campaign stops at the first failure.

    monkey.py --probe build-asan/tools/qvprobe/qvprobe [--apps GEOM,STAT]
              [--events 200] [--seeds 1] [--first-seed 1] [--jobs 4]
              [--orientation portrait|landscape|both] [--start STATE] [--out DIR]
              [--timeout 600] [--run-timeout 1800] [--typing-share 0.1]
"""

import argparse
import os
import random
import select
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import control_sweep  # noqa: E402
import judges  # noqa: E402
import lived_in_states  # noqa: E402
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

# Keys that move the caret in a field (Backspace and Delete, the soft keys
# and arrows): after them a marker before a field's text may be the run's
# own doing.
CARET_KEYS = set(KEYS) - {KEY_ENTER, KEY_ESCAPE}

# The kinds of typing finding, by the words of their detail, as the last
# part of their key in known_noops.tsv (typing:CLASS:TAG); a marker landing
# in the wrong place is `lands`.
TYPING_TAGS = [("go nowhere", "nowhere"), ("holds the keys", "keyholder"), ("holds the pen down", "pendown"),
               ("without fields", "nofield"), ("the help box", "shown")]

# The arrows: up, down, left, right.
ARROWS = [606, 607, 608, 609]

# A point beside the LCD: this many pixels at most past its edge.
BESIDE = 40

# Of the events fed while a message box is in front and not answered, the
# share that leaves it by F2 or by starting another application.
LEAVE_BOX_SHARE = 0.3

# Of the events fed while a message box is in front, the share that answers
# it (Enter, Escape or one of its buttons).
ANSWER_SHARE = 0.7

# What ends a run: what its last events left open answered, a close asked
# for, and Enter answering what the closing asks ("Save changes?"); twice,
# as a user closes again when the first close is refused with a box (the
# list editor's entry that does not commit as the application closes).
ANSWER_LINES = [f"key {KEY_ESCAPE}", "close", f"key {KEY_ENTER}", f"key {KEY_ENTER}"] * 2


class Probe:
    """A `qvprobe screen --follow` run fed one line at a time."""

    def __init__(self, args, env, timeout, run_timeout=None):
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, env=env)
        self.timeout = timeout
        # The whole run's deadline: a line may take what is left of it.
        self.run_deadline = time.monotonic() + run_timeout if run_timeout else None
        self.buffer = b""
        self.lines = []
        self.hung = False
        self.slow = False
        self.ended = False
        self.read_to_ready()

    def deadline(self):
        line = time.monotonic() + self.timeout
        if self.run_deadline is not None and self.run_deadline < line:
            return self.run_deadline
        return line

    def read_to_ready(self):
        """The lines printed until the probe next asks for a line (None once it
        has ended or stopped answering)."""
        out = []
        deadline = self.deadline()
        fd = self.proc.stdout.fileno()
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                text = line.decode(errors="replace")
                if text == "ready":
                    return out
                out.append(text)
            left = deadline - time.monotonic()
            if left <= 0:
                self.hung = True
                self.slow = self.run_deadline is not None and time.monotonic() >= self.run_deadline
                return None
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 65536)
            if not chunk:
                self.ended = True
                return None
            self.buffer += chunk

    def send(self, line):
        self.lines.append(line)
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.ended = True
            return None
        return self.read_to_ready()

    def read_to_end(self):
        """What the probe prints until it ends (a hang when it does not)."""
        deadline = self.deadline()
        fd = self.proc.stdout.fileno()
        rest = b""
        while True:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(0, left))
            if not ready:
                self.proc.kill()
                self.hung = True
                self.slow = self.run_deadline is not None and time.monotonic() >= self.run_deadline
                return rest
            chunk = os.read(fd, 65536)
            if not chunk:
                return rest
            rest += chunk

    def finish(self):
        """(exit status, output after the last line, standard error)."""
        rest = b""
        if self.hung:
            self.proc.kill()
        else:
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
            rest = self.read_to_end()
        status = self.proc.wait()
        self.err.seek(0)
        err = self.err.read().decode(errors="replace")
        self.err.close()
        out = (self.buffer + (rest or b"")).decode(errors="replace")
        return (-1 if self.hung else status), out, err


def front(screen):
    """The front window's kind ('box', 'dialog', 'frame', 'iconmenu', ...)."""
    w = screen.front_modal()
    if w is not None:
        return w.kind
    return screen.windows[0].kind if screen.windows else "frame"


def tap(x, y):
    return [f"down {x} {y}", f"up {x} {y}"]


def beside(rng, width, height):
    """A point beside the LCD: past one of its four edges."""
    x, y = rng.randrange(width), rng.randrange(height)
    edge = rng.randrange(4)
    if edge == 0:
        x = -rng.randint(1, BESIDE)
    elif edge == 1:
        x = width - 1 + rng.randint(1, BESIDE)
    elif edge == 2:
        y = -rng.randint(1, BESIDE)
    else:
        y = height - 1 + rng.randint(1, BESIDE)
    return x, y


def off_screen_path(rng, screen, controls):
    """A pen path the sweep's taps never make: a press beside the LCD
    dragged into it, a stroke released outside the screen, or a press on a
    control dragged off it (a menu bar's titles and x most often)."""
    width, height = screen.width or 320, screen.height or 528
    roll = rng.random()
    if roll < 0.35:
        x, y = beside(rng, width, height)
        to_x, to_y = rng.randrange(width), rng.randrange(height)
        return [f"down {x} {y}", f"move {(x + to_x) // 2} {(y + to_y) // 2}", f"move {to_x} {to_y}",
                f"up {to_x} {to_y}"]
    if roll < 0.6 or not controls:
        x, y = rng.randrange(width), rng.randrange(height)
        out_x, out_y = beside(rng, width, height)
        return [f"down {x} {y}", f"move {(x + out_x) // 2} {(y + out_y) // 2}", f"move {out_x} {out_y}",
                f"up {out_x} {out_y}"]
    bars = [c for c in controls if c.kind == "menu"]
    c = rng.choice(bars) if bars and rng.random() < 0.5 else rng.choice(controls)
    x, y = c.centre()
    if bars and rng.random() < 0.3:
        # The bar's empty part, between its last title and its x.
        titles = [b for b in bars if b.text != "x"]
        close = [b for b in bars if b.text == "x"]
        left = max((b.right for b in titles), default=0) + 2
        right = (close[0].left if close else width) - 2
        if left < right:
            x, y = rng.randint(left, right), (bars[0].top + bars[0].bottom) // 2
    if rng.random() < 0.5:
        # Straight down (or up) off it, into what lies below.
        to_x, to_y = x, min(height - 1, c.bottom + rng.randint(10, 120)) if c.top < height // 2 else max(
            0, c.top - rng.randint(10, 120))
    else:
        to_x, to_y = rng.randrange(width), rng.randrange(height)
    return [f"down {x} {y}", f"move {x} {y + (1 if to_y > y else -1)}", f"move {to_x} {to_y}", f"up {to_x} {to_y}"]


def judged_path(lines, screen):
    """Whether an event is a pen path the sweep never makes (a point outside
    the screen, a press on a menu bar): the typing judge follows each."""
    width, height = screen.width or 320, screen.height or 528
    points = [tuple(int(v) for v in line.split()[1:3]) for line in lines if line.startswith(("down ", "up "))]
    if any(not (0 <= x < width and 0 <= y < height) for x, y in points):
        return True
    bars = [c for c in screen.controls if c.kind == "menu"]
    return bool(points and bars and len(lines) > 2 and min(b.top for b in bars) <= points[0][1] <= max(
        b.bottom for b in bars))


def event_lines(rng, screen, apps=APPLICATIONS):
    """One random event as script lines, chosen by what is in front."""
    width, height = screen.width or 320, screen.height or 528
    controls = [c for c in screen.controls if c.kind in PRESSED_KINDS]
    commands = [ident for ident, enabled, _, _ in screen.menu if enabled]
    if front(screen) == "box":
        if rng.random() < ANSWER_SHARE:
            buttons = [c for c in controls if c.kind == "button"]
            roll = rng.random()
            if roll < 0.4:
                return [f"key {KEY_ENTER}"]
            if roll < 0.7 or not buttons:
                return [f"key {KEY_ESCAPE}"]
            return tap(*rng.choice(buttons).centre())
        if rng.random() < LEAVE_BOX_SHARE:
            # Away from the box: the icon menu (F2), or another application
            # started from it.
            return ["menu"] if rng.random() < 0.5 else [f"launch {rng.choice(apps)}", "tick 2"]
    roll = rng.random()
    if roll < 0.01:
        return ["menu"]
    if roll < 0.05:
        return off_screen_path(rng, screen, controls)
    if roll < 0.25:
        return tap(rng.randrange(width), rng.randrange(height))
    if roll < 0.50 and controls:
        return tap(*rng.choice(controls).centre())
    if roll < 0.58:
        x, y = rng.randrange(width), rng.randrange(height)
        lines = [f"down {x} {y}"]
        for _ in range(rng.randint(1, 4)):
            x = min(width - 1, max(0, x + rng.randint(-60, 60)))
            y = min(height - 1, max(0, y + rng.randint(-60, 60)))
            lines.append(f"move {x} {y}")
        return lines + [f"up {x} {y}"]
    if roll < 0.70 and commands:
        return [f"click {rng.choice(commands)}"]
    if roll < 0.84:
        return [f"type {rng.choice(TYPED)}"]
    if roll < 0.95:
        return [f"key {rng.choice(KEYS)}"]
    return [f"tick {rng.randint(1, MAX_TICKS)}"]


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


def focus_key(screen):
    """The focused field, by its id, class and top-left corner (a field
    grows to the right as it is typed into); a strip's caption by its id and
    class alone: it is centred, so it grows to both sides as it is typed
    into, and it scrolls with its strip."""
    if screen.focus is None:
        return None
    return screen.focus[:2] if "Caption" in screen.focus[1] else screen.focus[:2] + screen.focus[2][:2]


def may_move_caret(event, in_box):
    """Whether an event's lines may have put a caret somewhere the marker
    then finds it before a field's text: a pen stroke, a caret key, or a box
    answered (an error box puts the caret at the error's position in the
    field it names)."""
    return in_box or any(line.startswith(("down ", "move ")) or line in {f"key {k}" for k in CARET_KEYS}
                         for line in event)


def moved_keys(screen):
    """The keys of the focused field whose caret the run moved: where it
    shows (focus_key); its id, class, left edge and text, by which it is
    known again when its window has moved since (Main opened above it puts
    it in the frame's lower half); and its id, class, text and the caret's
    place in it, by which it is known again when it has moved both ways (a
    row built again with a wider prompt, as a type change makes it, keeps
    the caret the user left in its text)."""
    if screen.focus is None:
        return set()
    focus = screen.focus
    keys = {focus_key(screen), (focus[0], focus[1], focus[2][0], focus[3])}
    caret = screen.caret
    if caret is not None and caret[2] and caret[6] and caret[3] == focus[0] and caret[4] == focus[1]:
        keys.add((focus[0], focus[1], focus[3], caret[0] - focus[2][0], caret[1] - focus[2][1]))
    return keys


def cut_off(before, after):
    """Whether EXE cut the focused field's text at the caret into a field of
    its own that has the focus now, with the text after the caret (a
    notebook's text strip splits so, its caret at the new strip's start):
    that caret stands where the run put the one it was cut at."""
    if before.focus is None or after.focus is None or focus_key(after) == focus_key(before):
        return False
    text, whole = after.focus[3], before.focus[3]
    return after.focus[1] == before.focus[1] and bool(text) and whole is not None and whole.endswith(text)


def dump(probe, marker):
    out = probe.send(f"dump controls {marker}")
    screens = screen_runs.parse_screens("\n".join(out)) if out is not None else []
    return screens[-1] if screens else None


def dialog_check(probe, rng, after, opened):
    """The dialog judge on the dialog in front: Enters counted against its
    focus ring, or, where the last event opened it, Escape closing it alone
    (in a field whose text changed the first Escape brings its text back
    and the second closes it);
    (finding, key) or None, the key naming the dialog by its title."""
    w = after.front_modal()
    if w is None or w.kind != "dialog":
        return None
    if opened and control_sweep.has_cancel(after) and rng.random() < 0.5:
        probe.send(f"key {KEY_ESCAPE}")
        probe.send("tick 2")
        escaped = dump(probe, "-")
        if escaped is None:
            return None
        again = None
        if judges.escape_restored(after, escaped):
            probe.send(f"key {KEY_ESCAPE}")
            probe.send("tick 2")
            again = dump(probe, "-")
            if again is None:
                return None
        why = judges.judge_escape(None, after, escaped, again)
        return (why, f"dialog:escape:{w.title}") if why else None
    if control_sweep.ok_button(after) is None:
        return None
    allowed = judges.enters_allowed(after) or judges.ENTERS - 1
    screens = []
    for _ in range(min(judges.ENTERS, allowed + 1)):
        probe.send(f"key {KEY_ENTER}")
        probe.send("tick 2")
        s = dump(probe, "-")
        if s is None:
            return None
        screens.append(s)
        if judges.judge_enters(after, screens) is None:
            break
    why = judges.judge_enters(after, screens)
    return (why, f"dialog:enter:{w.title}") if why else None


def opened_by_event(before, after):
    """Whether the dialog in front after an event was opened by it: it was
    not shown before (a dialog that a box in front of it hid comes back
    when the box closes, its fields holding what was typed into them, so
    its first Escape may take that typing back)."""
    return after.front_modal() not in before.windows


def typing_check(probe, rng, moved, before):
    """The oracle after an event: the reach judge on what is shown, the
    dialog judge now and then where a dialog is in front (with no pull-down
    of its menu bar drawn: that takes the keys), else the typing
    judge (a marker typed lands where the window shows the focus, or opens
    a box; placement judged unless the run moved the caret in the focused
    field, moved the fields it did; before the screen before the last
    event); (the judge's finding, its key in
    known_noops.tsv) or None."""
    marker = str(rng.randrange(1000, 10000))
    a = dump(probe, marker)
    if a is None:
        return None
    for key, detail in judges.judge_reach(a):
        return detail, key
    if a.front_modal() is not None and a.front_modal().kind == "dialog" and not a.pulldown and rng.random() < 0.3:
        return dialog_check(probe, rng, a, opened_by_event(before, a))
    probe.send(f"type {marker}")
    t = dump(probe, marker)
    if t is None:
        return None
    entered = None
    if a.fields == 0 and judges.typing_target(a) is None:
        # A window without fields acts on its keys: an arrow after the
        # marker (a graph pans, a list steps), else EXE.
        for key in (rng.choice(ARROWS), KEY_ENTER):
            probe.send(f"key {key}")
            probe.send("tick 2")
            entered = dump(probe, marker)
            if entered is None or entered.changed is not None:
                break
    findings = judges.judge_typing(a, t, entered, marker, placement=not moved_keys(a) & moved,
                                   then_arrow=entered is not None)
    if not findings:
        if entered is not None and front(a) == "box":
            # The oracle's own EXE answered the box, as an answering event
            # does: an error box puts the caret at the error's position.
            answered = dump(probe, "-")
            if answered is not None:
                moved.update(moved_keys(answered))
        return None
    target = judges.typing_target(a)
    cls = target[1] if target else (a.focus[1] if a.focus is not None else "-")
    detail = findings[0][1]
    return detail, f"typing:{cls}:{next((tag for words, tag in TYPING_TAGS if words in detail), 'lands')}"


def run_seed(args, env, app, seed, landscape):
    """Feeds one seed's events; (lines, failure or None, counts, stderr)."""
    rng = random.Random(f"{app}:{seed}:{int(landscape)}")
    # The oracle's own draws, so that the events a seed gives stay those of
    # a run without it.
    oracle = random.Random(f"typing:{app}:{seed}:{int(landscape)}")
    command = [args.probe, "screen", "--follow"] + (["--landscape"] if landscape else [])
    if args.start:
        command += ["--start", args.start]
    probe = Probe(command + ["-"], env, args.timeout, args.run_timeout)
    counts = {"events": 0, "reached": 0, "box": 0, "refused": 0, "typed": 0, "known": 0}
    lost = None
    # The fields in which the run's own keys or pen may have moved the
    # caret (their focus lines), noted after each such event.
    moved = set()
    # The applications that may be in front: the run's own and those its
    # events started from a box since it was last started (a start refused,
    # as on a full memory, leaves the one before in front); their
    # known_noops.tsv entries judge what the oracle finds.
    current = [app]
    start = [f"launch {app}", "tick 2"] + lived_in_states.setup_lines(app, args.start)
    probe.lines.append(f"# monkey {app} seed {seed}, {args.events} events")
    for line in start:
        probe.send(line)
    while counts["events"] < args.events and not (probe.ended or probe.hung):
        out = probe.send("dump controls")
        if out is None:
            break
        screens = screen_runs.parse_screens("\n".join(out))
        if not screens:
            break
        screen = screens[-1]
        kind = front(screen)
        if kind == "iconmenu":
            for line in start:
                probe.send(line)
            current = [app]
            continue
        counts["events"] += 1
        in_box = kind == "box"
        refused = False
        event = event_lines(rng, screen)
        current += [line.split()[1] for line in event if line.startswith("launch ") and line.split()[1] not in current]
        # EXE in a field whose caret the run moved may cut its text there:
        # the field before it, to know the part cut off again.
        cut_from = dump(probe, "-") if f"key {KEY_ENTER}" in event and moved and not in_box else None
        for line in event:
            shown = probe.send(line)
            if shown is None:
                break
            refused = refused or any(s.startswith("error line=") and "no such object" in s for s in shown)
        counts["box"] += in_box
        counts["refused"] += refused
        counts["reached"] += not in_box and not refused
        if not (probe.ended or probe.hung) and may_move_caret(event, in_box):
            moved_in = dump(probe, "-")
            if moved_in is not None:
                moved.update(moved_keys(moved_in))
        if not (probe.ended or probe.hung) and cut_from is not None and moved_keys(cut_from) & moved:
            cut = dump(probe, "-")
            if cut is not None and cut_off(cut_from, cut):
                moved.update(moved_keys(cut))
        # The judges follow a share of the events, and every pen path the
        # sweep never makes.
        judged = oracle.random() < args.typing_share or (args.typing_share > 0 and judged_path(event, screen))
        if not (probe.ended or probe.hung) and judged:
            counts["typed"] += 1
            finding = typing_check(probe, oracle, moved, screen)
            if finding is not None:
                # A fault of a class known_noops.tsv lists for the exerciser
                # (window "monkey", control typing:CLASS:TAG, reach:..., or
                # dialog:enter|escape:TITLE) is counted and the run goes on;
                # another ends the run as a failure.
                detail, key = finding
                if any(control_sweep.listed(args.known_list, shown, "landscape" if landscape else "portrait",
                                            "monkey", key, lived_in_states.state_name(args.start)) or (
                        key.startswith("reach:") and listed_for_sweep(args.known_list, shown, landscape, key,
                                                                      args.start)) for shown in current):
                    counts["known"] += 1
                else:
                    lost = f"{key}: {detail}" + (f" (the run also in {', '.join(current[1:])})" if current[1:] else "")
                    break
    # A probe that stops reading lines before the run's closing asks it to
    # end has ended the calculator itself, whatever its status.
    ended_early = probe.ended
    if not (probe.ended or probe.hung):
        closing = False
        for line in ANSWER_LINES + ["tick 4"]:
            closing = closing or line == "close"
            if probe.send(line) is None:
                ended_early = not closing
                break
    slow = probe.slow
    status, out, err = probe.finish()
    why = failure_of(status, out, err)
    if slow:
        why = f"slow: the run passed its time limit of {args.run_timeout:g} s after {counts['events']} events"
    elif why is None and ended_early:
        why = (f"ended: the calculator stopped reading lines, ended by itself after {counts['events']} events "
               f"(status {status})")
    elif why is None and lost is not None:
        why = lost
    return probe.lines, why, counts, err


def listed_for_sweep(known, app, landscape, key, start):
    """Whether known_noops.tsv lists a reach finding for the sweep in any of
    the application's windows (the exerciser does not name the window)."""
    orientation = "landscape" if landscape else "portrait"
    return any(control_sweep.listed(known, app, orientation, window, key, lived_in_states.state_name(start))
               for window in {k.window for k in known})


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--apps", default=",".join(APPLICATIONS))
    parser.add_argument("--events", type=int, default=200, help="events a seed")
    parser.add_argument("--seeds", type=int, default=1, help="seeds an application")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--orientation", default="portrait", choices=["portrait", "landscape", "both"])
    parser.add_argument("--landscape", action="store_true", help="the same as --orientation landscape")
    parser.add_argument("--start", help="the state file every run starts from (default: a fresh state)")
    parser.add_argument("--min-reach", type=float, default=0,
                        help="fail when fewer of the events (a percentage) reach an application")
    parser.add_argument("--out", default=".")
    parser.add_argument("--timeout", type=float, default=600, help="seconds the probe may take over a line")
    parser.add_argument("--run-timeout", type=float, default=1800, help="seconds a whole run (a seed) may take")
    parser.add_argument("--known", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "known_noops.tsv"),
                        help="the list whose monkey entries name the typing faults known and not mended")
    parser.add_argument("--typing-share", type=float, default=0.1,
                        help="the share of events after which a typed marker is judged (0: none)")
    args = parser.parse_args()
    args.known_list = control_sweep.load_known(args.known)
    if args.landscape:
        args.orientation = "landscape"
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    apps = args.apps.split(",")
    orientations = [False, True] if args.orientation == "both" else [args.orientation == "landscape"]
    runs = [(app, seed, o) for seed in range(args.first_seed, args.first_seed + args.seeds)
            for o in orientations for app in apps]
    stop = threading.Event()
    failures = []
    totals = {"runs": 0, "events": 0, "reached": 0, "box": 0, "refused": 0, "typed": 0, "known": 0}
    by_app = {app: [0, 0] for app in apps}  # events, reached
    lock = threading.Lock()
    began = time.monotonic()

    def one(run):
        if stop.is_set():
            return
        app, seed, landscape = run
        lines, why, counts, err = run_seed(args, env, app, seed, landscape)
        with lock:
            totals["runs"] += 1
            for k, v in counts.items():
                totals[k] += v
            by_app[app][0] += counts["events"]
            by_app[app][1] += counts["reached"]
            if why is None:
                return
            stop.set()
            os.makedirs(args.out, exist_ok=True)
            name = os.path.join(args.out, f"monkey-{app}-{seed}{'-landscape' if landscape else ''}.screen")
            with open(name, "w", encoding="utf-8") as f:
                options = (" --landscape" if landscape else "") + (f" --start {args.start}" if args.start else "")
                f.write(f"# {why}\n# qvprobe screen{options} {name}\n")
                f.write("\n".join(lines) + "\n")
            failures.append((app, seed, why, name, err[-4000:]))

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(one, runs))
    events = max(1, totals["events"])
    print(f"monkey: {len(apps)} applications ({args.orientation}, "
          f"{os.path.basename(args.start) if args.start else 'fresh state'}), {totals['runs']} seeds run, "
          f"{totals['events']} events, {100 * totals['reached'] / events:.1f}% reached an application "
          f"({100 * totals['box'] / events:.1f}% fed to a message box, "
          f"{100 * totals['refused'] / events:.1f}% refused commands), {totals['typed']} typing checks "
          f"({totals['known']} listed faults), "
          f"{len(failures)} failures, "
          f"{time.monotonic() - began:.0f} s")
    least = min(by_app, key=lambda a: by_app[a][1] / max(1, by_app[a][0]))
    print(f"monkey: the least reach {100 * by_app[least][1] / max(1, by_app[least][0]):.1f}% ({least}); "
          + ", ".join(f"{a} {100 * r / max(1, e):.0f}%" for a, (e, r) in by_app.items()))
    for app, seed, why, name, err in failures:
        print(f"FAIL {app} seed {seed}: {why}\n  replay: {name}\n{err}")
    reach = 100 * totals["reached"] / events
    if reach < args.min_reach:
        print(f"FAIL {reach:.1f}% of the events reached an application, fewer than {args.min_reach:g}%")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
