#!/usr/bin/env python3
# Each reading rule of the content checker fails a small fixture made to break it, and leaves the
# near misses alone: a tiny levels folder and a clue file through the checker itself, and a table
# of word pairs through the root matcher.
import json
import os
import subprocess
import sys
import tempfile

root = sys.argv[1]
deal = sys.argv[2] if len(sys.argv) > 2 else ""
checker = os.path.join(root, "tools/content/check_content.py")
sys.path.insert(0, os.path.join(root, "tools/content"))

import lexicon  # noqa: E402
from checks import morph, tiles, wordnet  # noqa: E402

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
    # Other words on the tiles that the clue calls up, of any length: a narrower word (hen), a
    # synonym (photo), a synonym of the clue's head word near the answer (portion), a broader
    # word (sight); and clues that shut them out (chick stays on these tiles, but nothing in the
    # clue calls it up; a verb clue leaves the noun photo out).
    (14, 1, "chicken", "a farm bird that lays eggs", "tiles-related"),
    (14, 2, "photograph", "an image taken with a camera", "tiles-related"),
    (14, 3, "proportion", "a part in relation to the whole", "tiles-related"),
    (14, 4, "eyesight", "the vision an optometrist tests", "tiles-related"),
    (14, 5, "photograph", "take a picture of, as a tourist might", None),
    (14, 6, "chicken", "a hen or a rooster", None),
    # Dealt here, façade has a plain c beside its ç, and facade is how most players type it.
    (3, 1, "façade", "the front face of a building", "tiles-alternative"),
    (3, 2, "cliché", "a stale, overused phrase", None),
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
OTHER_ANSWERS = [("refuse", "confuse"), ("confession", "conference"), ("notion", "notify"), ("passion", "passage"), ("request", "conquest"),
                 ("sir", "desirable"), ("cap", "incapable"), ("install", "tall")]


# Difficulty: one answer a level, ranked by a made-up word-count list. Level 1 holds a word past
# rank 5,000, level 20 one of the 300 most frequent, and levels 4-12 run backwards, so the median
# rank does not rise with the level.
DIFFICULTY_RANKS = {1: 5500, 2: 200, 3: 300, 20: 100}
DIFFICULTY_RANKS.update({n: 3200 - 100 * n for n in range(4, 13)})
DIFFICULTY_RANKS.update({n: 3000 + 150 * n for n in range(13, 26) if n != 20})
DIFFICULTY_WANT = [(1, "FAIL [difficulty] 1.1 "), (20, "FAIL [difficulty] 20.1 "),
                   (0, "FAIL [difficulty] - -: clue '-': rank correlation of level and median rank")]


def difficulty_word(n):
    return "level" + "abcdefghijklmnopqrstuvwxy"[n - 1] * 2


def run(args):
    res = subprocess.run([sys.executable, checker] + args, capture_output=True, text=True)
    return res.returncode, res.stdout + res.stderr


def judge_levels(out, rc, puzzles, label):
    failures = 0
    if rc != 1:
        failures += 1
        print("FAIL %s: strict reading rules exited %d, not 1\n%s" % (label, rc, out))
    # The made-up puzzles are not levelled: the difficulty rule has its own fixture here, and the
    # SCOWL and panel curve rules theirs in checker_fixtures.py.
    curve = ("FAIL [difficulty]", "FAIL [scowl-", "FAIL [panel-")
    fails = [l for l in out.splitlines() if l.startswith("FAIL [") and not l.startswith(curve)]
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


def judge_difficulty(tmp):
    folder = os.path.join(tmp, "levelled")
    os.makedirs(folder)
    rows = [{"word": "filler%d" % i, "count": 100000 - i} for i in range(1, 8001)]
    for n, rank in DIFFICULTY_RANKS.items():
        rows[rank - 1] = {"word": difficulty_word(n), "count": rows[rank - 1]["count"]}
        with open(os.path.join(folder, "level%02d.tsv" % n), "w", encoding="utf-8") as f:
            f.write("%s\ta made-up word for level %d\n" % (difficulty_word(n), n))
    counts = os.path.join(tmp, "counts.json")
    with open(counts, "w", encoding="utf-8") as f:
        json.dump(rows, f)
    rc, out = run(["--report", "--strict", "--deal", deal, "--frequencies", counts, folder])
    failures = 0
    for n, want in DIFFICULTY_WANT:
        if rc != 1 or not any(l.startswith(want) for l in out.splitlines()):
            failures += 1
            print("FAIL difficulty: no line starting %r\n%s" % (want, out))
        else:
            print("ok   difficulty: %s" % want)
    clean = [l for l in out.splitlines() if l.startswith("FAIL [difficulty] 2.1 ") or l.startswith("FAIL [difficulty] 13.1 ")]
    if clean or "median rank" not in out:
        failures += 1
        print("FAIL difficulty: a level within its limits was flagged, or no figures were printed\n" + out)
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

        if os.path.exists(os.path.join(root, "tools/content/frequency.py")):
            failures += judge_difficulty(tmp)
        else:
            print("note difficulty: this tree has no frequency module yet")

    # A tiles-related finding judged fair by hand for one clue is skipped for that clue only.
    wn = wordnet.WordNet()
    typeable = tiles.known_words(wn)
    sizes = lexicon.scowl_sizes()
    common = lambda w: sizes.get(w, 100) <= tiles.COMMON_SIZE  # noqa: E731
    hen = ("chicken", "a farm bird that lays eggs", "hen")
    dealt = list("chickenxyzwq")
    for reviewed, want in ((set(), True), ({hen}, False), ({("chicken", "an older clue", "hen")}, True)):
        got = [w for w, _ in tiles.related_alternatives(hen[0], hen[1], dealt, wn, typeable, common, reviewed)]
        if ("hen" in got) != want:
            failures += 1
            print("FAIL reviewed %s: hen %s, want %s" % (sorted(reviewed), "found" if "hen" in got else "skipped",
                                                         "found" if want else "skipped"))
        else:
            print("ok   reviewed %s: hen %s" % (sorted(reviewed), "found" if want else "skipped"))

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
