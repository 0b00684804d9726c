"""Financial's Cash Flow page in landscape with the help box raised,
scrolled by its bar until the
focused Cash list button is out of view: the button keeps the keys (a
press on the bar takes no focus). EXE still presses it (Choose a list
opens) and Down gives the I% field the focus with its caret shown in view.
Usage: financial_cash_button_scrolled_screen_check.py QVPROBE"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen_cases  # noqa: E402

# Combined Leverage's tap on its first row raises the help box, which
# leaves the Cash Flow page too short for its rows: a bar shows beside it.
SCROLLED = ["launch FINANCE", "click 2913", "down 33 174", "up 33 174", "click 2902", "tick 2",
            "down 512 163", "up 527 116", "tick 2", "dump controls -"]
CASES = [
    ("EXE presses the list button", SCROLLED + ["key 13", "tick 2", "dump controls -"]),
    ("Down focuses I%", SCROLLED + ["key 607", "tick 2", "dump controls -"]),
]


def screens(lines):
    out, current = [], None
    for line in lines:
        if line.startswith("screen "):
            current = []
            out.append(current)
        elif current is not None:
            current.append(line)
    return out


def main():
    failures = []
    outputs = screen_cases(sys.argv[1], [c[1] for c in CASES], ["--landscape"])
    for (name, _), lines in zip(CASES, outputs):
        shown = screens(lines)
        if len(shown) != 2:
            failures.append("%s: %d screens dumped" % (name, len(shown)))
            continue
        before, after = shown
        if not any(l.startswith("focus 3410 PegTextButton") for l in before) or "focusgone" not in before:
            failures.append("%s: the scrolled page must keep the focus on the hidden list button: %s" %
                            (name, [l for l in before if l.startswith("focus")]))
        if name.startswith("EXE"):
            ok = any(l.startswith("window dialog") and l.endswith(" Choose a list") for l in after)
        else:
            ok = any(l.startswith("focus 3101 ") for l in after) and \
                any(l.startswith("caret ") and " shown 3101 " in l for l in after) and "focusgone" not in after
        if not ok:
            failures.append("%s: got %s" % (name, [l for l in after if l.startswith(("window", "focus", "caret"))]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
