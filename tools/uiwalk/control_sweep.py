#!/usr/bin/env python3
"""The control sweep: every control of every application's windows pressed
by the pen at the centre of its drawn rectangle.

For each application (portrait and landscape) the sweep reads the main
window's controls and menu commands from `dump controls`, then presses each
control (pen down and up at its centre; a combo box and a tool bar's
drop-down at their arrow, which opens the list) and runs each menu command through
its menus, every press in a case of its own started from the same state.
A press must have a visible effect: the screen, the windows or the controls
change, and an error box in front is no effect. For the controls a user
relies on the effect is the one the user expects: drop-downs and combo
boxes open their list (a combo box's with its rows), check boxes change
their state and radio buttons end selected, and in a dialog with OK the
dialog opened again shows what the press chose (what the dialog stores); a
Close closes its window; a Remove or Delete takes its row away (or asks
first); a scroll bar pressed at its far arrow brings the next rows into
view. A button drawn with an enabled face must take the pen (one that does
not is drawn disabled): `dump controls` marks the others `inert`. Every
dialog that a press or a
command opens must draw its title, prompts and buttons inside the screen,
and close with Escape when it has a Cancel button; its own controls are
swept the same way, as are the controls a menu command adds to the frame.

The windows and dialogs a press or a command opens are swept in turn, as
deep as new windows appear (a window's own menu commands too), each window
once however it was reached (the Variable Manager and Main's work area,
which every application reaches, are swept whole in Main alone; elsewhere
their closing presses). The presses and commands of the main window and
of the windows it opens are judged by their effect; every window by the
judges below. Besides the taps at a control's centre the sweep makes the
pen paths a user makes: a press on the menu bar's empty part and on its
close box dragged down off the bar, a press beside the screen dragged into
it, a button pressed and dragged off it or released outside the screen, a
prompt of a modal window dragged off it.

After every case the typing, focus, reach and dialog judges (judges.py)
look at what it left: a marker typed and Enter land in the focused field at
its caret and in view; after a command that leaves the focus where it was
(Close, Cancel, Escape, OK, a pen path that presses nothing) the marker
lands in the field focused before, at its caret, and after any command in
no other line holding text; views that run past their window offer a
scroll bar; Escape closes every dialog once and Enters close it as its
focus ring gives (or, in a dialog that lists no OK, act in it).

Presses without an effect that are meant so (or whose fault another branch
mends) are listed in known_noops.tsv with the reason; a reason that names
what makes the control act carries a check the sweep runs (the lines that
do it and what they must give). The sweep prints a
table of the presses without an effect and of the dialogs drawn off the
screen, empty or kept by Escape that are not listed, and ends with status 1
when there is one.

The sweep runs on a fresh calculator, or with --start FILE on a state
file (lived_in_states.py makes them: every application holding data, and
main memory nearly full), each application then set up by its set-up lines
there (lived_in_states.setup_lines: the clipboard, a caret, a selection,
typed text). Each run prints how many of its commands and cases left a
field the typing judge judges. Entries whose reason speaks of a fresh state hold on a fresh state
only; an entry for one state names it after the application
(APPLICATION@STATE, the state file's name without .qvz).

    control_sweep.py --probe build/tools/qvprobe/qvprobe [--apps GEOM,STAT]
                     [--orientation portrait|landscape|both] [--jobs 4]
                     [--start lived_in.qvz]
"""

import argparse
import fnmatch
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import judges  # noqa: E402
import lived_in_states  # noqa: E402
import screen_runs  # noqa: E402
from screen_runs import APPLICATIONS, KEY_ESCAPE, PRESSED_KINDS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Ticks after a press: the 100 ms a pressed button shows, and the redraws.
SETTLE = ["tick 4"]

# What the typing judge types after every case's command, then Enter.
MARKER = "9753"
TYPING = [f"type {MARKER}", f"dump controls {MARKER}", f"key {screen_runs.KEY_ENTER}", "tick 2",
          f"dump controls {MARKER}"]


# An `intended:` reason that says what makes the control act (a name or a
# formula typed) names a behaviour the sweep checks: such an entry carries
# a sixth field, the lines that do it and what they must give.
BEHAVIOUR = re.compile(r"until (a|an) \w+ is typed|typed name|with (a|the) [\w' ]*typed|name typed|formulas typed")


class Known:
    """A listed finding: application, orientation, window and control
    globs, its reason and its check (None, or (lines, expectation))."""

    def __init__(self, app, orientation, window, what, reason, check=None):
        self.app, self.orientation, self.window, self.what, self.reason = app, orientation, window, what, reason
        self.check = check

    def __iter__(self):
        return iter((self.app, self.orientation, self.window, self.what, self.reason))


