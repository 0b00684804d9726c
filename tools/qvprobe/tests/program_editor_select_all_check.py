"""The Program editor after Edit > Select All, through the menu and keys, in
both orientations:

- typing over the selection, entering lines and moving the caret by keys
  show the caret again, where it would stand had the text been typed
  fresh (no pen tap is needed to bring it back);
- Cut with nothing selected, and Mode Change to the mode already set,
  change nothing: the saved program stays unchanged, and Close File asks
  nothing."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

NEW = ["launch PROGRAM", "signal 3007", "key 113", "signal 1002"]
SELECT_ALL = "click 3847"


def run(qvprobe, landscape, lines):
    """What the probe printed; a run that ends unanswered fails as it may."""
    command = [qvprobe, "screen"] + (["--landscape"] if landscape else [])
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True,
                          timeout=60).stdout.splitlines()


def caret(qvprobe, landscape, lines, marker):
    out = screen(qvprobe, NEW + lines + ["tick 2", "dump controls " + marker], os.getcwd(),
                 options=["--landscape"] if landscape else [])
    found = next((line.split() for line in out if line.startswith("caret ")), None)
    return found[1:5] if found is not None else None


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    typed = ["type 12", "key 13", "type 34"]
    cases = [
        # (what is done after Select All, the same typed fresh or None, the
        # marker); Right then Left ends the selection with the caret shown.
        (["type 5"], ["type 5"], "5"),
        (["type 5", "key 13", "type 6"], ["type 5", "key 13", "type 6"], "6"),
        (["key 609", "key 608"], None, "34"),
    ]
    for landscape in (False, True):
        orientation = "landscape" if landscape else "portrait"
        for after, fresh, marker in cases:
            got = caret(qvprobe, landscape, typed + [SELECT_ALL] + after, marker)
            want = caret(qvprobe, landscape, fresh, marker) if fresh is not None else got
            if got != want or got is None or got[3] != "shown":
                failures.append("%s: Select All, %s: caret %s, typed fresh %s" % (orientation, after, got, want))
        for command in (["click 1026"], ["click 3011"], ["click 3012", "signal 3009", "click 3012"]):
            out = run(qvprobe, landscape, NEW + typed + ["signal 3009", "key 607"] + command +
                      ["dump", "click 3014", "dump"])
            editors = [line for line in out if line.startswith(("editor ", "box "))]
            if len(editors) != 2 or not editors[0].endswith("modified=0") or editors[1] != "editor - No File":
                failures.append("%s: %s after a save: %s" % (orientation, command, editors))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
