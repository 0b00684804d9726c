"""Runs of `qvprobe screen` for the control sweep and the exerciser, and the
reading of their `dump controls` lines."""

import subprocess
from dataclasses import dataclass, field

# The applications of the icon menu, by their text identifiers.
APPLICATIONS = [
    "MAIN", "WORKSHF", "STAT", "SHEET", "GRAPH", "SEQ", "GEOM", "PICTPLOT", "DIFFCALC", "CONICS",
    "DIFFEQ", "NUMSOLVE", "PROGRAM", "FINANCE", "COMMU", "SYSTEM", "3DGRAPH", "ELEMORA", "SOLV2",
]

# Calculator key codes: Enter and Escape.
KEY_ENTER = 13
KEY_ESCAPE = 27

# The kinds of control a pen presses (fields, lists and prompts are read,
# not pressed).
PRESSED_KINDS = {"button", "check", "radio", "combo", "dropdown", "slider", "scroll", "menu"}


@dataclass
class Control:
    id: int
    kind: str
    left: int
    top: int
    right: int
    bottom: int
    state: str
    text: str

    def centre(self):
        return (self.left + self.right) // 2, (self.top + self.bottom) // 2

    def key(self):
        return f"{self.kind}:{self.id}"


@dataclass
class Window:
    kind: str
    left: int
    top: int
    right: int
    bottom: int
    modal: bool
    title: str


@dataclass
class Holder:
    """A shown thing whose text holds the typed marker (`holds` line)."""
    id: int
    cls: str
    left: int
    top: int
    right: int
    bottom: int
    role: str  # focus, caret or -
    text: str


@dataclass
class Overflow:
    """A window whose content runs past its view (`overflow` line)."""
    id: int
    cls: str
    left: int
    top: int
    right: int
    bottom: int
    axis: str  # v, h or v-always
    content: int
    visible: int
    bars: str


@dataclass
class Screen:
    """One `dump controls`: the screen's hash, its windows, controls and
    menu commands."""
    width: int = 0
    height: int = 0
    hash: str = ""
    windows: list = field(default_factory=list)
    controls: list = field(default_factory=list)
    menu: list = field(default_factory=list)  # (id, enabled, mark, path)
    # With `dump controls MARKER`: the rectangle changed since the last such
    # dump (None: none; "all"), the focus (id, class, rect, text or None,
    # whether it is an editor),
    # the caret (x, y, shown, owner id, owner class, owner rect), the
    # things holding the marker and the views that overflow.
    changed: object = None
    focus: tuple = None
    caret: tuple = None
    holders: list = field(default_factory=list)
    overflows: list = field(default_factory=list)
    typing: bool = False
    pulldown: bool = False
    # The focused field holds as many characters as it takes; the pen is
    # held down (the kit drops keys then).
    full: bool = False
    pendown: bool = False
    # What holds the keys for now with no pull-down drawn ((id, class) or
    # None), the fields of the window in front (None: not dumped) and below
    # the focus, whether the focus is not shown, a dialog's focus-ring
    # stops, and its buttons lying outside it.
    keyholder: tuple = None
    fields: int = None
    focus_fields: int = 0
    focus_gone: bool = False
    ring: int = None
    outside: list = field(default_factory=list)
    # The help boxes shown with a text: (box id, field id, field class,
    # "same" | "other" | "none", text), the field being the one the text
    # tells of and "same" that it holds the focus.
    helps: list = field(default_factory=list)

    def front_modal(self):
        for w in self.windows:
            if w.modal:
                return w
        return None

    def layout(self):
        """What the dump says apart from the pixels."""
        return ([(w.kind, w.left, w.top, w.right, w.bottom, w.modal, w.title) for w in self.windows],
                [(c.id, c.kind, c.left, c.top, c.right, c.bottom, c.state, c.text) for c in self.controls],
                list(self.menu))


def _split(line, n):
    parts = line.split(" ", n)
    return parts + [""] * (n + 1 - len(parts))


def parse_screens(text):
    """The `dump controls` of a run's output, in order."""
    screens = []
    for line in text.splitlines():
        try:
            _parse_line(screens, line)
        except (ValueError, IndexError):
            # A line of another dump that starts with the same word (a
            # positioning window's `focus ROW FIELD`).
            continue
    return screens


