#!/usr/bin/env python3
# Each reading rule of the content checker fails a small fixture made to break it, and leaves the
# near misses alone: a tiny levels folder and a clue file through the checker itself, and a table
# of word pairs through the root matcher.
import os
import subprocess
import sys
import tempfile

root = sys.argv[1]
deal = sys.argv[2] if len(sys.argv) > 2 else ""
checker = os.path.join(root, "tools/content/check_content.py")
sys.path.insert(0, os.path.join(root, "tools/content"))

import lexicon  # noqa: E402
from checks import morph  # noqa: E402

# (level, puzzle, answer, clue, the rule it must break or None for a clue that must pass them all)
PUZZLES = [
    (1, 1, "distrust", "regard as untrustworthy", "root-give-away"),
    (1, 2, "oatmeal", "a breakfast dish of rolled oats", "root-give-away"),
    (1, 3, "disown", "refuse to claim as your own", "root-give-away"),
    (1, 4, "incurable", "incapable of being cured", "root-give-away"),
    (1, 5, "grateful", "thankful for a kindness", None),
    (1, 6, "lunar", "of the moon", "root-give-away"),
    (1, 7, "pupil", "the dark centre of the eye", "british-spelling"),
    (1, 8, "cloudy", "overcast, with grey skies", "british-spelling"),
    (1, 9, "wastebasket", "a bin for paper and rubbish", "british-word"),
    (1, 10, "arrival", "the act of reaching a place", "dictionary-formula"),
    (1, 11, "whine", "talk in a tearful manner", "dictionary-formula"),
    (1, 12, "exert", "put to use with effort", None),
    (1, 13, "exertion", "hard physical effort", "same-root-answers"),
    (1, 14, "carpet", "a thick floor covering for a pet's bed", None),
    (1, 15, "theme", "the subject of a talk", None),
    (1, 16, "contest", "a match of skill", None),
    (1, 17, "tall", "of great height", None),
    (13, 1, "gravel", "small stones for a path", None),
    (13, 2, "thirst", "a need to drink", None),
    (13, 3, "wiggle", "move to and fro", "tiles-alternative"),
    (13, 4, "thirsty", "needing a drink", "same-root-answers"),
]

# Word pairs the root matcher must tie, and pairs it must keep apart.
SHARE = [("distrust", "untrustworthy"), ("incurable", "cured"), ("impassable", "passed"),
         ("pitiless", "pity"), ("oatmeal", "oats"), ("operetta", "opera"), ("grateful", "gratitude"),
         ("disown", "own"), ("portable", "transported"), ("fortress", "fortified"),
         ("yearn", "yearning"), ("wrath", "wrathful")]
APART = [("mention", "mental"), ("carpet", "pet"), ("contest", "test"), ("nation", "native"),
         ("season", "son"), ("refuse", "fuse"), ("caring", "car"), ("theme", "the"), ("atone", "to"),
         ("import", "unity"), ("question", "ion"), ("smoothness", "roughness")]
# Answer pairs of one root, and pairs that only look alike.
SAME_ANSWERS = [("exert", "exertion"), ("thirst", "thirsty"), ("man", "freshman"), ("clever", "cleverness")]
OTHER_ANSWERS = [("refuse", "confuse"), ("notion", "notify"), ("passion", "passage"), ("request", "conquest"),
                 ("sir", "desirable"), ("cap", "incapable"), ("install", "tall")]


def run(args):
    res = subprocess.run([sys.executable, checker] + args, capture_output=True, text=True)
    return res.returncode, res.stdout + res.stderr


def judge_levels(out, rc, puzzles, label):
    failures = 0
    if rc != 1:
        failures += 1
        print("FAIL %s: strict reading rules exited %d, not 1\n%s" % (label, rc, out))
    fails = [l for l in out.splitlines() if l.startswith("FAIL [")]
    for n, p, answer, clue, rule in puzzles:
        at = " %d.%d %s:" % (n, p, answer)
        hits = [l for l in fails if at in l]
        if rule and not any(l.startswith("FAIL [%s]" % rule) for l in hits):
            failures += 1
            print("FAIL %s: %d.%d %s '%s' was not reported as [%s]:\n%s" % (label, n, p, answer, clue, rule, "\n".join(hits)))
        elif not rule and hits:
            failures += 1
            print("FAIL %s: %d.%d %s '%s' passes every rule but was flagged:\n%s" % (label, n, p, answer, clue, "\n".join(hits)))
        else:
            print("ok   %s %d.%d %s: %s" % (label, n, p, answer, rule or "passes"))
    return failures


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "levels")
        os.makedirs(folder)
        by_level = {}
        for n, p, answer, clue, _ in PUZZLES:
            by_level.setdefault(n, []).append((p, answer, clue))
        for n, rows in by_level.items():
            rows.sort()
            assert [p for p, _, _ in rows] == list(range(1, len(rows) + 1))
            with open(os.path.join(folder, "level%02d.tsv" % n), "w", encoding="utf-8") as f:
                f.write("".join("%s\t%s\n" % (a, c) for _, a, c in rows))
        rc, out = run(["--report", "--strict", "--deal", deal, folder])
        failures += judge_levels(out, rc, PUZZLES, "levels")

        # A clue file is checked where the levels folder plays each answer.
        clue_file = os.path.join(tmp, "clues.tsv")
        with open(clue_file, "w", encoding="utf-8") as f:
            f.write("# answer TAB clue\npupil\tthe dark centre of the eye\ngravel\tsmall stones for a path\n")
        rc, out = run(["--report", "--strict", "--deal", deal, "--levels", folder, clue_file])
        failures += judge_levels(out, rc, [p for p in PUZZLES if p[2] in ("pupil", "gravel")], "clue file")

        # Without the dealing program the tiles rule cannot run, and strict says so.
        rc, out = run(["--report", "--strict", "--deal", os.path.join(tmp, "none"), folder])
        if rc != 1 or "FAIL [tiles-alternative] the tiles rule needs lm-deal" not in out:
            failures += 1
            print("FAIL a missing lm-deal passed the strict tiles rule:\n" + out)

    roots = morph.Roots(set(lexicon.scowl_sizes()))
    for table, strict, want in ((SHARE, False, True), (APART, False, False),
                                (SAME_ANSWERS, True, True), (OTHER_ANSWERS, True, False)):
        for a, b in table:
            got = roots.shared(a, b, strict=strict)
            if bool(got) != want:
                failures += 1
                print("FAIL %s / %s: shared root %r, want %s" % (a, b, got, "one" if want else "none"))
    print("%d reading-rule fixtures failed" % failures if failures else "every reading rule caught its fixture")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
