"""What the `qvprobe screen` checks share: a script run in a working
folder, the lines it printed looked for in order, and a snapshot pixel as
the LCD's RGB565."""
import subprocess


def screen(qvprobe, lines, work, home=None, options=()):
    """The lines `qvprobe screen` printed for the script lines, run in the
    folder work (on the home folder home when given, with the screen
    options given, such as "--landscape")."""
    command = [qvprobe, "screen"] + (["--home", home] if home else []) + list(options)
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                          timeout=60, check=True).stdout.splitlines()


def _matches(line, want):
    return line == want or (want.endswith("*") and line.startswith(want[:-1]))


def first_missing(lines, expected):
    """The first expected line not found after the one found before it (a
    line ending in "*" stands for any line starting with what precedes the
    star); None when every one is there in order."""
    at = 0
    for want in expected:
        while at < len(lines) and not _matches(lines[at], want):
            at += 1
        if at == len(lines):
            return want
        at += 1
    return None


def rgb565(pixel):
    """An (r, g, b) pixel of a snapshot as the LCD's RGB565 value."""
    r, g, b = pixel
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)


def controls(lines):
    """(id, kind, left, top, right, bottom) of each listed control."""
    found = []
    for line in lines:
        parts = line.split(" ")
        if parts[0] == "control":
            found.append((int(parts[1]), parts[2], int(parts[3]), int(parts[4]), int(parts[5]), int(parts[6])))
    return found


def screen_cases(qvprobe, scripts, options=()):
    """The lines `qvprobe screen --cases` printed for each script (a list of
    script lines), one list a script, each ending with its `end` line (an
    empty list for a case that printed none)."""
    lines = []
    for script in scripts:
        lines += list(script) + ["--- case"]
    run = subprocess.run([qvprobe, "screen", "--cases"] + list(options) + ["-"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, timeout=300)
    outputs, current = [], []
    for line in run.stdout.splitlines():
        current.append(line)
        if line.startswith("end "):
            outputs.append(current)
            current = []
    return outputs + [[]] * (len(scripts) - len(outputs))
