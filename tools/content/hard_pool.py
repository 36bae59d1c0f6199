#!/usr/bin/env python3
# The pool of words the familiarity panel rates: every answer of the game and the candidates that
# may replace the answers too easy for where they stand.
"""Lists, checks and writes the pool of answers and candidate answers.

    hard_pool.py --eligible [--length N] [--sizes 40,50]   words that pass every answer rule
    hard_pool.py --check                                   hard_candidates.txt passes them all, and
                                                           the lists of unrated answers and clues are whole
    hard_pool.py --write                                   and writes panel/pool.txt, too_easy.txt

A candidate is a hand-picked word an educated adult knows but rarely says (hard_candidates.txt):
it must pass every word rule of the pipeline, share no root with an answer or another candidate,
and have no letters another common word spells. The familiarity panel then throws out the
obscure ones before any is placed."""

import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build_levels  # noqa: E402
import candidates  # noqa: E402
import check_content  # noqa: E402
import familiarity  # noqa: E402
import frequency  # noqa: E402
import lexicon  # noqa: E402
import panel_data  # noqa: E402
import placement  # noqa: E402
import rules  # noqa: E402
from checks import roots, wordnet  # noqa: E402

CANDIDATES = os.path.join(HERE, "hard_candidates.txt")
POOL = os.path.join(HERE, "panel", "pool.txt")
TOO_EASY = os.path.join(HERE, "too_easy.txt")
UNRATED = os.path.join(HERE, "panel", "unrated_additions.txt")
UNRATED_CLUES = os.path.join(HERE, "panel", "unrated_clues.txt")

# The everyday answers (SCOWL 20 or below) are more than the climb can hold: the first levels are
# full of easier words, so the ones the builder's score puts latest stand where the curve wants
# harder words (the flat late band; the short everyday words crowding level 8).
EASY_SIZE = 20
# How many of them the re-deal is expected to replace, per length. The early levels are full of
# easier words, so these cannot all move earlier; the hard end lacks about a hundred words beyond
# SCOWL 35.
EXPECTED = {3: 2, 4: 18, 5: 10, 6: 16, 7: 18, 8: 16, 9: 16, 10: 12, 11: 7}
POOL_HEADER = """# The words the familiarity panel rates (tools/content/panel/BRIEF.md), one a line: first every
# answer of clues.tsv, then the candidates of hard_candidates.txt that may replace the answers of
# too_easy.txt. Written by hard_pool.py --write; edit hard_candidates.txt, not this file.
"""


class Judge:
    """The word rules of the pipeline and the same-root rules of the pipeline and the checker."""

    def __init__(self):
        self.sizes = lexicon.scowl_sizes()
        self.ranks = frequency.load_ranks()
        self.wn = lexicon.WordNet()
        self.panel = panel_data.load()
        self.filter = candidates.WordFilter(
            self.sizes, self.wn, lexicon.common_words(), set(build_levels.read_lines("blocklist.txt")),
            set(build_levels.read_lines("allowlist.txt")),
            {w.rstrip(".") for w in lexicon.scowl_words("abbreviations")}, self.ranks,
            lexicon.british_only_words(), self.panel)
        lean = wordnet.WordNet()
        self.roots = roots.RootRules(lean, set(self.sizes) | {w for w in lean.lemma_synsets if w.isalpha()})
        self.measures = familiarity.Measures(frequency, self.ranks)

    def problem(self, word):
        """Why the word can be no answer, or None; a word only the panel can vouch for and the
        panel has not rated yet is no answer yet, but no problem either (see pending)."""
        why = self.filter.problem(word)
        return None if why and self.pending(word, why) else why

    def pending(self, word, why=None):
        """True when the rank cap is all that stands in the word's way and the panel has yet to
        rate it: a candidate for the panel, not yet an answer."""
        why = self.filter.problem(word) if why is None else why
        return bool(why) and why.startswith("rare:") and word not in self.panel.words

    def clashes(self, words):
        """{word: why} for each word sharing a root with an earlier word of the list."""
        out = {}
        plain = [w for w in words if rules.PLAIN_ANSWER.match(w)]
        for a, b in candidates.root_clashes(plain):
            later = b if words.index(b) > words.index(a) else a
            out.setdefault(later, "one word with '%s'" % (a if later == b else b))
        for first, second, why in self.roots.same_root_pairs(list(enumerate(words))):
            out.setdefault(words[second], why)
        return out