def parse_check(text):
    """A check field: screen lines separated by ` ;; ` (`press TEXT` a pen
    press on the button of that text where the window shows it), then
    ` => ` and what they give: `closes` (the window in front closes and
    nothing takes its place), `answers` (it closes, or a box answers in
    front of it) or `holds TEXT` (a shown field holds TEXT)."""
    lines, _, expect = text.partition(" => ")
    expect = expect.strip()
    if not lines.strip() or not (expect in ("closes", "answers") or expect.startswith("holds ")):
        raise ValueError(text)
    return [line.strip() for line in lines.split(" ;; ")], expect


def load_known(path):
    """The listed no-ops (Known), each with its check where it has one."""
    known = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) not in (5, 6) or not parts[4].strip():
                raise SystemExit(f"{path}: a line needs five tab-separated fields and a reason: {line!r}")
            check = None
            if len(parts) == 6:
                try:
                    check = parse_check(parts[5])
                except ValueError:
                    raise SystemExit(f"{path}: a check is LINE ;; LINE => closes|holds TEXT: {line!r}")
            elif parts[4].startswith("intended:") and BEHAVIOUR.search(parts[4]):
                raise SystemExit(f"{path}: an intended reason that names a behaviour needs its check: {line!r}")
            known.append(Known(*parts[:5], check=check))
    return known


def matching(known, app, orientation, window, what, state="fresh"):
    """The first entry listing a finding, or None."""
    for k in known:
        k_app = k.app
        if "@" in k_app:
            if not fnmatch.fnmatchcase(f"{app}@{state}", k_app):
                continue
        elif not fnmatch.fnmatchcase(app, k_app) or ("fresh state" in k.reason and state != "fresh"):
            continue
        if (k.orientation in ("both", orientation) and fnmatch.fnmatchcase(window, k.window)
                and fnmatch.fnmatchcase(what, k.what)):
            return k
    return None


def listed(known, app, orientation, window, what, state="fresh"):
    return matching(known, app, orientation, window, what, state) is not None


def check_failed(expect, screens, before):
    """Why a check's screens do not show what its entry says, or None."""
    if not screens:
        return "the check's run printed no screen"
    last = screens[-1]
    if expect in ("closes", "answers"):
        b = before.front_modal()
        shown = [(w.kind, w.title) for w in last.windows if w.modal]
        if b is not None and (b.kind, b.title) in shown:
            if expect == "answers" and last.front_modal().kind == "box":
                return None
            return f"the {b.kind} {b.title!r} stays open"
        behind = [(w.kind, w.title) for w in before.windows if w is not b]
        front = last.front_modal()
        if expect == "closes" and front is not None and front.kind != "frame" and (front.kind, front.title) not in behind:
            return f"a {last.front_modal().kind} {last.front_modal().title!r} comes in its place"
        return None
    text = expect[len("holds "):]
    if not any(text in h.text for h in last.holders):
        return f"no shown field holds {text!r}"
    return None


def control_name(c):
    return f"{c.kind}:{c.id}:{c.text}"


# A closed combo box opens from its arrow button at its right end (a press
# on its field gives it the focus): the arrow's width.
COMBO_ARROW = 24
DROP_DOWN_ARROW = 16
# The height of a row of a combo box's list.
COMBO_ROW = 12


# A scroll bar's arrows at its ends: a press this far inside its far end
# steps it to the next rows.
SCROLL_ARROW = 5


def press_lines(c):
    x, y = c.centre()
    if c.kind == "scroll":
        if c.bottom - c.top >= c.right - c.left:
            y = c.bottom - SCROLL_ARROW
        else:
            x = c.right - SCROLL_ARROW
    elif c.kind == "combo":
        x = c.right - COMBO_ARROW // 2
    elif c.kind == "dropdown":
        # A tool bar's drop-down opens its grid from the arrow at its right
        # end (its face chooses the item it shows).
        x = c.right - DROP_DOWN_ARROW // 2
    return [f"down {x} {y}", f"up {x} {y}"]


class State:
    """A state reached from the application's start by lines (a menu
    command, a press), with its label in the table; opener the lines that
    opened it from the state before (a dialog's, which open it again)."""

    def __init__(self, label, lines, screen, opener=None, parent_screen=None, grid=None, from_grid=False):
        self.label = label
        self.lines = lines
        self.screen = screen
        self.opener = opener
        self.parent_screen = parent_screen
        # A drop-down's open grid (the popup window), whose cells alone are
        # pressed; from_grid: opened by a cell (an application's window that
        # a Worksheaf strip opens, swept whole in its own application).
        self.grid = grid
        self.from_grid = from_grid


class Run:
    """Where the sweep of an application runs: the probe, the orientation,
    the state file started from (None: a fresh state) and the lines that set
    the application up on it."""

    def __init__(self, probe, landscape, app, start=None):
        self.probe = probe
        self.landscape = landscape
        self.app = app
        self.start = start
        self.setup = lived_in_states.setup_lines(app, start)
        self.modal_pen_paths = 0

    def head(self):
        return ["launch " + self.app, "tick 2"] + self.setup


