"""The Files window of a Save above the soft keyboard, its list scrolled to
a file's line below the folder line: the file deleted with the Delete key
and OK, the lines left fit in the view and show from its top, none cut off
above it with no bar to scroll back (the folder line was left 17 px above
the view, the bar gone). Portrait and landscape, and the exerciser's
recorded path to it."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# Files saved into "main", one more than the view shows below the folder
# line (portrait, above the keyboard: one; landscape: four), the Save's
# Files window opened again.
SAVES = {"portrait": 1, "--landscape": 4}


def start(name):
    lines = ["launch SOLV2", "tick 2"]
    for i in range(SAVES[name]):
        lines += ["click 2012", "tick 2", f"type a{chr(97 + i)}", "key 13", "tick 2"]
    return lines + ["click 2012", "tick 2"]


def file_window(lines, after):
    """(list rectangle, overflow line or None) of the Files list in the last screen dumped."""
    rect, over = None, None
    for line in lines[after:]:
        parts = line.split()
        if line.startswith("screen "):
            rect, over = None, None
        elif parts[:3] == ["control", "0", "list"] and rect is None:
            rect = tuple(int(p) for p in parts[3:7])
        elif parts[:3] == ["overflow", "0", "QVFileWindow"]:
            over = line
    return rect, over


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "files_list_delete_scroll_path.screen")
        with open(path, encoding="utf-8") as f:
            recorded = [line.rstrip("\n") for line in f if not line.startswith("#")]
        _, over = file_window(screen(qvprobe, recorded, work), 0)
        if over is not None:
            faults.append(f"recorded path: after the delete: {over}")
        for options in ((), ("--landscape",)):
            name = options[0] if options else "portrait"
            first = screen(qvprobe, start(name) + ["dump controls"], work, options=options)
            rect, _ = file_window(first, 0)
            if rect is None:
                faults.append(f"{name}: no Files list shown")
                continue
            # The pen on the lowest row of the view (the last file, cut by the
            # view's foot), then Delete and OK.
            x, y = (rect[0] + rect[2]) // 2, rect[3] - 4
            lines = screen(qvprobe, start(name) + [f"down {x} {y}", f"up {x} {y}", "tick 2"] + [
                                             "dump controls", "key 8",
                                             "tick 2", "dump", "key 13", "tick 2", "dump controls"],
                           work, options=options)
            if not any("Delete selected items?" in line for line in lines):
                faults.append(f"{name}: Delete asked no question")
            _, over = file_window(lines, 0)
            if over is not None:
                faults.append(f"{name}: after the delete: {over}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
