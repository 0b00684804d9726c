"""Reference answers that a reference script keeps in a file beside it.

A reference script draws its cases from fixed seeds, so the same inputs come
back on every run, and the outside reference (sympy above all) answers each
the same way every time: working those answers out again on every run is
most of the suite's test time. KeptAnswers looks an input up in the script's
JSON file first and asks the reference only for what the file lacks.
Import it with sys.path.insert(0, ROOT + "/testing")."""
import json
import os


class KeptAnswers:
    """The answers of one script: key a text naming the input (the probe line
    will do), value what the script compares with, in JSON's lists, numbers
    and strings. With QV_ORACLE_KEEP_ANSWERS=1 the file is written again with
    the answers it lacked (delete it first after changing how an answer is
    worked out)."""

    def __init__(self, path):
        self.path = path
        self.added = 0
        self.answers = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.answers = json.load(f)

    @classmethod
    def beside(cls, script):
        """The answers of the script at path `script`, kept in
        data/NAME_answers.json in its folder."""
        folder, name = os.path.split(os.path.abspath(script))
        return cls(os.path.join(folder, "data", os.path.splitext(name)[0] + "_answers.json"))

    def get(self, key, compute):
        if key not in self.answers:
            self.answers[key] = compute()
            self.added += 1
        return self.answers[key]

    def close(self):
        if self.added and os.environ.get("QV_ORACLE_KEEP_ANSWERS") == "1":
            os.makedirs(os.path.dirname(self.path), exist_ok=True)
            temp = self.path + ".new"
            with open(temp, "w", encoding="utf-8") as f:
                json.dump(self.answers, f, sort_keys=True, indent=0)
                f.write("\n")
            os.replace(temp, self.path)
        elif self.added:
            print("%d answers computed that %s does not keep" % (self.added, os.path.basename(self.path)))