def case_script(run, state_lines, own):
    return run.head() + state_lines + ["--- shared", f"dump controls {MARKER}"] + own + SETTLE + [
        f"dump controls {MARKER}"] + TYPING + ["--- case"]


class Result:
    """A case's screens: before its own lines, those its own lines dumped
    (own), after them, after the typed marker and after the Enter (None
    where the run printed none), and its output."""

    def __init__(self, screens, text, own_dumps):
        self.text = text
        self.before = screens[0] if screens else None
        rest = screens[1:]
        self.own = rest[:own_dumps]
        rest = rest[own_dumps:]
        self.after = rest[0] if len(rest) >= 1 else None
        self.typed = rest[1] if len(rest) >= 2 else None
        self.entered = rest[2] if len(rest) >= 3 else None


def run_cases(run, cases):
    """Runs (state lines, own lines) cases; a Result each (after None for a
    case whose run printed no dump after its lines)."""
    lines = []
    for state_lines, own in cases:
        lines += case_script(run, state_lines, own)
    status, out, err = screen_runs.run_screen(run.probe, lines, landscape=run.landscape, cases=True,
                                              start=run.start)
    outputs = screen_runs.split_case_outputs(out)
    results = []
    for i, (_, own) in enumerate(cases):
        text = outputs[i] if i < len(outputs) else ""
        own_dumps = sum(1 for line in own if line.startswith("dump controls"))
        result = Result(screen_runs.parse_screens(text), text, own_dumps)
        if result.after is None:
            result.text = text + err
        results.append(result)
    return results


def changed(before, after, still):
    """Whether a press showed: the layout changed, or the pixels left what
    the state shows when nothing is pressed (a caret's blink among them)."""
    return before.layout() != after.layout() or after.hash not in still


def dialog_faults(screen, window_label):
    """The faults of the front modal window: drawn off the screen, empty."""
    w = screen.front_modal()
    if w is None or w.kind == "frame":
        return []
    faults = []
    width, height = screen.width, screen.height
    if w.left < 0 or w.top < 0 or w.right > width or w.bottom > height:
        faults.append(("offscreen", f"{w.kind} {w.title!r} at {w.left} {w.top} {w.right} {w.bottom}"))
    for c in screen.controls:
        if c.kind in ("menu",):
            continue
        if c.left < 0 or c.top < 0 or c.right > width or c.bottom > height:
            faults.append(("offscreen", f"{c.kind} {c.id} {c.text!r} at {c.left} {c.top} {c.right} {c.bottom}"))
    buttons = [c for c in screen.controls if c.kind == "button"]
    if w.kind == "dialog" and (not w.title or not buttons):
        faults.append(("empty", f"dialog {w.title!r}: title {'yes' if w.title else 'no'}, {len(buttons)} buttons"))
    return faults


def has_cancel(screen):
    return any(c.kind == "button" and (c.id == 1003 or c.text.strip().lower() == "cancel") for c in screen.controls)


def error_box(before, after):
    """The title of an error box the press put in front, or None."""
    w = after.front_modal()
    if w is None or w.kind != "box" or w == before.front_modal():
        return None
    return w.title if "error" in w.title.lower() else None


def asks(before, after):
    """Whether the press put a question or a dialog in front (not an error)."""
    w = after.front_modal()
    return w is not None and w != before.front_modal() and w.kind in ("box", "dialog") and error_box(
        before, after) is None


def same_control(c, screen):
    return [d for d in screen.controls if d.id == c.id and d.kind == c.kind]


def ok_button(screen):
    return next((c for c in screen.controls if c.kind == "button" and c.text.strip().lower() == "ok"), None)


def expected_effect(c, before, after):
    """What the press of a control a user relies on failed to do, or None."""
    name = c.text.strip().lower()
    if c.kind == "button" and name == "close":
        if any((d.left, d.top, d.right, d.bottom) == (c.left, c.top, c.right, c.bottom)
               for d in same_control(c, after)) and not asks(before, after):
            return "the Close leaves its window open"
    elif c.kind == "button" and name in ("remove", "delete"):
        count = sum(1 for d in before.controls if d.text.strip().lower() == name)
        if sum(1 for d in after.controls if d.text.strip().lower() == name) >= count and not asks(before, after) \
                and before.layout()[1] == after.layout()[1]:
            return f"the {c.text.strip()} leaves its row"
    elif c.kind == "combo":
        # An open combo box is drawn with its list's rows below (or above) its
        # field: at least a row's height more than the closed box.
        opened = [d for d in same_control(c, after) if d.state == "open"]
        if opened and (opened[0].bottom - opened[0].top) - (c.bottom - c.top) < COMBO_ROW:
            return "the list opens without rows"
    return None


