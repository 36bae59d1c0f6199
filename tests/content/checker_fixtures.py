#!/usr/bin/env python3
# Breaks a copy of the shipped levels one form rule at a time and expects the checker to fail naming
# that rule. The reading rules have their own fixtures (reading_rule_fixtures.py).
import os
import shutil
import subprocess
import sys
import tempfile

root = sys.argv[1]
checker = os.path.join(root, "tools/content/check_content.py")
FORM_ONLY = "--form-only"


def edit(level, puzzle, answer=None, clue=None):
    """A fixture that replaces one puzzle's answer and/or clue."""
    def apply(lines):
        a, c = lines[level][puzzle].split("\t")
        lines[level][puzzle] = "%s\t%s" % (answer if answer is not None else a, clue if clue is not None else c)
    return apply


def swap_first(lines_from, lines_to):
    def apply(lines):
        lines[lines_to[0]][lines_to[1]] = lines[lines_from[0]][lines_from[1]]
    return apply


def drop_line(lines):
    lines[4].pop()


def find(lines, pred):
    for k, level in enumerate(lines):
        for p, line in enumerate(level):
            if pred(line.split("\t")[0]):
                return k, p
    raise SystemExit("fixture needs an answer the shipped levels lack")


def fixtures(lines):
    seven = find(lines, lambda a: len(a) == 7 and a.isalpha() and a.isascii())
    spaced = find(lines, lambda a: " " in a)
    acute = find(lines, lambda a: "é" in a)
    first_clue = lines[0][0].split("\t")[1]
    return [
        ("count", drop_line),
        ("answer-length", edit(0, 0, answer="abcdefghijkl")),
        ("answer-letters", edit(0, 1, answer="Apple")),
        ("length-counts", edit(seven[0], seven[1], answer="ironwood", clue="a very hard wood of some trees")),
        ("special-answers", edit(spaced[0], spaced[1], answer="icerink")),
        ("special-answers", edit(acute[0], acute[1], answer="cliche")),
        ("repeated-answer", edit(2, 3, answer=lines[1][1].split("\t")[0])),
        ("anagram", edit(0, 2, answer="listen", clue="hear with close attention")),
        ("clue-form", edit(0, 3, clue="Capital letters here")),
        ("clue-form", edit(0, 3, clue="ends with a full stop.")),
        ("clue-form", edit(0, 3, clue="a digit 7 is no mark we allow")),
        ("clue-form", edit(0, 3, clue="ab")),
        ("clue-form", edit(0, 3, clue="x" * 98)),
        ("clue-give-away", edit(0, 4, answer="garden", clue="a plot where a garden grows")),
        ("clue-give-away", edit(0, 4, answer="garden", clue="the work of gardening")),
        ("unique-clues", edit(0, 5, clue=first_clue)),
        ("form", lambda lines: lines[0].__setitem__(6, lines[0][6] + "\textra")),
    ]


def main():
    src = os.path.join(root, "levels")
    names = ["level%02d.tsv" % n for n in range(1, 26)]
    base = []
    for name in names:
        with open(os.path.join(src, name), encoding="utf-8") as f:
            base.append(f.read().split("\n")[:-1])
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        ok = subprocess.run([sys.executable, checker, FORM_ONLY, src], capture_output=True, text=True)
        if ok.returncode != 0:
            print("FAIL the shipped levels do not pass, fixtures cannot be judged:\n" + ok.stdout)
            return 1
        for i, (rule, apply) in enumerate(fixtures(base)):
            lines = [list(level) for level in base]
            apply(lines)
            out = os.path.join(tmp, str(i))
            os.makedirs(out)
            for name, level in zip(names, lines):
                with open(os.path.join(out, name), "w", encoding="utf-8") as f:
                    f.write("\n".join(level) + "\n")
            res = subprocess.run([sys.executable, checker, FORM_ONLY, out], capture_output=True, text=True)
            named = "[%s]" % rule in res.stdout
            if res.returncode == 0 or not named:
                failures += 1
                print("FAIL fixture %d: checker did not report [%s]:\n%s" % (i, rule, res.stdout))
            else:
                line = next(l for l in res.stdout.splitlines() if "[%s]" % rule in l)
                print("ok   %s" % line)
            shutil.rmtree(out)
        missing = os.path.join(tmp, "missing")
        shutil.copytree(src, missing)
        os.remove(os.path.join(missing, "level13.tsv"))
        res = subprocess.run([sys.executable, checker, FORM_ONLY, missing], capture_output=True, text=True)
        if res.returncode == 0 or "[files]" not in res.stdout:
            failures += 1
            print("FAIL a missing level file was not reported")
    print("%d fixtures failed" % failures if failures else "every broken fixture was caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
