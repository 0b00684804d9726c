"""A message box shows its text from its start in both orientations, with a
scroll bar when the text runs past the box: the box the window program shows
when its state file is held by another calculator (the probe's notice line),
with a text of four lines and one of seven. Its text box stands whole below
the box's title bar (in landscape a tall box, moved down to the screen's top,
left its text under the title: the first line and the bar's up arrow were
hidden there, and Up brought nothing back), and a text that runs past has
its bar beside it."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

HELD = "The state file is in use by another calculator: /root/.local/share/veltrane/states/My Calculator State.qvz"
TEXTS = [
    ("four lines", HELD),
    ("seven lines", HELD + " /home/user/Documents/exported/A.qxz was not opened: the calculator that holds the"
     " state file keeps it."),
]


def parse(lines):
    box = close = text = None
    bars = []
    scrolls = []
    for line in lines:
        parts = line.split(" ")
        if parts[0] == "window" and parts[1] == "box":
            box = [int(v) for v in parts[2:6]]
        elif parts[0] == "control" and parts[1] == "1000" and parts[2] == "button":
            close = [int(v) for v in parts[3:7]]
        elif parts[0] == "control" and parts[2] == "scroll":
            scrolls.append([int(v) for v in parts[3:7]])
        elif parts[0] == "overflow" and parts[2] == "PegTextBox":
            text = [int(v) for v in parts[3:7]]
            if parts[7] == "v":
                bars.append(parts[10])
    return box, close, text, bars, scrolls


def main():
    qvprobe = sys.argv[1]
    failures = []
    heights = {}
    with tempfile.TemporaryDirectory() as work:
        for orientation, options in (("portrait", []), ("landscape", ["--landscape"])):
            for what, text in TEXTS:
                lines = screen(qvprobe, ["launch MAIN", "notice " + text, "dump", "dump controls Z"], work,
                               options=options)
                where = "%s, %s" % (orientation, what)
                if "box State File: " + text not in lines:
                    failures.append("%s: no box:\n%s" % (where, "\n".join(lines)))
                    continue
                box, close, textbox, bars, scrolls = parse(lines)
                if box is None or close is None or textbox is None:
                    failures.append("%s: box, title or text not listed:\n%s" % (where, "\n".join(lines)))
                    continue
                # The text box shows whole, as tall as on the portrait screen (a
                # dump lists what is drawn: a part under the title is cut off).
                height = textbox[3] - textbox[1]
                if heights.setdefault(what, height) != height:
                    failures.append("%s: the text box shows %d px of its %d" % (where, height, heights[what]))
                # The title bar holds the close button; the text starts below it.
                if textbox[1] < close[3] + 6:
                    failures.append("%s: the text box begins at %d, under the title bar (its button ends at %d)"
                                    % (where, textbox[1], close[3]))
                if any(b != "v" for b in bars) or (bars and not any(s[1] >= close[3] for s in scrolls)):
                    failures.append("%s: the text runs past its box without a bar in view:\n%s"
                                    % (where, "\n".join(lines)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
