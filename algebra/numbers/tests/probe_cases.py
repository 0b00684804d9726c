"""Shared step of the number differential tests: runs lines through one
`qvprobe` subcommand and compares each answer line with the expected text."""
import subprocess


def check(probe, command, todo, limit=10):
    """todo: (input line, expected answer) pairs. Prints the first failures
    and a summary; answers the exit status (0 when all agree)."""
    text = "".join(line + "\n" for line, _ in todo)
    out = subprocess.run([probe, command], input=text, capture_output=True, text=True, check=True, timeout=300)
    answers = out.stdout.splitlines()
    if len(answers) != len(todo):
        print(f"expected {len(todo)} answers, got {len(answers)}")
        return 1
    failures = 0
    for (line, want), got in zip(todo, answers):
        if got != str(want):
            failures += 1
            if failures <= limit:
                print(f"{line}: got {got}, want {want}")
    print(f"{len(todo)} cases, {failures} failures")
    return 1 if failures else 0
