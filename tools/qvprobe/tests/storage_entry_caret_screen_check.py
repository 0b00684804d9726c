"""The storage file dialog's name-entry line and its Search form open with
the caret after the text they start with, so that typed keys add to it: in
Graph & Table's graph window from the lived-in state, Save Picture with
"ab" typed and the Save button tapped saves ab.q2p; Save Picture again
shows the remembered "ab.q2p" and 77 typed makes ab.q2p77 (the caret stood
before the name: 77ab.q2p); the dialog's Search button, "ab" typed and the
form's Search button tapped, then Search again shows "ab" and 77 typed
makes ab77. Both orientations, by the pen on the buttons' drawn places.
Usage: storage_entry_caret_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

MARKER = "77"
# The centres of the Picture dialog's Save button, its tool bar's Search
# button and the Search form's Search button, by orientation.
PLACES = {
    "portrait": ((56, 471), (106, 149), (57, 260)),
    "landscape": ((56, 263), (106, 78), (161, 152)),
}


def tap(x, y):
    return ["down %d %d" % (x, y), "up %d %d" % (x, y), "tick 2"]


def entry(lines):
    """The text of the focused name-entry line (id 2202) in each dump."""
    return [line.split(" edit =", 1)[1] for line in lines
            if line.startswith("focus 2202 TextMathWindowQV ") and " edit =" in line]


def main():
    qvprobe, lived = sys.argv[1], sys.argv[2]
    failures = []
    for orientation, flags in (("portrait", []), ("landscape", ["--landscape"])):
        save, search, find = PLACES[orientation]
        graph = ["launch GRAPH", "tick 2", "click 3097", "tick 4", "click 3087", "tick 2"]
        script = (graph + ["type ab"] + tap(*save) + ["tick 2", "click 3087", "tick 2", "type " + MARKER,
                                                      "dump controls " + MARKER] +
                  tap(*search) + ["type ab"] + tap(*find) + tap(*search) +
                  ["type " + MARKER, "dump controls " + MARKER])
        with tempfile.TemporaryDirectory() as work:
            home = os.path.join(work, "H")
            os.mkdir(home)
            lines = screen(qvprobe, script, work, None, flags + ["--start", lived, "--home", home])
            saved = sorted(os.listdir(home))
        if saved != ["ab.q2p"]:
            failures.append("%s: the home folder holds %s, not ab.q2p" % (orientation, saved))
        texts = entry(lines)
        want = ["ab.q2p" + MARKER, "ab" + MARKER]
        if texts != want:
            failures.append("%s: the entry lines hold %s, not %s" % (orientation, texts, want))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
