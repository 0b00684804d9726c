"""A pen pressed below the LCD, dragged into it and released there, reaches
no window when a menu holds the keys: a pull-down open stays open, and a
title left highlighted by Esc (the pull-down closed, the arrows moving
along the bar) stays highlighted and holds the keys, so the dump names
what is drawn as taking them, never a bar holding them unseen. Digits
typed there do nothing; a second Esc gives the keys back to the line they
were taken from. Main and Sequence, both orientations."""
import os
import subprocess
import sys
import tempfile

# Per orientation: the press below the LCD, the move into it, the release.
PEN = {"portrait": ("150 600", "150 400", "160 300"), "landscape": ("125 359", "302 309", "479 259")}
# Per application: the launch lines, the title tapped, the line typed first,
# the line's text at the end.
APPS = [(["launch MAIN"], "20 12", "type 12", "=1289"), (["launch SEQ", "tick 2"], "80 13", None, "=89")]


def script(app, pen):
    start, title, first, _ = app
    down, move, up = pen
    drag = ["down " + down, "move " + move, "up " + up, "dump controls -"]
    lines = start + ([first] if first else []) + ["down " + title, "up " + title]
    return lines + drag + ["key 27", "dump controls -"] + drag + ["type 7", "key 27", "type 89", "dump controls -"]


def dumps(out):
    """Each typing dump: (a pop-up window listed, the line naming who takes
    the keys or None, the focus line)."""
    result = []
    popup = False
    for line in out.splitlines():
        if line.startswith("screen "):
            popup = False
        elif line.startswith("window popup"):
            popup = True
        elif line.startswith("changed "):
            result.append([popup, None, None])
        elif result and line.startswith("focus "):
            result[-1][2] = line
        elif result and (line == "pulldown" or line.startswith("keyholder ")):
            result[-1][1] = line
    return result


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for orientation, pen in PEN.items():
            options = ["--landscape"] if orientation == "landscape" else []
            for app in APPS:
                where = "%s %s" % (app[0][0], orientation)
                run = subprocess.run([qvprobe, "screen"] + options, input="\n".join(script(app, pen)) + "\n",
                                     capture_output=True, text=True, cwd=work, timeout=60)
                got = dumps(run.stdout)
                if len(got) != 4:
                    failures.append("%s: %d typing dumps\n%s" % (where, len(got), run.stdout[-2000:]))
                    continue
                want = [(True, "pulldown"), (False, "pulldown"), (False, "pulldown"), (False, None)]
                for step, ((popup, holder, _), expected) in enumerate(zip(got, want)):
                    if (popup, holder) != expected:
                        failures.append("%s, dump %d: pop-up %s, %s; want pop-up %s, %s" %
                                        (where, step + 1, popup, holder, expected[0], expected[1]))
                focus = got[3][2] or ""
                if not focus.endswith("edit " + app[3]):
                    failures.append("%s: the keys after the second Esc: %s; want edit %s" % (where, focus, app[3]))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