def judge_after(label, subject, result, report, reference=None, kept=False, lands=False):
    """The typing and reach judges on what a case shows after its lines;
    the focus judge against reference (the screen before the command, or
    before the window the command closes), kept for a command that leaves
    the focus where it was."""
    counts = getattr(report, "counts", None)
    if counts is not None:
        kind = "command" if subject.startswith("menuitem:") else "case"
        counts[kind + "s"] += 1
        if result.typed is not None and judges.typing_target(result.after) is not None:
            counts[kind + "s judged"] += 1
    if result.typed is not None:
        for kind, detail in judges.judge_typing(result.after, result.typed, result.entered, MARKER):
            report(kind, label, subject, detail)
        if reference is not None:
            for _, detail in judges.judge_focus_kept(reference, result.typed, MARKER, kept=kept, lands=lands):
                report("focus", label, subject, detail)
    for key, detail in judges.judge_reach(result.after):
        report("reach", label, key, detail)


# How far a sweep follows windows that open windows.
MAX_DEPTH = 5
# Commands that move the focus to a line holding text: the line after the
# one deleted, the first line of the zone made or copied.
FOCUS_MOVING_COMMANDS = ["Edit>Delete Line", "Edit>Delete Zone", "Edit>Duplicate Zone", "Edit>Insert Zone"]
# The modal windows of a run that pen paths are made in.
MODAL_PEN_PATHS = 2
# How far pen paths drag: off a control, down off the menu bar.
DRAG = 60
# Windows every application reaches, swept whole in one application only
# (in the others their closing presses and Escape are swept, which judge
# where the focus goes back to): the Variable Manager by its title, Main's
# work area (a strip or a calculation window of another application) by
# its Interactive > Define command.
SHARED_TITLES = {"Variable Manager": "MAIN"}
SHARED_COMMANDS = {574: "MAIN"}


def window_signature(screen, main_menu=None):
    """What tells a window from another whatever way it was reached: the
    front modal window's kind, title, size and controls; an application
    window by its menu bar's commands (its tool bar's state aside), a page
    of the main window (its menu bar, main_menu) by its controls too."""
    w = screen.front_modal()
    if w is not None and w.kind != "frame":
        controls = tuple(sorted({(c.kind, c.id) for c in screen.controls if c.kind in PRESSED_KINDS}))
        return (w.kind, w.title, w.right - w.left, w.bottom - w.top, controls)
    menu = tuple(m[0] for m in screen.menu)
    if menu != main_menu:
        return ("window", menu)
    controls = tuple(sorted({(c.kind, c.id) for c in screen.controls if c.kind in PRESSED_KINDS - {"menu", "scroll"}}))
    return ("window", menu, controls)


def swept_elsewhere(run, screen):
    """Whether the window in front is swept whole in another application."""
    w = screen.front_modal()
    owner = SHARED_TITLES.get(w.title) if w is not None and w.kind != "frame" else None
    if owner is None:
        owner = next((SHARED_COMMANDS[m[0]] for m in screen.menu if m[0] in SHARED_COMMANDS), None)
    return owner is not None and owner != run.app


def is_closer(c):
    """A press that closes its window: Close, Cancel, the menu bar's close
    box."""
    return (c.kind == "button" and c.text.strip().lower() in ("close", "cancel")) or (
        c.kind == "menu" and c.text.strip() == "x" and c.state != "disabled")


def is_ok(c):
    return c.kind == "button" and c.text.strip().lower() == "ok"


def pen_paths(screen):
    """(name, lines) of pen paths a user makes besides a tap at a control's
    centre: a press on the menu bar's empty part and on its close box
    dragged down off the bar, a press beside the screen dragged into it, a
    button pressed and dragged off it, and released outside the screen;
    in a modal window a prompt pressed and dragged off the window."""
    width, height = screen.width, screen.height
    paths = []
    modal = screen.front_modal()
    in_front = modal is not None and modal.kind != "frame"
    menus = [c for c in screen.controls if c.kind == "menu"]
    close = next((c for c in menus if c.text.strip() == "x"), None)
    titles = [c for c in menus if c is not close]
    if not in_front and close is not None and titles:
        y = close.centre()[1]
        x = (max(c.right for c in titles) + close.left) // 2
        if x > max(c.right for c in titles) + 2:
            paths.append(("pen:menubar-dragged-down", [f"down {x} {y}", f"move {x} {y + DRAG // 2}",
                                                       f"move {x} {y + DRAG}", f"up {x} {y + DRAG}"]))
        x, y = close.centre()
        paths.append(("pen:menubar-close-dragged-down", [f"down {x} {y}", f"move {x} {y + DRAG // 2}",
                                                         f"move {x} {y + DRAG}", f"up {x} {y + DRAG}"]))
    if not in_front:
        x, y = width // 2, height // 2
        paths.append(("pen:beside-dragged-in", [f"down -8 {y}", f"move 4 {y}", f"move {x} {y}", f"up {x} {y}"]))
    buttons = [c for c in screen.controls if c.kind == "button" and c.state not in ("inert", "disabled")
               and (not in_front or (modal.left <= c.left and c.right <= modal.right))]
    if buttons and not in_front:
        c = buttons[0]
        x, y = c.centre()
        off = c.bottom + DRAG if c.bottom + DRAG < height else c.top - DRAG
        paths.append((f"pen:dragged-off:{control_name(c)}", [f"down {x} {y}", f"move {x} {off}", f"up {x} {off}"]))
    if buttons:
        c = buttons[0]
        x, y = c.centre()
        paths.append((f"pen:released-outside:{control_name(c)}",
                      [f"down {x} {y}", f"move {x} {height - 1}", f"move {x} {height + 20}", f"up {x} {height + 20}"]))
    if in_front:
        prompt = next((c for c in screen.controls if c.kind == "prompt" and modal.left <= c.left
                       and c.right <= modal.right and modal.top <= c.top and c.bottom <= modal.bottom), None)
        if prompt is not None:
            x, y = prompt.centre()
            ox = modal.left - 6 if modal.left >= 8 else modal.right + 6
            oy = modal.top - 6 if modal.top >= 8 else min(height - 2, modal.bottom + 6)
            if 0 <= ox < width:
                paths.append((f"pen:dragged-off:{control_name(prompt)}",
                              [f"down {x} {y}", f"move {ox} {y}", f"move {ox} {oy}", f"up {ox} {oy}"]))
    return paths