def answers():
    """The answers of clues.tsv in file order, each once."""
    return list(dict.fromkeys(a for a, _, _ in build_levels.read_clues(build_levels.CLUES, [])))


def read_candidates(path=CANDIDATES):
    with open(path, encoding="utf-8") as f:
        return [w for w in (line.split("#", 1)[0].strip() for line in f) if w]


def too_easy(measures):
    """[(level, puzzle, answer, why)] of the everyday answers the climb would place latest, as
    many a length as EXPECTED, by the builder's own score (panel ratings included). A pinned
    answer (the first puzzle, the accented ones, the one answer played twice) stays."""
    entries = build_levels.read_clues(build_levels.CLUES, [])
    free = [e for e in entries if e[2] is None]
    score = placement.scores(free, measures, panel_data.load())
    at = {(a, c): (n, p) for n, p, a, c in
          check_content.read_any_levels(os.path.join(build_levels.ROOT, "levels"))}
    everyday = [(a, c) for a, c, _ in free if measures.size(a) <= EASY_SIZE]
    everyday.sort(key=lambda e: (-score[e], e))
    taken = collections.Counter()
    out = []
    for a, c in everyday:
        length = len(a.encode("utf-8"))
        if taken[length] < EXPECTED.get(length, 0):
            taken[length] += 1
            n, p = at.get((a, c), (0, 0))
            out.append((n, p, a, "SCOWL %d, score %.3f, now at level %d" % (measures.size(a), score[(a, c)], n)))
    return sorted(out, key=lambda e: (len(e[2]), e[2]))


def unrated_problems(panel, known, listed):
    """Problems of unrated_additions.txt: every answer the familiarity panel has not rated is
    listed there, so it goes to the next round of rating, and nothing else is."""
    problems = []
    for w in known:
        if w not in panel.words and w not in listed:
            problems.append("%s: an answer the panel has not rated, missing from %s" % (w, os.path.basename(UNRATED)))
    for w in listed:
        if w not in known:
            problems.append("%s: listed as an unrated answer but no answer" % w)
        elif w in panel.words:
            problems.append("%s: listed as unrated but the panel has rated it" % w)
    return problems


