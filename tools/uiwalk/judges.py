"""The judges of what a user sees after a command, shared by the control
sweep and the exerciser; each reads `dump controls MARKER` screens
(screen_runs.Screen) and gives (finding, detail) pairs.

Typing: a marker typed after the command lands in the field the window
shows focused (the caret's owner), at its caret and in view, and never
before the field's own text, in a strip's caption, in another thing
(another line; a field that shows the focused one's whole text is a view
of it), or nowhere. After a finished press and release nothing holds the
keys but a pull-down drawn on the screen: a thing holding them for now
without one (a menu bar the pen left), or a kit that believes the pen still
down, is a finding. Where no caret shows, a window in front that has
fields for typed keys must not swallow them (the marker landing nowhere and
nothing changing, the focus on no control that takes keys of its own); a
window with none must act on its keys: the marker or the key after it
changes the screen (an arrow or EXE in the exerciser; EXE in the sweep,
judged where the focus shows no place at all). Shown text: a help box speaks of the focused field (or of none), never of
a field the focus has left. Reach: a window whose content
runs past its view offers a scroll bar (its own, or a scroll control
beside it), every listed control is
large enough to be read and pressed, and no button of a modal window lies
outside it. Dialogs: Escape closes the dialog and only it; Enter, as many
times as the dialog's focus ring has stops and once more, closes a dialog
with OK, and no sooner than the ring lets it.
"""

# The least height and width of a control a user reads and presses.
MIN_CONTROL = 7
# A scroll control counts for a window when it lies within this many pixels
# of the window's rectangle.
BESIDE = 4
# Content past a view by less than this is a child's frame, not a row.
ROW = 12
# The Enters the sweep gives a dialog at most: its fields one after another
# (a focus ring's EXE moves to the next), the dialog, and OK. The judge
# counts them against the ring the dump reports (`ring N`: N stops, and one
# Enter more for OK).
ENTERS = 16
# The controls that take keys of their own (Enter presses a button, the
# arrows step a list): digits they ignore did not go nowhere.
OWN_KEYS = {"button", "check", "radio", "combo", "dropdown", "slider", "list"}
# The things that hold the focus without showing a place for keys.
NO_PLACE = {"PegPresentationManager", "PegScrollBar", "PegVScroll", "PegHScroll", "PegMenuBar", "QVMainFrame"}


def _inside(x, y, rect):
    left, top, right, bottom = rect
    return left <= x <= right and top <= y <= bottom


def _empty(rect):
    return rect[2] < rect[0] or rect[3] < rect[1]


def caret_in_view(screen):
    """Why the shown caret is out of view, or None."""
    if screen.caret is None or not screen.caret[2]:
        return None
    x, y, _, owner, cls, rect, _ = screen.caret
    if _empty(rect):
        return f"the caret's field {cls} {owner} is scrolled out of view"
    if not _inside(x, y, rect) or not (0 <= x < screen.width and 0 <= y < screen.height):
        return f"the caret at {x} {y} lies outside its field {cls} {owner} at {' '.join(map(str, rect))}"
    return None


def new_front(before, after):
    """Whether a modal window other than the one before is in front."""
    b, a = before.front_modal(), after.front_modal()
    return a is not None and a.kind in ("box", "dialog", "popup") and (b is None or (a.kind, a.title, a.left, a.top)
                                                                      != (b.kind, b.title, b.left, b.top))


def _within(rect, window):
    return rect[0] >= window.left and rect[1] >= window.top and rect[2] <= window.right and rect[3] <= window.bottom


def typing_target(screen):
    """The field the screen shows focused, as (id, class, text, caret shown):
    the input focus when it is an editor holding text, with the caret shown
    in it; None when the window in front shows no such field (a menu or a
    drop-down open, a box in front of a field, a list's line)."""
    focus = screen.focus
    if focus is None or not focus[4] or focus[3] is None or screen.pulldown:
        return None
    front = screen.windows[0] if screen.windows else None
    if front is not None and front.kind != "frame" and not _within(focus[2], front):
        return None
    caret = screen.caret
    shown = caret is not None and caret[2] and caret[6]
    if not shown:
        return None
    return focus[0], focus[1], focus[3], shown