class Planned:
    """A state's cases: the lines of each and what each does."""

    def __init__(self, state, depth, shallow, cases, actions):
        self.state = state
        self.depth = depth
        self.shallow = shallow
        self.cases = cases
        self.actions = actions


def plan_state(run, state, depth, report, shallow=False):
    """The cases of a state: every control pressed, every menu command of
    a window with a menu bar of its own run, pen paths made. A shallow
    state (a shared window swept whole elsewhere) has only its closing
    presses and Escape."""
    screen = state.screen
    if hasattr(report, "states"):
        report.states.setdefault(state.label, state)
    for c in screen.controls:
        if c.state == "inert":
            report("inert", state.label, control_name(c), "drawn enabled, the pen does not reach it")
    pressed = [c for c in screen.controls if c.kind in PRESSED_KINDS and c.state != "inert"]
    if shallow:
        pressed = [c for c in pressed if is_closer(c)]
    cases = [(state.lines, [])]
    actions = []
    if state.grid is not None:
        # A drop-down's grid: each cell pressed, nothing else.
        g = state.grid
        for c in pressed:
            if g.left <= c.left and c.right <= g.right and g.top <= c.top and c.bottom <= g.bottom:
                cases.append((state.lines, press_lines(c)))
                actions.append(("press", c))
        return Planned(state, depth, shallow, cases, actions)
    for c in pressed:
        cases.append((state.lines, press_lines(c)))
        actions.append(("press", c))
    parent_menu = [m[0] for m in state.parent_screen.menu] if state.parent_screen is not None else None
    if not shallow and (depth == 0 or [m[0] for m in screen.menu] != parent_menu):
        for ident, enabled, mark, path in screen.menu:
            if enabled:
                cases.append((state.lines, [f"click {ident}"]))
                actions.append(("menu", (ident, mark, path)))
    # Pen paths: in the application's windows, and in the first modal
    # windows of a run (the kit's handling of a press dragged off a modal
    # window is the same in each).
    front = screen.front_modal()
    if not shallow and (front is None or front.kind == "frame" or run.modal_pen_paths < MODAL_PEN_PATHS):
        if front is not None and front.kind != "frame":
            run.modal_pen_paths += 1
        for name, lines in pen_paths(screen):
            cases.append((state.lines, lines))
            actions.append(("pen", name))
    modal = screen.front_modal()
    in_dialog = modal is not None and modal.kind in ("dialog", "box")
    if in_dialog:
        cases.append((state.lines, [f"key {KEY_ESCAPE}"]))
        actions.append(("escape", None))
    # The dialog judge's Enters: a dump after each, until the dialog
    # closes; every dialog, whether or not its OK is listed (an OK cut off
    # by its dialog is not).
    if in_dialog and not shallow:
        enters = judges.ENTERS if modal.kind == "dialog" else 1
        cases.append((state.lines, [f"key {screen_runs.KEY_ENTER}", "tick 2", f"dump controls {MARKER}"] * enters))
        actions.append(("enter", enters))
    # What a dialog stores: a radio button chosen or a check box changed,
    # then OK, and the dialog opened again.
    ok = ok_button(screen) if in_dialog and state.opener and not shallow else None
    if ok is not None:
        for c in pressed:
            if (c.kind == "radio" and c.state == "off") or (c.kind == "check" and c.state in ("on", "off")):
                cases.append((state.lines, press_lines(c) + SETTLE + press_lines(ok) + SETTLE + state.opener))
                actions.append(("stored", c))
    return Planned(state, depth, shallow, cases, actions)


