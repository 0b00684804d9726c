"""The Financial pages' format rows, in the pane a tap below the page
raises: where they run past the pane, a scroll bar stands beside them and
its arrow brings the last rows up (Bond Calculation's four rows run 55 px
past the portrait pane). Every page of the calculation menu is opened."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

PAGES = range(2900, 2915)
# The pane's rectangle in portrait, and its bar's lower arrow.
PANE = "5 318 314 492"
ARROW = (302, 487)


def pane_overflow(lines):
    """(content, visible, bars) of the format pane, or None."""
    for line in lines:
        parts = line.split()
        if parts[:3] == ["overflow", "0", "PegWindow"] and " ".join(parts[3:7]) == PANE and parts[7] == "v":
            return int(parts[8]), int(parts[9]), parts[10]
    return None


def combo_top(lines, ident):
    for line in lines:
        parts = line.split()
        if parts[:3] == ["control", str(ident), "combo"]:
            return int(parts[4])
    return None


def main():
    qvprobe = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for page in PAGES:
            lines = screen(qvprobe, ["launch FINANCE", "down 92 479", "up 92 479", f"click {page}", "dump controls 1"],
                           work)
            shown = pane_overflow(lines)
            if shown is not None and shown[0] > shown[1] and "v" not in shown[2]:
                faults.append(f"page {page}: rows run {shown[0]} px in a pane of {shown[1]} without a scroll bar")
        x, y = ARROW
        lines = screen(qvprobe, ["launch FINANCE", "down 92 479", "up 92 479", "click 2908", "dump controls",
                                 f"down {x} {y}", f"up {x} {y}", "dump controls"], work)
        cut = next(i for i in range(1, len(lines)) if lines[i].startswith("screen "))
        before, after = combo_top(lines[:cut], 2104), combo_top(lines[cut:], 2104)
        if before is None or after is None or after >= before:
            faults.append(f"Bond Calculation: the bar's arrow leaves its last row at {before} (now {after})")
    if faults:
        sys.exit("\n".join(faults))
    print("ok")


if __name__ == "__main__":
    main()