def judge_typing(before, typed, entered, marker, placement=True, then_arrow=False):
    """The typing judge: before is the screen after the command, typed after
    the marker, entered after the key that follows it (Enter; an arrow, or
    EXE after an arrow that changed nothing, with then_arrow). placement judges a marker before the field's own text,
    which only a run that has not moved the caret itself can tell (not the
    exerciser's random keys)."""
    findings = []
    if not (before.typing and typed.typing):
        return findings
    if before.pendown:
        # Every run judged ends its pen strokes with a release: a kit that
        # still holds the pen down drops every key that follows.
        findings.append(("typing", "after the release the kit holds the pen down: the keys are dropped"))
        return findings
    if before.keyholder is not None:
        findings.append(("typing", f"{before.keyholder[1]} {before.keyholder[0]} holds the keys with no pull-down "
                                   f"drawn (the pen left it): the keys are dropped"))
        return findings
    findings += judge_shown_text(before)
    if new_front(before, typed):
        # The marker opened a box or a dialog (an error, a question): what
        # the user sees in front answers it.
        return findings
    target = typing_target(before)
    if target is None:
        return findings + judge_no_caret(before, typed, entered, marker, then_arrow)
    target_id, cls, text_before, _ = target
    holders = new_holders(before, typed, marker)
    own = [h for h in holders if h.id == target_id and h.cls == cls]
    # A field that shows the focused field's whole text once the marker is
    # in it is a view of that field (the linear-text line below an entry of
    # a work area), not another place the keys went.
    shown = {h.text for h in own}
    for h in holders:
        if h not in own and h.text not in shown:
            findings.append(("typing", f"the marker lands in {h.cls} {h.id} ({h.text[:40]!r}), not in the focused "
                                       f"{cls} {target_id}"))
    if not holders and typed.full and typed.focus is not None and typed.focus[0] == target_id:
        # The field took what its limit lets it take: the keys past it are
        # refused one by one, the marker cut or not typed at all.
        pass
    elif not holders:
        if typed.changed is None:
            findings.append(("typing", f"the marker goes nowhere: the focused {cls} {target_id} shows a caret and "
                                       f"nothing changes"))
        else:
            findings.append(("typing", f"the marker does not land in the focused {cls} {target_id} (the screen "
                                       f"changed at {' '.join(map(str, typed.changed)) if typed.changed != 'all' else 'all'})"))
        return findings
    for h in own:
        if placement and "Caption" in h.cls:
            # A strip's caption takes typing only where the user chose it.
            findings.append(("typing", f"the marker lands in the caption {h.cls} {h.id} ({h.text[:40]!r})"))
        if _empty((h.left, h.top, h.right, h.bottom)):
            findings.append(("typing", f"the marker lands in {h.cls} {h.id}, which is out of view"))
        # The field's own text followed the marker: the caret stood before
        # the user's text without the user placing it there.
        if placement and text_before and h.text.startswith(marker + text_before) and not text_before.startswith(marker):
            findings.append(("typing", f"the marker lands before the text of {h.cls} {h.id} "
                                       f"({(marker + text_before)[:30]!r})"))
    why = caret_in_view(typed)
    if why:
        findings.append(("typing", "after typing " + why))
    if entered is not None and entered.typing and not new_front(typed, entered):
        why = caret_in_view(entered)
        if why:
            findings.append(("typing", "after Enter " + why))
    return findings