def judge_state(run, planned, results, report):
    """The judges on a state's cases; the states its presses and commands
    opened."""
    state, depth, shallow = planned.state, planned.depth, planned.shallow
    actions = planned.actions
    screen = state.screen
    modal = screen.front_modal()
    in_dialog = modal is not None and modal.kind in ("dialog", "box")
    still = {s.hash for s in (results[0].before, results[0].after) if s is not None}
    if in_dialog:
        for fault, detail in dialog_faults(screen, state.label):
            report("dialog", state.label, fault, detail)
    if results[0].after is not None:
        judge_after(state.label, "start", results[0], report)
    opened = []
    for (kind, what), result in zip(actions, results[1:]):
        before, after, text = result.before, result.after, result.text
        if kind == "menu":
            subject = f"menuitem:{what[0]}:{what[2]}"
        elif kind in ("press", "stored"):
            subject = control_name(what)
        elif kind == "pen":
            subject = what
        else:
            subject = kind
        if after is None:
            report("failed", state.label, subject, text.strip().splitlines()[-1] if text.strip() else "no output")
            continue
        if screen_runs.watchdog_fired(text):
            report("watchdog", state.label, subject, text.strip().splitlines()[-1])
        # Where the focus goes: a press that closes its window (Close,
        # Cancel, Escape; OK, which may write into the field) gives it back
        # where it was before the window opened; a pen path that presses
        # nothing leaves it where it was; a menu command keeps it in its
        # window, never in another line that holds text.
        # (The Enters of the dialog judge go on past the dialog's close, to
        # the window behind it: its OK is judged as a press.)
        reference, kept, lands = None, False, False
        closes = kind == "escape" or (kind == "press" and (is_closer(what) or is_ok(what))) or (
            kind == "menu" and what[2].endswith(">Close"))
        if closes and state.parent_screen is not None and same_windows_closed(state.parent_screen, after):
            reference, kept = state.parent_screen, not is_ok_press(kind, what)
        elif kind == "pen":
            # A press on the menu bar or beside the screen takes no focus; a
            # control pressed and left may take it, and the keys then go to
            # it or back where they went.
            reference, kept = before, not what.startswith(("pen:dragged-off", "pen:released-outside"))
            lands = not kept
        elif kind == "menu" and not closes and [m[0] for m in after.menu] == [m[0] for m in before.menu] and not any(
                fnmatch.fnmatchcase(what[2], glob) for glob in FOCUS_MOVING_COMMANDS):
            reference, kept = before, False
        if kind != "stored":
            judge_after(state.label, subject, result, report, reference, kept, lands)
        if kind == "pen":
            continue
        if kind == "escape":
            # A window that its opener's press put in place of the opener's
            # own dialog (a result an OK shows) closes alone: the opener's
            # dialog is no longer there to be closed as well.
            parent = state.parent_screen
            if parent is not None and parent.front_modal() is not None and parent.front_modal() not in screen.windows:
                parent = None
            why = judges.judge_escape(parent, screen, after)
            if why:
                report("dialog", state.label, "escape", why)
            continue
        if kind == "enter":
            if ok_button(screen) is not None or modal.kind == "box":
                why = judges.judge_enters(screen, result.own)
            else:
                why = judges.judge_enter_acts(screen, result.own, still)
            if why:
                report("dialog", state.label, "enter", why)
            continue
        if kind == "stored":
            c = what
            again = after.front_modal()
            now = same_control(c, after)
            if again is None or again.title != modal.title or not now:
                continue
            if (c.kind == "radio" and now[0].state != "on") or (c.kind == "check" and now[0].state == c.state):
                report("noop", state.label, control_name(c), "the dialog opened again does not show the choice")
            continue
        # The effect judges (a press or a command shows its effect) judge
        # the commands of the main window and the presses of the windows it
        # opens; deeper windows have the typing, focus, reach and dialog
        # judges.
        noop = report if (depth == 0 or (kind == "press" and depth <= 1)) else (lambda *_: None)
        if kind == "menu":
            ident, mark, path = what
            label = f"{state.label} > menu {ident} {path}"
            if mark != "-":
                # A check or radio item shows its effect as its mark when the
                # menu opens again: an unmarked item ends marked (a marked
                # one, check or radio, may keep or lose its mark).
                now = next((m for m in after.menu if m[0] == ident), None)
                if mark == "off" and now is not None and now[2] != "on":
                    noop("noop", state.label, f"menuitem:{ident}:{path}", "the item does not take its mark")
                continue
            if not changed(before, after, still):
                noop("noop", state.label, f"menuitem:{ident}:{path}", "the command shows nothing")
                continue
            new_modal = after.front_modal() is not None and after.front_modal() != before.front_modal()
            if new_modal or new_controls(before, after):
                opened.append(State(label, state.lines + [f"click {ident}"] + SETTLE, after,
                                    opener=[f"click {ident}"] + SETTLE, parent_screen=before))
            continue
        c = what
        name = control_name(c)
        if (c.kind == "radio" and c.state == "on") or c.state == "disabled":
            # The selected radio button pressed again stays selected; a
            # disabled menu title (the close button of a window that cannot
            # close) does nothing.
            continue
        if not changed(before, after, still):
            noop("noop", state.label, name, "the press shows nothing")
            continue
        title = error_box(before, after)
        if title is not None:
            noop("noop", state.label, name, f"the press shows an error box ({title})")
            continue
        missed = expected_effect(c, before, after)
        if missed is not None:
            noop("noop", state.label, name, missed)
            continue
        opened_combo = c.kind == "combo" and any(d.id == c.id and d.kind == "combo" and d.state == "open"
                                                 for d in after.controls)
        if c.kind in ("combo", "dropdown", "menu") and not opened_combo and (
                after.layout()[0] == before.layout()[0] and not new_controls(before, after)):
            noop("noop", state.label, name, "the press opens no list")
        elif c.kind == "check":
            now = same_control(c, after)
            if now and now[0].state == c.state:
                noop("noop", state.label, name, "the check box keeps its state")
        elif c.kind == "radio":
            now = same_control(c, after)
            if now and now[0].state != "on":
                noop("noop", state.label, name, "the radio button is not selected")
        new_modal = after.front_modal()
        # A press that opens a dialog, or another application window (its
        # own menu bar: a graph, a strip's application), opens a state
        # swept in turn; so does a drop-down's grid, its cells pressed.
        grid = opened_grid(c, before, after)
        if (new_modal is not None and new_modal.kind in ("dialog", "box") and new_modal != before.front_modal()) or (
                new_window(before, after)) or grid is not None:
            # A grid closes as its cell is pressed: what the cell opens
            # goes back to the screen before the grid.
            parent = state.parent_screen if state.grid is not None else before
            opened.append(State(f"{state.label} > {name}", state.lines + press_lines(c) + SETTLE, after,
                                opener=press_lines(c) + SETTLE, parent_screen=parent, grid=grid,
                                from_grid=state.grid is not None))
    return opened