def read_puzzles(path):
    """[(answer, clue)] of a file of 'answer TAB clue' lines (# comments); no file, none."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    return [(r[0], r[1] if len(r) > 1 else "") for r in rows]


def unrated_clue_problems(panel, shipped, listed):
    """Problems of unrated_clues.txt: every shipped puzzle whose clue the panel has not rated (a
    new puzzle, or a clue reworded since its puzzle was rated) is listed there, so it goes to the next round of
    the puzzle panel, and nothing else is. shipped and listed: [(answer, clue)]."""
    problems = []
    name = os.path.basename(UNRATED_CLUES)
    for a, c in shipped:
        if panel.difficulty(a, c) is None and (a, c) not in listed:
            problems.append("%s: the clue '%s' is unrated and missing from %s" % (a, c, name))
    for a, c in listed:
        if (a, c) not in shipped:
            problems.append("%s: listed with the clue '%s', which no puzzle has" % (a, c))
        elif panel.difficulty(a, c) is not None:
            problems.append("%s: listed as unrated but the panel has rated the clue '%s'" % (a, c))
    return problems


def check(judge, picked, known):
    """Problems of the hand-picked candidates."""
    problems = []
    seen = set()
    for w in picked:
        if w in seen:
            problems.append("%s: listed twice" % w)
        seen.add(w)
        if w in known:
            problems.append("%s: already an answer" % w)
        why = judge.problem(w)
        if why:
            problems.append("%s: %s" % (w, why))
        size = judge.measures.size(w)
        if not 35 <= size <= 60:
            problems.append("%s: SCOWL %d, not 35 to 60" % (w, size))
    for w, why in sorted(judge.clashes(list(known) + [w for w in picked if w not in known]).items()):
        if w in seen:
            problems.append("%s: shares a root: %s" % (w, why))
    return problems


def eligible(judge, known, sizes, length):
    """Words of the SCOWL sizes asked that pass every rule and share no root with an answer."""
    words = sorted(w for w, s in judge.sizes.items() if s in sizes and w not in known
                   and (not length or len(w) == length) and 3 <= len(w) <= 11)
    passing = [w for w in words if not judge.problem(w)]
    plain = [k for k in known if rules.PLAIN_ANSWER.match(k)]
    passing = [w for w in passing if not any(candidates.same_root(w, k) for k in plain)]
    # The checker's root rule, over the answers and every passing word at once; a pair of two
    # passing words rules out neither.
    everything = list(known) + passing
    clash = set()
    for first, second, _ in judge.roots.same_root_pairs(list(enumerate(everything))):
        if first < len(known) <= second:
            clash.add(everything[second])
    return [w for w in passing if w not in clash]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--eligible", action="store_true")
    ap.add_argument("--length", type=int, default=0)
    ap.add_argument("--sizes", default="40,50")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--write", action="store_true")
    args = ap.parse_args()
    judge = Judge()
    known = answers()
    if args.eligible:
        for w in eligible(judge, known, {int(s) for s in args.sizes.split(",")}, args.length):
            m = judge.measures
            print("%s\t%d\t%d\t%d\t%d\t%d%s" % (w, len(w), m.size(w), m.rank(w), m.senses(w), m.tags(w),
                                                 "\tawaits the panel" if judge.pending(w) else ""))
        return 0
    picked = read_candidates()
    problems = check(judge, picked, known)
    problems += unrated_problems(judge.panel, known, read_candidates(UNRATED))
    shipped = [(a, c) for a, c, _ in build_levels.read_clues(build_levels.CLUES, [])]
    problems += unrated_clue_problems(judge.panel, shipped, read_puzzles(UNRATED_CLUES))
    for p in problems:
        print("FAIL %s" % p)
    by_length = collections.Counter(len(w) for w in picked)
    easy = too_easy(judge.measures)
    replace = collections.Counter(len(e[2].encode("utf-8")) for e in easy)
    waiting = [w for w in picked if judge.pending(w)]
    beyond = collections.Counter(len(w) for w in picked if judge.measures.size(w) > 35)
    print("length  candidates  beyond SCOWL 35  expected replacements")
    for k in sorted(rules.LENGTH_COUNTS):
        print("%6d  %10d  %15d  %21d" % (k, by_length[k], beyond[k], replace[k]))
    print("%6s  %10d  %15d  %21d" % ("all", len(picked), sum(beyond.values()), len(easy)))
    print("%d candidates beyond the rank cap await the panel's vouching: %s" % (len(waiting), " ".join(waiting)))
    if problems:
        print("%d problems; nothing written" % len(problems))
        return 1
    if args.write:
        with open(POOL, "w", encoding="utf-8", newline="\n") as f:
            f.write(POOL_HEADER)
            f.write("# the answers (%d)\n" % len(known))
            f.write("".join(w + "\n" for w in known))
            f.write("# the candidates (%d)\n" % len(picked))
            f.write("".join(w + "\n" for w in sorted(picked)))
        with open(TOO_EASY, "w", encoding="utf-8", newline="\n") as f:
            f.write("# The everyday answers (SCOWL 20 or below) the climb would place latest, where it wants\n"
                    "# harder words (hard_pool.py --write): level.puzzle TAB answer TAB why. The re-deal replaces\n"
                    "# as many of them, length for length, as the familiarity panel leaves candidates for.\n")
            f.write("".join("%d.%d\t%s\t%s\n" % e for e in easy))
        print("wrote %s and %s" % (POOL, TOO_EASY))
    return 0


if __name__ == "__main__":
    sys.exit(main())