def _parse_line(screens, line):
    """Adds one line of a `dump controls` to the last screen."""
    if line.startswith("screen "):
        _, w, h, hsh = line.split()
        screens.append(Screen(int(w), int(h), hsh))
    elif not screens:
        return
    elif line.startswith("window "):
        p = _split(line, 7)
        screens[-1].windows.append(Window(p[1], int(p[2]), int(p[3]), int(p[4]), int(p[5]), p[6] == "modal", p[7]))
    elif line.startswith("control "):
        p = _split(line, 8)
        screens[-1].controls.append(Control(int(p[1]), p[2], int(p[3]), int(p[4]), int(p[5]), int(p[6]), p[7], p[8]))
    elif line.startswith("changed "):
        p = line.split()
        screens[-1].typing = True
        screens[-1].changed = None if p[1] == "none" else ("all" if p[1] == "all" else tuple(map(int, p[1:5])))
    elif line.startswith("focus "):
        p = _split(line, 8)
        screens[-1].focus = (int(p[1]), p[2], (int(p[3]), int(p[4]), int(p[5]), int(p[6])),
                             p[8][1:] if p[8].startswith("=") else None, p[7] == "edit")
    elif line.startswith("caret "):
        p = line.split()
        screens[-1].caret = (int(p[1]), int(p[2]), p[4] == "shown", int(p[5]), p[6],
                             tuple(int(v) for v in p[7:11]), p[11] == "focus")
    elif line == "pulldown":
        screens[-1].pulldown = True
    elif line == "full":
        screens[-1].full = True
    elif line == "pendown":
        screens[-1].pendown = True
    elif line.startswith("keyholder "):
        p = line.split()
        screens[-1].keyholder = (int(p[1]), p[2])
    elif line.startswith("fields "):
        p = line.split()
        screens[-1].fields = int(p[1])
        screens[-1].focus_fields = int(p[2])
    elif line == "focusgone":
        screens[-1].focus_gone = True
    elif line.startswith("helpfor "):
        p = _split(line, 5)
        screens[-1].helps.append((int(p[1]), int(p[2]), p[3], p[4], p[5] if len(p) > 5 else ""))
    elif line.startswith("ring "):
        screens[-1].ring = int(line.split()[1])
    elif line.startswith("outside "):
        p = _split(line, 7)
        screens[-1].outside.append(Control(int(p[1]), p[2], int(p[3]), int(p[4]), int(p[5]), int(p[6]), "-", p[7]))
    elif line.startswith("holds "):
        p = _split(line, 8)
        screens[-1].holders.append(Holder(int(p[1]), p[2], int(p[3]), int(p[4]), int(p[5]), int(p[6]), p[7], p[8]))
    elif line.startswith("overflow "):
        p = line.split()
        screens[-1].overflows.append(Overflow(int(p[1]), p[2], int(p[3]), int(p[4]), int(p[5]), int(p[6]), p[7],
                                              int(p[8]), int(p[9]), p[10]))
    elif line.startswith("menuitem "):
        p = _split(line, 4)
        screens[-1].menu.append((int(p[1]), p[2] == "enabled", p[3], p[4]))


def run_screen(probe, lines, landscape=False, cases=False, timeout=600, env=None, wrapper=(), start=None):
    """Runs a screen script (on the state file start, left as it was, when
    given); (exit status, standard output, standard error)."""
    args = list(wrapper) + [probe, "screen"]
    if cases:
        args.append("--cases")
    if landscape:
        args.append("--landscape")
    if start:
        args += ["--start", start]
    args.append("-")
    try:
        done = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True,
                              timeout=timeout, env=env, errors="replace")
    except subprocess.TimeoutExpired as stopped:
        out = stopped.stdout.decode(errors="replace") if isinstance(stopped.stdout, bytes) else (stopped.stdout or "")
        return -1, out, "timeout"
    return done.returncode, done.stdout, done.stderr


def split_case_outputs(text):
    """The outputs of a --cases run, one a case (each ends with its `end`
    line; a case ended by a signal prints `end signal=N` alone)."""
    outputs, current = [], []
    for line in text.splitlines():
        if line.startswith("end signal="):
            outputs.append(line)
            current = []
            continue
        current.append(line)
        if line.startswith("end snapshots="):
            outputs.append("\n".join(current))
            current = []
    return outputs


def watchdog_fired(output):
    return "watchdog=1" in output or "watchdog ended the run" in output