def sweep(run, main_state, report):
    """Sweeps the application's main window, then level by level the
    windows and dialogs its presses and commands open, as deep as new
    windows appear, each window once however it was reached. The states
    of a level run in one probe run (one start-up)."""
    main_menu = tuple(m[0] for m in main_state.screen.menu)
    swept = {window_signature(main_state.screen, main_menu)}
    level = [(main_state, False)]
    depth = 0
    while level and depth <= MAX_DEPTH:
        plans = [plan_state(run, state, depth, report, shallow) for state, shallow in level]
        cases = [case for p in plans for case in p.cases]
        results = run_cases(run, cases)
        following = []
        offset = 0
        for p in plans:
            own = results[offset:offset + len(p.cases)]
            offset += len(p.cases)
            for sub in judge_state(run, p, own, report):
                signature = window_signature(sub.screen, main_menu)
                if signature in swept:
                    continue
                swept.add(signature)
                # A window a grid's cell opened in another application (a
                # Worksheaf strip's) is swept whole in its own: here only
                # its closing presses.
                following.append((sub, p.shallow or sub.from_grid and sub.grid is None or
                                   swept_elsewhere(run, sub.screen)))
        level = following
        depth += 1


def is_ok_press(kind, what):
    return kind == "press" and is_ok(what)


def same_windows_closed(parent, after):
    """Whether the windows shown after a closing press are those shown
    before its window opened (its window closed, nothing else in front, the
    same window's menu bar in front: not a graph the command drew in)."""
    return judges.same_windows(parent, after) and [m[0] for m in parent.menu] == [m[0] for m in after.menu]


def new_window(before, after):
    """Whether another application window took the front, with a menu bar
    of other titles (not a pull-down or a panel over the same window)."""
    titles = [c.text for c in before.controls if c.kind == "menu"]
    now = [c.text for c in after.controls if c.kind == "menu"]
    return bool(now) and now != titles and after.front_modal() is None


def opened_grid(c, before, after):
    """The popup window a drop-down's press opened (its grid of cells), or
    None."""
    if c.kind != "dropdown":
        return None
    shown = {(w.kind, w.left, w.top, w.right, w.bottom) for w in before.windows}
    return next((w for w in after.windows if w.kind == "popup" and
                 (w.kind, w.left, w.top, w.right, w.bottom) not in shown), None)


def new_controls(before, after):
    """Whether controls showed that the state did not show."""
    seen = {(c.kind, c.id, c.left, c.top) for c in before.controls}
    return any((c.kind, c.id, c.left, c.top) not in seen for c in after.controls if c.kind in PRESSED_KINDS | {"list"})


def finding_key(kind, what):
    """The control column of known_noops.tsv for a finding."""
    if kind in ("noop", "failed", "watchdog", "inert", "reach"):
        return what
    if kind == "typing":
        return f"typing:{what}"
    if kind == "focus":
        return f"focus:{what}"
    if kind == "shown":
        return f"shown:{what}"
    if kind == "check":
        return f"check:{what}"
    return f"dialog:{what}"


state_name = lived_in_states.state_name


