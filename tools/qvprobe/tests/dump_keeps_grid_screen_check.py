"""A `dump` line leaves what it reads as it was: a tool-bar drop-down's grid
opened by its arrow part (the Spreadsheet's format drop-down, portrait)
holds the input focus for a while; the dump of the window behind it must not
end that, so the grid is still on the screen for the next `dump controls`,
and both lines show it the same."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import first_missing, screen  # noqa: E402

GRID = "window popup 123 62 222 155 plain "
SCRIPT = ["launch SHEET", "down 178 45", "up 178 45", "tick 3", "dump controls", "dump", "dump controls"]


def main():
    qvprobe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        lines = screen(qvprobe, SCRIPT, work)
        missing = first_missing(lines, [GRID, "sheet active=A1 *", GRID])
        if missing is not None:
            shown = [line for line in lines if line.startswith(("window", "sheet"))]
            sys.exit("missing: %s\n%s" % (missing, "\n".join(shown)))
    print("ok")


if __name__ == "__main__":
    main()