def judge_shown_text(screen):
    """Shown text: a help box tells of the field that has the focus, or of
    no one field (a page's own message); the help of a field the focus has
    left is a finding."""
    return [("shown", f"the help box {box} shows {text[:40]!r}, the help of {cls} {owner}, while the focus is on "
                      f"{screen.focus[1] if screen.focus else 'nothing'} {screen.focus[0] if screen.focus else ''}")
            for box, owner, cls, relation, text in screen.helps if relation == "other"]


def new_holders(before, typed, marker):
    """The things holding the marker after it was typed that did not hold it
    before. A holder is told by its window (id, class and rectangle), not
    by its text alone: of two lines that hold the same text once the marker
    is typed, the one that held it before is old and the other new."""
    held = {}
    for h in before.holders:
        held.setdefault((h.id, h.cls, h.text), []).append((h.left, h.top, h.right, h.bottom))
    same = {}
    for h in typed.holders:
        if marker in h.text:
            same.setdefault((h.id, h.cls, h.text), []).append(h)
    new = []
    for key, now in same.items():
        old = held.get(key, [])
        if len(now) <= len(old):
            continue
        # More things hold this text than before: the new ones are those
        # whose windows held no such text (by rectangle), as many as came.
        rects = list(old)
        fresh = []
        for h in now:
            rect = (h.left, h.top, h.right, h.bottom)
            if rect in rects:
                rects.remove(rect)
            else:
                fresh.append(h)
        new += fresh[:len(now) - len(old)] if fresh else now[len(old):]
    return [h for h in typed.holders if any(h is n for n in new)]


def _own_keys_control(screen):
    """Whether the focus is a shown control that takes keys of its own: a
    button, a list, a read-only line holding text (an answer the user
    chose, which EXE copies)."""
    focus = screen.focus
    if focus is None:
        return False
    rect = focus[2]
    if not focus[4] and focus[3] is not None and not _empty(rect):
        return True
    return focus[0] != 0 and any(c.id == focus[0] and c.kind in OWN_KEYS and _overlap((c.left, c.top, c.right, c.bottom), rect)
               for c in screen.controls)


def _focus_shows_nothing(screen):
    """Whether the focus shows the user no place for the keys: none, a
    thing not shown or gone with its window, the presentation manager, a
    scroll bar or a menu bar, or a window holding fields none of which is
    focused (a work area, a page)."""
    focus = screen.focus
    if focus is None or screen.focus_gone or _empty(focus[2]):
        return True
    modal = screen.front_modal()
    if modal is not None and modal.kind != "frame" and focus[2] == (modal.left, modal.top, modal.right, modal.bottom):
        # The dialog holds the keys itself: Enter is its OK, Escape its
        # Cancel (the dialog a field's EXE handed the focus to).
        return False
    return focus[1] in NO_PLACE or "ScrollBar" in focus[1] or screen.focus_fields > 0