def sweep_application(probe, app, orientation, known, start=None):
    run = Run(probe, orientation == "landscape", app, start)
    status, out, err = screen_runs.run_screen(probe, run.head() + ["dump controls"], landscape=run.landscape,
                                              start=start)
    screens = screen_runs.parse_screens(out)
    findings = []

    reached = set()

    def report(kind, window, what, detail):
        # Windows are named by their menu command's id and by controls,
        # without the texts a state may change. A view that overflows is
        # reported once, where it first shows.
        if kind == "reach":
            if what in reached:
                return
            reached.add(what)
        findings.append((app, orientation, kind, window, what, detail))

    report.counts = {"commands": 0, "commands judged": 0, "cases": 0, "cases judged": 0}
    report.states = {}
    if status != 0 or not screens:
        report("failed", "main", "launch", (err or out).strip()[-200:])
    else:
        sweep(run, State("main", [], screens[-1]), report)
    c = report.counts
    print(f"typing judged: {app} {state_name(start)} {orientation}: commands {c['commands judged']} of "
          f"{c['commands']}, cases {c['cases judged']} of {c['cases']}", flush=True)
    result = []
    checks = {}
    for f in findings:
        f_app, f_orient, kind, window, what, detail = f
        entry = matching(known, f_app, f_orient, window, finding_key(kind, what), state_name(start))
        result.append(f + (entry is not None,))
        if entry is not None and entry.check is not None and window in report.states:
            checks.setdefault((id(entry), window), (entry, report.states[window]))
    for f in run_checks(run, list(checks.values())):
        entry = matching(known, f[0], f[1], f[3], finding_key(f[2], f[4]), state_name(start))
        result.append(f + (entry is not None,))
    return result


def run_checks(run, checks):
    """Does what each listed entry's reason names, from the window it was
    listed for, and gives a finding where it does not give
    what the entry says (listed only by an entry of its own, check:...)."""
    def lines_of(line, screen):
        if not line.startswith("press "):
            return [line]
        c = next((c for c in screen.controls if c.kind == "button" and c.text.strip() == line[6:].strip()), None)
        return press_lines(c) + SETTLE if c is not None else ["tick 1"]

    cases = [(state.lines, [x for line in entry.check[0] for x in lines_of(line, state.screen)]
              + ["tick 2", f"dump controls {MARKER}"]) for entry, state in checks]
    findings = []
    for (entry, state), result in zip(checks, run_cases(run, cases) if cases else []):
        why = check_failed(entry.check[1], result.own, state.screen)
        if why:
            findings.append((run.app, "landscape" if run.landscape else "portrait", "check", state.label,
                             entry.what, f"{' ;; '.join(entry.check[0])}: {why}"))
    return findings


def main():
    global MAX_DEPTH
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--apps", default=",".join(APPLICATIONS))
    parser.add_argument("--orientation", default="both", choices=["portrait", "landscape", "both"])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--known", default=os.path.join(HERE, "known_noops.tsv"))
    parser.add_argument("--start", help="the state file every case starts from (default: a fresh state)")
    parser.add_argument("--all", action="store_true", help="print the listed no-ops too")
    parser.add_argument("--tsv", help="also write every finding to this file, tab-separated, in the list's columns")
    parser.add_argument("--depth", type=int, default=None,
                        help="the deepest level of opened windows swept (0: the main window alone; default 5)")
    args = parser.parse_args()
    if args.depth is not None:
        MAX_DEPTH = max(0, min(args.depth, MAX_DEPTH))
    known = load_known(args.known)
    orientations = ["portrait", "landscape"] if args.orientation == "both" else [args.orientation]
    runs = [(app, o) for app in args.apps.split(",") for o in orientations]
    with ThreadPoolExecutor(max_workers=max(1, min(args.jobs, 4))) as pool:
        results = list(pool.map(lambda r: sweep_application(args.probe, r[0], r[1], known, args.start), runs))
    if args.tsv:
        tag = "" if args.start is None else "@" + state_name(args.start)
        with open(args.tsv, "w", encoding="utf-8") as f:
            for findings in results:
                for app, orient, kind, window, what, detail, is_listed in findings:
                    key = finding_key(kind, what)
                    f.write(f"{app}{tag}\t{orient}\t{window}\t{key}\t{kind}\t{detail}\t{int(is_listed)}\n")
    unlisted = 0
    listed_count = 0
    print(f"{'application':<10} {'screen':<9} {'finding':<9} {'window':<40} control / detail")
    for findings in results:
        for app, orient, kind, window, what, detail, is_listed in findings:
            listed_count += is_listed
            unlisted += not is_listed
            if is_listed and not args.all:
                continue
            mark = "listed " if is_listed else ""
            print(f"{app:<10} {orient:<9} {mark + kind:<9} {window:<40} {what}  ({detail})")
    print(f"sweep ({state_name(args.start)}): {len(runs)} application screens, {unlisted} findings not listed, {listed_count} listed")
    return 1 if unlisted else 0


if __name__ == "__main__":
    sys.exit(main())
