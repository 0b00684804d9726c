"""A combo box refilled while one of its rows holds the focus keeps the
focus: the Program loader's Folder and Name boxes, focused by a tap, then
Edit > Clear All answered Yes (the boxes are filled again after the
question) or No. With data present (the lived-in state), in both
orientations: the dump names the box as the focus, the focus is not gone,
the sweep's typing judge finds no keys gone nowhere after a marker and EXE,
and the arrows still step the Folder box (before, the refill took the
focus with the row it destroyed: no focus was left and every key was
lost).

Run: combo_refill_keeps_focus_screen_check.py QVPROBE LIVED_IN_STATE"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "uiwalk"))
from screen_check import screen_cases  # noqa: E402
import judges  # noqa: E402
import screen_runs  # noqa: E402

MARKER = "9753"
BOXES = [3019, 3020]  # the loader's Folder and Name boxes
ANSWERS = [("Yes", "key 13"), ("No", "key 27")]


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    start = ["--start", os.path.abspath(sys.argv[2])]
    failures = []
    for options in ([], ["--landscape"]):
        where = "landscape" if options else "portrait"
        shown = screen_runs.parse_screens("\n".join(screen_cases(
            qvprobe, [["launch PROGRAM", "tick 2", "dump controls"]], options + start)[0]))[-1]
        scripts, labels = [], []
        for ident in BOXES:
            box = next((c for c in shown.controls if c.id == ident and c.kind == "combo"), None)
            if box is None:
                failures.append("%s: no combo box %d" % (where, ident))
                continue
            x, y = box.left + 30, (box.top + box.bottom) // 2
            for answer, key in ANSWERS:
                lines = ["launch PROGRAM", "tick 2", "down %d %d" % (x, y), "up %d %d" % (x, y), "click 3000",
                         "tick 2", key, "tick 2"]
                scripts.append(lines + ["dump controls " + MARKER, "type " + MARKER, "dump controls " + MARKER,
                                        "key 13", "tick 2", "dump controls " + MARKER])
                labels.append((ident, answer, False))
                if ident == 3019:
                    scripts.append(lines + ["dump controls", "key 606", "tick 2", "dump controls"])
                    labels.append((ident, answer, True))
        for (ident, answer, stepped), out in zip(labels, screen_cases(qvprobe, scripts, options + start)):
            label = "%s, box %d, Clear All answered %s" % (where, ident, answer)
            screens = screen_runs.parse_screens("\n".join(out))
            if stepped:
                before, after = [next((c.text for c in s.controls if c.id == ident), None) for s in screens[-2:]]
                if before == after:
                    failures.append("%s: Up leaves the box on %r" % (label, after))
                continue
            after, typed, entered = screens[-3:]
            box = next((c for c in after.controls if c.id == ident and c.kind == "combo"), None)
            if box is None or after.focus is None or after.focus[0] != ident or after.focus_gone or \
                    after.focus[2] != (box.left, box.top, box.right, box.bottom):
                failures.append("%s: the focus shown is %s (gone %s), not the box %s" %
                                (label, after.focus, after.focus_gone, box))
            found = [d for _, d in judges.judge_typing(after, typed, entered, MARKER)]
            if found:
                failures.append("%s: the typing judge finds %s" % (label, found))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
