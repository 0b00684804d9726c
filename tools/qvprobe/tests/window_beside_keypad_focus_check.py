"""A window a graph window's tool bar opens in its place while the soft
keyboard shows that graph window alone above it (Graph & Table: the graph
shown by the editor's graph button, then the menu's Keyboard): the window
opened becomes the active one, shows its menu bar and takes the keys, both
orientations. The summary table (SUM) is opened with no function checked,
so its error box comes first and Escape answers it (the keys went to the
keyboard, which takes none), and with y1 = x^2 checked, so it shows the
summary at once; the table (TABL) likewise. Down must then move the
window's cursor.
Usage: window_beside_keypad_focus_check.py QVPROBE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import controls, screen  # noqa: E402

DOWN = "key 607"
ESCAPE = "key 27"
# (name, the lines before the graph, the tool bar button, the lines after
# it, the dump line that holds the window's cursor).
CASES = [
    ("summary, no function", [], 3103, [ESCAPE, "tick 2"], "cursor "),
    ("summary of x^2", ["type x^2", "key 13", "tick 2"], 3103, [], "cursor "),
    ("table of x^2", ["type x^2", "key 13", "tick 2"], 3102, [], "table 205 "),
]


def last(lines, start):
    found = [line for line in lines if line.startswith(start)]
    return found[-1] if found else f"no {start.strip()}"


def main():
    qvprobe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ([], ["--landscape"]):
            for name, before, button, after, cursor_line in CASES:
                label = f"{name} ({'landscape' if options else 'portrait'})"
                steps = ["launch GRAPH", "tick 2"] + before + ["tap 3097", "tick 2"]
                bar = screen(qvprobe, steps + ["dump controls"], work, options=options)
                title = next((c for c in controls(bar) if c[0] == 1900 and c[1] == "menu"), None)
                if title is None:
                    failures.append(f"{label}: no frame menu on the graph window's menu bar")
                    continue
                x, y = (title[2] + title[4]) // 2, (title[3] + title[5]) // 2
                pulled = screen(qvprobe, steps + [f"down {x} {y}", f"up {x} {y}", "tick 2", "dump controls"], work,
                                options=options)
                popup = next((line.split() for line in pulled if line.startswith("window popup ")), None)
                if popup is None:
                    failures.append(f"{label}: the frame menu shows no pull-down")
                    continue
                # Keyboard, the pull-down's second item, below Close.
                kx, ky = (int(popup[2]) + int(popup[4])) // 2, int(popup[3]) + 38
                steps += [f"down {x} {y}", f"up {x} {y}", "tick 2", f"down {kx} {ky}", f"up {kx} {ky}", "tick 2"]
                keypad = screen(qvprobe, steps + ["dump controls 9"], work, options=options)
                if last(keypad, "focus ").split(" ")[2:3] == ["QVKeypad"] or not any(
                        c[0] == 2250 for c in controls(keypad)):
                    failures.append(f"{label}: the Keyboard item shows no keyboard beside the graph "
                                    f"({last(keypad, 'focus ')})")
                    continue
                if not any(c[0] == button for c in controls(keypad)):
                    steps += ["tap 101", "tick 2"]
                steps += ["tap " + str(button), "tick 2"] + after
                opened = screen(qvprobe, steps + ["dump controls 9", "dump"], work, options=options)
                moved = screen(qvprobe, steps + [DOWN, "tick 2", "dump controls 9", "dump"], work, options=options)
                focus, cursor = last(opened, "focus "), last(opened, cursor_line)
                menus = [c for c in controls(opened) if c[1] == "menu"]
                if cursor.startswith("no ") or not menus:
                    failures.append(f"{label}: the window opened is not the active one: {cursor}, "
                                    f"{len(menus)} menu titles, focus {focus}")
                    continue
                if "QVKeypad" in focus or last(moved, cursor_line) == cursor:
                    failures.append(f"{label}: Down left {last(moved, cursor_line)} (was {cursor}); "
                                    f"the focus was {focus}")
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