def _overlap(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def judge_no_caret(before, typed, entered, marker, then_arrow=False):
    """The typing judge where the window shows no caret: the keys must not
    go nowhere where the window in front has fields for them, and must act
    where it has none (an arrow after the marker; digits and EXE alone
    may do nothing in a graph or a drawing, but not where the focus shows
    no place at all)."""
    findings = []
    if before.pulldown or before.fields is None:
        # A pull-down drawn takes the keys; an older dump says nothing of
        # the window's fields.
        return findings
    focus = before.focus
    where = f"{focus[1]} {focus[0]}" if focus is not None else "no focus"
    holders = new_holders(before, typed, marker)
    if focus is not None and focus[4] and focus[3] is not None and not holders and typed.changed is None \
            and not typed.full:
        findings.append(("typing", f"the keys go nowhere: the focused {focus[1]} {focus[0]} shows no caret and "
                                   f"nothing changes"))
        return findings
    if before.fields > 0:
        if holders or typed.changed is not None or not _focus_shows_nothing(before):
            return findings
        findings.append(("typing", f"the keys go nowhere: the window in front has {before.fields} fields, no caret "
                                   f"shows, nothing changes (the focus: {where})"))
        return findings
    # A window without fields acts on its keys: the marker, or the key after
    # it (EXE in the sweep, an arrow in the exerciser), changes what it
    # shows.
    if not (then_arrow or _focus_shows_nothing(before)):
        return findings
    if typed.changed is None and entered is not None and entered.typing and entered.changed is None \
            and not _own_keys_control(before) and not new_front(typed, entered):
        findings.append(("typing", f"a window without fields ignores its keys: the marker and the key after it change nothing "
                                   f"(the focus: {where})"))
    return findings


def _scroll_beside(screen, o):
    for c in screen.controls:
        if c.kind != "scroll":
            continue
        vertical = c.bottom - c.top >= c.right - c.left
        if (o.axis != "h") != vertical:
            continue
        if (c.left >= o.left - BESIDE and c.right <= o.right + BESIDE + 16 and c.top >= o.top - BESIDE - 16
                and c.bottom <= o.bottom + BESIDE + 16):
            return True
    return False


def judge_reach(screen):
    """The reach judge on one screen: ((key, detail) pairs)."""
    findings = []
    # With a modal window in front the dump lists its controls alone: the
    # windows behind it are judged where they show in front.
    modal = screen.front_modal()
    in_front = modal is not None and modal.kind != "frame"
    # An open menu's pull-down covers the windows behind it, their scroll
    # bars too (a covered control is not listed): they are judged where the
    # menu is closed.
    for o in ([] if screen.pulldown else screen.overflows):
        if in_front and not _within((o.left, o.top, o.right, o.bottom), modal):
            continue
        # A combo box's open list hangs below its field by design; the list
        # is a window of its own, judged as such.
        if "ComboBox" in o.cls:
            continue
        # A graph's view looks onto a plane the user pans (cursor keys, the
        # pen) and zooms: its bitmap is larger than the view, and the marks
        # drawn at points (the trace cursor, its lines and labels) lie past
        # it where those points do. They are no rows.
        if o.cls == "GraphBitmapWindow":
            continue
        if o.axis == "v-always":
            findings.append((f"reach:{o.cls}:{o.id}:v",
                             "asks for a vertical scroll bar at all times and shows none"))
            continue
        # A text box counts its rows in lines and wraps its text, its width
        # counted with a margin: its lines that run past count, not its width.
        text_box = "TextBox" in o.cls or "EditBox" in o.cls
        if text_box and o.axis == "h":
            continue
        if o.axis in o.bars or _scroll_beside(screen, o) or (not text_box and o.content - o.visible < ROW):
            continue
        what = "rows run" if o.axis == "v" else "columns run"
        findings.append((f"reach:{o.cls}:{o.id}:{o.axis}",
                         f"{what} past the view ({o.content} px of {o.visible}) without a scroll bar"))
    # A modal window's button lying outside it is cut away where it is
    # drawn: no pen reaches it.
    if in_front:
        for c in screen.outside:
            findings.append((f"reach:outside:{c.id}", f"{modal.kind} {modal.title!r}'s button {c.id} {c.text!r} at "
                                                      f"{c.left} {c.top} {c.right} {c.bottom} lies outside it"))
    # A control cut small by its window is out of reach only where nothing
    # scrolls it into view.
    if any(c.kind == "scroll" for c in screen.controls) or any(o.bars != "-" for o in screen.overflows):
        return findings
    for c in screen.controls:
        if c.kind in ("menu", "prompt", "list", "scroll"):
            continue
        if c.bottom - c.top + 1 < MIN_CONTROL or c.right - c.left + 1 < MIN_CONTROL:
            findings.append((f"reach:{c.kind}:{c.id}",
                             f"{c.kind} {c.id} {c.text[:20]!r} shows {c.right - c.left + 1}x{c.bottom - c.top + 1} "
                             f"px, too small to read and press"))
    return findings


def same_windows(a, b):
    return [(w.kind, w.title) for w in a.windows] == [(w.kind, w.title) for w in b.windows]


def escape_restored(dialog_screen, after):
    """Whether an Escape that left the dialog open brought back the text of
    its focused field (a field whose text changed since it took the focus
    gets that text again, and the next Escape closes the dialog)."""
    a, b = dialog_screen.focus, after.focus
    return a is not None and b is not None and a[:2] == b[:2] and a[3] != b[3]


def judge_escape(opener_screen, dialog_screen, after, again=None):
    """Escape in a dialog with Cancel: the dialog closes, and only it (a
    window of the opener's screen that went with the press that opened the
    dialog, a tool bar's grid say, is not the Escape's); where the first
    Escape brought back its field's text (escape_restored), the second
    (again) closes it."""
    if after.front_modal() == dialog_screen.front_modal() and same_windows(after, dialog_screen):
        if again is None or not escape_restored(dialog_screen, after):
            return "Escape leaves the dialog open"
        after = again
        if after.front_modal() == dialog_screen.front_modal() and same_windows(after, dialog_screen):
            return "Escape leaves the dialog open"
    front = dialog_screen.front_modal()
    behind = [(w.kind, w.title) for w in dialog_screen.windows if w != front]
    left = [(w.kind, w.title) for w in after.windows]
    if opener_screen is not None and len(after.windows) < len(opener_screen.windows) and not new_front(
            opener_screen, after) and any(left.count(w) < behind.count(w) for w in behind):
        return "Escape closes more than the dialog"
    return None


def enters_allowed(dialog_screen):
    """The Enters a dialog may take to close: one a stop of its focus ring
    (a field's EXE moves to the next) and one for OK; None where the dump
    does not tell its ring."""
    if dialog_screen.ring is None:
        return None
    w = dialog_screen.front_modal()
    if w is not None and w.kind == "box":
        return 1
    return dialog_screen.ring + 1


def judge_enters(dialog_screen, screens):
    """Enters in a dialog with OK (screens: after each Enter): the dialog
    closes within its count, no later than its focus ring lets it. While a
    pull-down of its menu bar is drawn the Enters are the pull-down's (they
    choose its items, or nothing where none is highlighted): not judged."""
    if dialog_screen.pulldown:
        return None
    def face(screen):
        w = screen.front_modal()
        if w is None:
            return None
        # A message window (no stop in its ring, nothing but buttons and
        # words) is told by its words too: an Enter that closes one and
        # brings the next of a series in its place (an error for each item
        # of an export) is the next box's.
        message = screen.ring == 0 and all(c.kind in ("button", "prompt") for c in screen.controls)
        words = sorted(c.text for c in screen.controls if c.kind == "prompt") if message else None
        return (w.kind, w.title, w.left, w.top, w.right, w.bottom,
                sorted((c.kind, c.id) for c in screen.controls if c.kind == "button"), words)

    shown = face(dialog_screen)
    allowed = enters_allowed(dialog_screen)
    for i, s in enumerate(screens):
        if face(s) != shown:
            # Closed, or another box or page in its place (what OK asks or
            # answers).
            if allowed is not None and i + 1 > allowed:
                return (f"the dialog closes on Enter {i + 1}, past its {allowed} (a ring of {dialog_screen.ring} "
                        f"stops and OK)")
            return None
    return f"{len(screens)} Enters leave the dialog open" + (f" (its ring lets {allowed})" if allowed else "")


# Sweep-side judges


def _inserted(text, before, marker):
    """Whether text is before with marker typed in at one place."""
    return any(text == before[:i] + marker + before[i:] for i in range(len(before) + 1))


def judge_focus_kept(before_command, after_typing, marker, kept=True, lands=False):
    """Where the focus should be, judged against the screen before the
    command (before_command) and the one after the marker was typed
    (after_typing). With kept (OK, Cancel, Escape, a window's Close, a
    refill: commands that leave the focus where it was) the marker lands in
    the field focused before the command, typed into its text at one place
    (with the caret shown there, the text kept around it; a field shown
    selected or without a caret may have its text replaced). Without kept
    (a command that may move the focus within its window) the marker may
    land in that field or in a new, empty one (with lands, a press on a
    control that may take the focus, it must land in one of them). Either
    way a marker in any other line that held text is a finding: a line the
    user did not leave changed by the keys."""
    findings = []
    if not (before_command.typing and after_typing.typing) or before_command.pulldown:
        return findings
    focus = before_command.focus
    if focus is None or not focus[4] or focus[3] is None:
        return findings
    if new_front(before_command, after_typing) or not same_windows(before_command, after_typing):
        # A box the keys or the command put in front answers them; another
        # window in front was opened by the command (judged as such).
        return findings
    target_id, cls, text_before = focus[0], focus[1], focus[3]
    caret = before_command.caret
    caret_shown = caret is not None and caret[2] and caret[6]
    held = {(h.id, h.cls, h.text) for h in before_command.holders}
    holders = [h for h in after_typing.holders if marker in h.text and (h.id, h.cls, h.text) not in held]

    rect = focus[2]

    def same_field(h):
        # Lines of one kind share their id and class: the field is told by
        # where it shows, or (scrolled since) by its text kept around the
        # marker.
        return (h.id, h.cls) == (target_id, cls) and (
            (h.top <= rect[3] and rect[1] <= h.bottom) or _inserted(h.text, text_before, marker))

    def is_kept(h):
        if not same_field(h):
            return False
        if not kept:
            # The command may have written into the field (a built-in
            # formula, a refill) before the marker was typed.
            return True
        return _inserted(h.text, text_before, marker) or (not caret_shown and h.text == marker)

    own = [h for h in holders if is_kept(h)]
    shown = {h.text for h in own}
    for h in holders:
        if h in own or h.text in shown:
            continue
        rest = h.text.replace(marker, "", 1)
        if same_field(h):
            findings.append(("focus", f"the marker typed into the {cls} {target_id} left holding "
                                      f"{text_before[:40]!r} makes {h.text[:40]!r}, not the text with the "
                                      f"marker at its caret"))
        elif rest:
            findings.append(("focus", f"the marker lands in {h.cls} {h.id} holding {rest[:40]!r} "
                                      f"({h.text[:40]!r}), not in the {cls} {target_id} left holding "
                                      f"{text_before[:40]!r}"))
        elif kept:
            findings.append(("focus", f"the marker lands in an empty {h.cls} {h.id}, not in the {cls} {target_id} "
                                      f"left holding {text_before[:40]!r}"))
    if (kept or lands) and not holders and not after_typing.full:
        findings.append(("focus", f"the keys go nowhere: the marker reaches no field, the {cls} {target_id} left "
                                  f"holding {text_before[:40]!r} among them"))
    elif kept and not own and not findings and not after_typing.full:
        findings.append(("focus", f"the marker does not reach the {cls} {target_id} left holding "
                                  f"{text_before[:40]!r}"))
    return findings


def judge_enter_acts(dialog_screen, screens, still):
    """Enters in a dialog that lists no OK (its OK cut off by its window,
    or a dialog of lists and buttons; screens: after each Enter): an Enter
    closes the dialog or acts in it (the screen leaves what the dialog
    shows at rest, whose pixels are still)."""
    front = dialog_screen.front_modal()
    for s in screens:
        w = s.front_modal()
        if w is None or (w.kind, w.title, w.left, w.top, w.right, w.bottom) != (
                front.kind, front.title, front.left, front.top, front.right, front.bottom):
            return None
        if s.layout() != dialog_screen.layout() or s.hash not in still or s.focus != dialog_screen.focus:
            return None
    return f"{len(screens)} Enters leave the dialog open and do nothing in it"
