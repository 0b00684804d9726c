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

After every case the typing, reach and dialog judges (judges.py) look at
what it left: a marker typed and Enter land in the focused field at its
caret and in view; views that run past their window offer a scroll bar;
Escape closes a dialog once and Enters close it as its focus ring gives.

Presses without an effect that are meant so (or whose fault another branch
mends) are listed in known_noops.tsv with the reason. The sweep prints a
table of the presses without an effect and of the dialogs drawn off the
screen, empty or kept by Escape that are not listed, and ends with status 1
when there is one.

The sweep runs on a fresh calculator, or with --start FILE on a state
file (lived_in_states.py makes them: every application holding data, and
main memory nearly full), each application then set up by its set-up lines
there (lived_in_states.setup_lines: a selection, the clipboard, typed text). Entries whose reason speaks of a fresh state hold on a fresh state
only; an entry for one state names it after the application
(APPLICATION@STATE, the state file's name without .qvz).

    control_sweep.py --probe build/tools/qvprobe/qvprobe [--apps GEOM,STAT]
                     [--orientation portrait|landscape|both] [--jobs 4]
                     [--start lived_in.qvz]
"""

import argparse
import fnmatch
import os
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


def load_known(path):
    """The listed no-ops: (application, orientation, window, control, reason)."""
    known = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 5 or not parts[4].strip():
                raise SystemExit(f"{path}: a line needs five tab-separated fields and a reason: {line!r}")
            known.append(tuple(parts))
    return known


def listed(known, app, orientation, window, what, state="fresh"):
    for k_app, k_orient, k_window, k_what, reason in known:
        if "@" in k_app:
            if not fnmatch.fnmatchcase(f"{app}@{state}", k_app):
                continue
        elif not fnmatch.fnmatchcase(app, k_app) or ("fresh state" in reason and state != "fresh"):
            continue
        if (k_orient in ("both", orientation) and fnmatch.fnmatchcase(window, k_window)
                and fnmatch.fnmatchcase(what, k_what)):
            return True
    return False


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

    def __init__(self, label, lines, screen, opener=None, parent_screen=None):
        self.label = label
        self.lines = lines
        self.screen = screen
        self.opener = opener
        self.parent_screen = parent_screen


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


def judge_after(label, subject, result, report):
    """The typing and reach judges on what a case shows after its lines."""
    if result.typed is not None:
        for _, detail in judges.judge_typing(result.after, result.typed, result.entered, MARKER):
            report("typing", label, subject, detail)
    for key, detail in judges.judge_reach(result.after):
        report("reach", label, key, detail)


def sweep_state(run, state, depth, report):
    """Presses every control of a state (and at the top runs every menu
    command); the dialogs and windows they open are swept once more."""
    screen = state.screen
    for c in screen.controls:
        if c.state == "inert":
            report("inert", state.label, control_name(c), "drawn enabled, the pen does not reach it")
    pressed = [c for c in screen.controls if c.kind in PRESSED_KINDS and c.state != "inert"]
    cases = [(state.lines, [])]
    actions = []
    for c in pressed:
        cases.append((state.lines, press_lines(c)))
        actions.append(("press", c))
    if depth == 0:
        for ident, enabled, mark, path in screen.menu:
            if enabled:
                cases.append((state.lines, [f"click {ident}"]))
                actions.append(("menu", (ident, mark, path)))
    modal = screen.front_modal()
    in_dialog = modal is not None and modal.kind in ("dialog", "box")
    if in_dialog and has_cancel(screen):
        cases.append((state.lines, [f"key {KEY_ESCAPE}"]))
        actions.append(("escape", None))
    # The dialog judge's Enters: a dump after each, until the dialog closes.
    if in_dialog and (ok_button(screen) is not None or modal.kind == "box"):
        enters = judges.ENTERS if modal.kind == "dialog" else 1
        cases.append((state.lines, [f"key {screen_runs.KEY_ENTER}", "tick 2", f"dump controls {MARKER}"] * enters))
        actions.append(("enter", enters))
    # What a dialog stores: a radio button chosen or a check box changed,
    # then OK, and the dialog opened again.
    ok = ok_button(screen) if in_dialog and state.opener else None
    if ok is not None:
        for c in pressed:
            if (c.kind == "radio" and c.state == "off") or (c.kind == "check" and c.state in ("on", "off")):
                cases.append((state.lines, press_lines(c) + SETTLE + press_lines(ok) + SETTLE + state.opener))
                actions.append(("stored", c))
    results = run_cases(run, cases)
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
        else:
            subject = kind
        if after is None:
            report("failed", state.label, subject, text.strip().splitlines()[-1] if text.strip() else "no output")
            continue
        if screen_runs.watchdog_fired(text):
            report("watchdog", state.label, subject, text.strip().splitlines()[-1])
        if kind != "stored":
            judge_after(state.label, subject, result, report)
        if kind == "escape":
            why = judges.judge_escape(state.parent_screen, screen, after)
            if why:
                report("dialog", state.label, "escape", why)
            continue
        if kind == "enter":
            why = judges.judge_enters(screen, result.own)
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
        if kind == "menu":
            ident, mark, path = what
            label = f"{state.label} > menu {ident} {path}"
            if mark != "-":
                # A check or radio item shows its effect as its mark when the
                # menu opens again: an unmarked item ends marked (a marked
                # one, check or radio, may keep or lose its mark).
                now = next((m for m in after.menu if m[0] == ident), None)
                if mark == "off" and now is not None and now[2] != "on":
                    report("noop", state.label, f"menuitem:{ident}:{path}", "the item does not take its mark")
                continue
            if not changed(before, after, still):
                report("noop", state.label, f"menuitem:{ident}:{path}", "the command shows nothing")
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
            report("noop", state.label, name, "the press shows nothing")
            continue
        title = error_box(before, after)
        if title is not None:
            report("noop", state.label, name, f"the press shows an error box ({title})")
            continue
        missed = expected_effect(c, before, after)
        if missed is not None:
            report("noop", state.label, name, missed)
            continue
        opened_combo = c.kind == "combo" and any(d.id == c.id and d.kind == "combo" and d.state == "open"
                                                 for d in after.controls)
        if c.kind in ("combo", "dropdown", "menu") and not opened_combo and (
                after.layout()[0] == before.layout()[0] and not new_controls(before, after)):
            report("noop", state.label, name, "the press opens no list")
        elif c.kind == "check":
            now = same_control(c, after)
            if now and now[0].state == c.state:
                report("noop", state.label, name, "the check box keeps its state")
        elif c.kind == "radio":
            now = same_control(c, after)
            if now and now[0].state != "on":
                report("noop", state.label, name, "the radio button is not selected")
        new_modal = after.front_modal()
        # A press that opens a dialog, or another application window (its
        # own menu bar: a graph, a strip's application), opens a state
        # swept in turn.
        if (new_modal is not None and new_modal.kind in ("dialog", "box") and new_modal != before.front_modal()) or (
                depth == 0 and new_window(before, after)):
            opened.append(State(f"{state.label} > {name}", state.lines + press_lines(c) + SETTLE, after,
                                opener=press_lines(c) + SETTLE, parent_screen=before))
    if depth < 1:
        for sub in opened:
            sweep_state(run, sub, depth + 1, report)
    else:
        # Dialogs opened a level down: drawn and closed, not swept again.
        for sub in opened:
            for c in sub.screen.controls:
                if c.state == "inert":
                    report("inert", sub.label, control_name(c), "drawn enabled, the pen does not reach it")
            if sub.screen.front_modal() is not None and sub.screen.front_modal().kind in ("dialog", "box"):
                for fault, detail in dialog_faults(sub.screen, sub.label):
                    report("dialog", sub.label, fault, detail)


def new_window(before, after):
    """Whether another application window took the front, with a menu bar
    of other titles (not a pull-down or a panel over the same window)."""
    titles = [c.text for c in before.controls if c.kind == "menu"]
    now = [c.text for c in after.controls if c.kind == "menu"]
    return bool(now) and now != titles and after.front_modal() is None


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

    if status != 0 or not screens:
        report("failed", "main", "launch", (err or out).strip()[-200:])
    else:
        sweep_state(run, State("main", [], screens[-1]), 0, report)
    result = []
    for f in findings:
        f_app, f_orient, kind, window, what, detail = f
        key = finding_key(kind, what)
        result.append(f + (listed(known, f_app, f_orient, window, key, state_name(start)),))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--apps", default=",".join(APPLICATIONS))
    parser.add_argument("--orientation", default="both", choices=["portrait", "landscape", "both"])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--known", default=os.path.join(HERE, "known_noops.tsv"))
    parser.add_argument("--start", help="the state file every case starts from (default: a fresh state)")
    parser.add_argument("--all", action="store_true", help="print the listed no-ops too")
    parser.add_argument("--tsv", help="also write every finding to this file, tab-separated, in the list's columns")
    args = parser.parse_args()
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
